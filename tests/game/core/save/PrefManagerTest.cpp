/*
 * Pins down how PrefManager reads, writes and announces the player's saved values. The tests go in
 * through its setters and look at the raw keys in the store, or plant raw values in the store and
 * look at what the getters make of them. Handlers added to the ActionManager hub record which
 * writes raise an event and what is already stored at that moment. The later tests cover damaged
 * values and arithmetic at the ends of the int range.
 */
#include "core/save/PrefManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/hub/ActionManager.hpp"
#include "engine/core/Console.hpp"
#include "game/core/save/PrefTestFixture.hpp"

namespace {

using PrefManagerTest = PrefTestFixture;

// One row of the defaults table. Reading through double lets int, bool and float getters share a
// single type, and a double holds each 32-bit int exactly.
struct DefaultCase {
  const char* what;
  std::function<double()> read;
  double expected;
};

TEST_F(PrefManagerTest, AFreshStoreReadsEveryDefault) {
  const std::vector<DefaultCase> cases = {
      {"level", [] { return PrefManager::GetLevel(); }, 1},
      {"money", [] { return PrefManager::GetMoney(); }, 0},
      {"diamond", [] { return PrefManager::GetDiamond(); }, 100},
      {"canon level", [] { return PrefManager::GetCanonLevel(); }, 1},
      {"canon experience", [] { return PrefManager::GetCanonExperience(); }, 0},
      {"companion level", [] { return PrefManager::GetCompanionLevel(); }, 0},
      {"tutorial shown", [] { return PrefManager::GetTutorialShown(); }, 0},
      {"vibration", [] { return PrefManager::GetVibration(); }, 1},
      {"bypass", [] { return PrefManager::IsByPass(); }, 0},
      {"push notification", [] { return PrefManager::IsPushNotificationActive(); }, 0},
      {"music on", [] { return PrefManager::IsMusicActive(); }, 1},
      {"music volume", [] { return PrefManager::GetMusicVolume(); }, 1},
      {"sound on", [] { return PrefManager::IsSoundFXActive(); }, 1},
      {"sound volume", [] { return PrefManager::GetSoundFXVolume(); }, 1},
      {"coffee break tuto", [] { return PrefManager::IsCoffeeBreakPanelTutoPlayed(); }, 0},
      {"rate us", [] { return PrefManager::IsRateUsRequested(); }, 0},
      {"ad tickets", [] { return PrefManager::AdvertisementTicket(); }, 0},
      {"cp activations", [] { return PrefManager::GetCPActivationCounter(); }, 0},
      {"cp cancels", [] { return PrefManager::GetCPCancelCount(); }, 0},
  };
  for (const DefaultCase& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
  // A getter that saved its default would freeze that default into the player's store, so a later
  // change of it would not reach them.
  EXPECT_FALSE(Store().HasKey("Level")) << "reading must not write defaults";
}

struct KeyCase {
  const char* key;
  std::function<void()> write;
  int storedInt;  // the int the key must hold afterwards
};

// The keys are an external interface (they outlive the build that wrote them).
TEST_F(PrefManagerTest, EverySetterWritesItsOwnKey) {
  // Flags are stored as the ints 1 and 0, and the two cp counters start from 0, so one call leaves
  // 1. The spelling of the keys is not uniform, for example "Money" beside "diamond"; tidying it
  // up would cut existing saves off from their values.
  const std::vector<KeyCase> cases = {
      {"Level", [] { PrefManager::SetLevel(7); }, 7},
      {"Money", [] { PrefManager::SetMoney(250); }, 250},
      {"diamond", [] { PrefManager::SetDiamond(3); }, 3},
      {"Canon_Level", [] { PrefManager::SetCanonLevel(4); }, 4},
      {"Canon_Experience", [] { PrefManager::SetCanonExperience(12); }, 12},
      {"Companion_Level", [] { PrefManager::SetCompanionLevel(2); }, 2},
      {"Tutorial_Shown", [] { PrefManager::SetTutorialShown(1); }, 1},
      {"Bypass", [] { PrefManager::SetByPass(true); }, 1},
      {"Vibration", [] { PrefManager::SetVibration(0); }, 0},
      {"push_notification_status", [] { PrefManager::SetPushNotification(true); }, 1},
      {"Music_state", [] { PrefManager::SetMusicActive(false); }, 0},
      {"sound_state", [] { PrefManager::SetSoundFXActive(false); }, 0},
      {"coffee_break_panel_tuto", [] { PrefManager::IsCoffeeBreakPanelTutoPlayed(true); }, 1},
      {"rate_us_request_pref", [] { PrefManager::SetRateUsRequested(true); }, 1},
      {"ad_ticket", [] { PrefManager::AdvertisementTicket(5); }, 5},
      {"cp_activation_counter", [] { PrefManager::CPActivationCountIncreased(); }, 1},
      {"cp_cancel_counter", [] { PrefManager::CPCanceled(); }, 1},
  };
  for (const KeyCase& c : cases) {
    c.write();
    // The fallback -99 equals no expected value, so a setter that wrote to another key fails here
    // instead of passing by accident.
    EXPECT_EQ(Store().GetInt(c.key, -99), c.storedInt) << c.key;
  }
  // Volumes are stored as floats and need the float getter, so they are checked outside the int
  // table. The fallback -1 lies outside the volume range.
  PrefManager::SetMusicVolume(0.25f);
  PrefManager::SetSoundFXVolume(0.75f);
  EXPECT_FLOAT_EQ(Store().GetFloat("music_volume", -1.0f), 0.25f);
  EXPECT_FLOAT_EQ(Store().GetFloat("sound_volume", -1.0f), 0.75f);
}

TEST_F(PrefManagerTest, AFlagReadsTrueOnlyWhenItHoldsExactlyOne) {
  const std::vector<std::pair<const char*, std::function<bool()>>> flags = {
      {"Bypass", [] { return PrefManager::IsByPass(); }},
      {"push_notification_status", [] { return PrefManager::IsPushNotificationActive(); }},
      {"Music_state", [] { return PrefManager::IsMusicActive(); }},
      {"sound_state", [] { return PrefManager::IsSoundFXActive(); }},
      {"coffee_break_panel_tuto", [] { return PrefManager::IsCoffeeBreakPanelTutoPlayed(); }},
      {"rate_us_request_pref", [] { return PrefManager::IsRateUsRequested(); }},
  };
  for (const auto& [key, read] : flags) {
    // 2 and -1 would pass a test for non-zero, so they prove the comparison with 1. The stored 0
    // matters for music and sound, whose default is on: a stored value has to win over the
    // default.
    for (const int stored : {2, -1, 0}) {
      // Written straight to the store because the setters take a bool and could not produce 2 or
      // -1.
      Store().SetInt(key, stored);
      EXPECT_FALSE(read()) << key << " holding " << stored;
    }
    Store().SetInt(key, 1);
    EXPECT_TRUE(read()) << key;
  }
}

TEST_F(PrefManagerTest, ReadModifyWriteOperationsStoreAndReturnTheNewValue) {
  PrefManager::SetCanonExperience(10);
  EXPECT_EQ(PrefManager::ChangeCanonExperience(-4), 6);
  EXPECT_EQ(PrefManager::GetCanonExperience(), 6);
  // The canon level starts at its default of 1, so adding 2 returns 3.
  EXPECT_EQ(PrefManager::ChangeCanonLevel(2), 3);
  EXPECT_EQ(PrefManager::GetCanonLevel(), 3);

  PrefManager::IncrementLevel();
  PrefManager::IncrementLevel();
  PrefManager::DecrementLevel();
  // The level starts at 1, goes up twice and down once: 1, 2, 3, 2.
  EXPECT_EQ(PrefManager::GetLevel(), 2);

  PrefManager::CPActivationCountIncreased();
  PrefManager::CPActivationCountIncreased();
  PrefManager::CPCanceled();
  EXPECT_EQ(PrefManager::GetCPActivationCounter(), 2);
  EXPECT_EQ(PrefManager::GetCPCancelCount(), 1);

  // Starts from the default of 100 diamonds, so the result is 100 - 150 = -50.
  PrefManager::ChangeDiamond(-150);
  EXPECT_EQ(PrefManager::GetDiamond(), -50) << "balances are not clamped";
}

// Records each raise of the balance events with the balance visible at that moment.
class BalanceEvents : public PrefManagerTest {
 protected:
  void SetUp() override {
    PrefManagerTest::SetUp();
    // Reading the balance inside the handler shows that the new value is stored before the event
    // is raised; raising first would record the old balance.
    ActionManager::OnMoneyChanged.Add([this] { money.push_back(PrefManager::GetMoney()); });
    ActionManager::OnDiamondChanged.Add([this] { diamonds.push_back(PrefManager::GetDiamond()); });
    ActionManager::AdvertisementTicketCountChanged.Add(
        [this] { tickets.push_back(PrefManager::AdvertisementTicket()); });
  }

  std::vector<int> money;
  std::vector<int> diamonds;
  std::vector<int> tickets;
};

TEST_F(BalanceEvents, MoneyAndDiamondEventsFollowTheStoredValue) {
  // Goes around PrefManager so that the starting balance raises no event and the first entry in
  // the list comes from ChangeMoney: 20 - 30 = -10.
  Store().SetInt("Money", 20);
  PrefManager::ChangeMoney(-30);
  EXPECT_EQ(PrefManager::GetMoney(), -10);
  EXPECT_EQ(money, std::vector<int>{-10});

  PrefManager::SetMoney(40);
  EXPECT_EQ(money, (std::vector<int>{-10, 40}));

  PrefManager::ChangeDiamond(5);
  PrefManager::SetDiamond(7);
  // The first entry is the default 100 plus 5; the second is the value set outright.
  EXPECT_EQ(diamonds, (std::vector<int>{105, 7}));
  EXPECT_EQ(money.size(), 2u) << "diamond changes must not raise the money event";
}

TEST_F(BalanceEvents, ANegativeTicketCountIsNeitherStoredNorAnnounced) {
  PrefManager::AdvertisementTicket(3);
  // With an argument this overload stores the count, without one it reads it. A negative count is
  // dropped whole: the 3 stays and no event is raised, while 0 is still accepted as the lowest
  // count.
  PrefManager::AdvertisementTicket(-1);
  EXPECT_EQ(PrefManager::AdvertisementTicket(), 3);
  PrefManager::AdvertisementTicket(0);
  EXPECT_EQ(PrefManager::AdvertisementTicket(), 0);
  EXPECT_EQ(tickets, (std::vector<int>{3, 0}));
}

// One event serves both the volume and the on/off setters, and it carries the volume in either
// case. A handler that needs the on/off state has to read it from PrefManager.
TEST_F(PrefManagerTest, AudioSettersAnnounceTheStoredVolumeNotTheNewState) {
  struct Raise {
    SettingButtonType type;
    float value;
    bool stateSeen;  // the stored on/off state when the handler ran
  };
  std::vector<Raise> raises;
  ActionManager::OnAudioSliderChanged.Add([&](SettingButtonType type, float value) {
    // The state is read while the event is being raised, so the record also proves that the setter
    // stores before it announces.
    const bool state = type == SettingButtonType::Music ? PrefManager::IsMusicActive()
                                                        : PrefManager::IsSoundFXActive();
    raises.push_back({type, value, state});
  });

  PrefManager::SetMusicVolume(0.5f);
  // Switching music off raises the stored volume 0.5 and not 0, with the state already reading
  // false. That gives the second expected row.
  PrefManager::SetMusicActive(false);
  PrefManager::SetSoundFXVolume(0.25f);
  PrefManager::SetSoundFXActive(false);
  PrefManager::SetSoundFXActive(true);

  // An ASSERT, since the loop below indexes raises by the length of expected and must not run past
  // a shorter list.
  ASSERT_EQ(raises.size(), 5u);
  const std::vector<Raise> expected = {
      {SettingButtonType::Music, 0.5f, true},    {SettingButtonType::Music, 0.5f, false},
      {SettingButtonType::SoundFX, 0.25f, true}, {SettingButtonType::SoundFX, 0.25f, false},
      {SettingButtonType::SoundFX, 0.25f, true},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(raises[i].type, expected[i].type);
    EXPECT_FLOAT_EQ(raises[i].value, expected[i].value);
    EXPECT_EQ(raises[i].stateSeen, expected[i].stateSeen);
  }
}

// Adds a counting handler to every hub slot.
template <typename R, typename... Args>
void CountCalls(engine::Event<R(Args...)>& slot, int& calls) {
  // The signature is taken from the slot itself, so the same helper fits slots with different
  // arguments and results. The counter is held by reference and has to outlive the raises.
  slot.Add([&calls](Args...) -> R {
    ++calls;
    // A slot with a result needs some value back, so it gets a value-initialized one. The
    // constexpr test drops this return for void slots, where it would not compile.
    if constexpr (!std::is_void_v<R>) return R{};
  });
}

TEST_F(PrefManagerTest, PlainSettersRaiseNothing) {
  int calls = 0;
  // Listening on the whole hub rather than on chosen events means that a setter which starts
  // raising any of them breaks this test.
  ActionManager::ForEachSlot([&](const char*, auto& slot) { CountCalls(slot, calls); });

  PrefManager::SetLevel(3);
  PrefManager::IncrementLevel();
  PrefManager::DecrementLevel();
  PrefManager::SetCanonLevel(2);
  PrefManager::ChangeCanonLevel(1);
  PrefManager::SetCanonExperience(5);
  PrefManager::ChangeCanonExperience(1);
  PrefManager::SetCompanionLevel(1);
  PrefManager::SetTutorialShown(1);
  PrefManager::SetVibration(0);
  PrefManager::SetByPass(true);
  PrefManager::SetPushNotification(true);
  PrefManager::SetRateUsRequested(true);
  PrefManager::IsCoffeeBreakPanelTutoPlayed(true);
  PrefManager::CPActivationCountIncreased();
  PrefManager::CPCanceled();
  // Code that shows one of these values has to read it again itself, unlike money, diamonds,
  // tickets and audio, whose setters announce the change.
  EXPECT_EQ(calls, 0);
}

// A damaged or edited store: no level asset answers a level below 1, so nothing would load on
// any start. The nearest level is used and stored, with one line.
TEST_F(PrefManagerTest, AStoredLevelOutsideItsRangeIsRecoveredOnceAndStored) {
  constexpr int kMax = PrefManager::kMaxLevel;
  // Values below the range go to 1 and values above it to kMaxLevel. The cases next to the limits
  // check where the range ends, and the int extremes check that the repair does not itself
  // overflow.
  const struct {
    int stored;
    int recovered;
  } cases[] = {{0, 1},
               {-1, 1},
               {std::numeric_limits<int>::min(), 1},
               {kMax + 1, kMax},
               {std::numeric_limits<int>::max(), kMax}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Store().SetInt("Level", c.stored);
    // Clears the lines of the previous case, so the counts below belong to this stored value
    // alone.
    console_.Clear();
    EXPECT_EQ(PrefManager::GetLevel(), c.recovered);
    // The first read has already written the repaired level back, so this one finds a valid value
    // and must add no second error line.
    EXPECT_EQ(PrefManager::GetLevel(), c.recovered);
    EXPECT_EQ(Store().GetInt("Level", -99), c.recovered);
    EXPECT_EQ(console_.Count(engine::Console::Kind::Error), 1u);
    // Counts lines of every kind, so a warning or plain message beside the error would fail too.
    EXPECT_EQ(console_.Count(), 1u);
  }
}

TEST_F(PrefManagerTest, AStoredVolumeReadsWithinZeroToOne) {
  // A value inside the range comes back unchanged, and anything outside goes to the nearer end: -3
  // reads 0, 1e30 reads 1, and the infinities behave like very large numbers.
  const struct {
    float stored;
    float read;
  } cases[] = {{0.25f, 0.25f},
               {-3.0f, 0.0f},
               {1e30f, 1.0f},
               {std::numeric_limits<float>::infinity(), 1.0f},
               {-std::numeric_limits<float>::infinity(), 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Store().SetFloat("music_volume", c.stored);
    Store().SetFloat("sound_volume", c.stored);
    // Exact comparison is fine here, because 0.25, 0 and 1 have exact float forms.
    EXPECT_EQ(PrefManager::GetMusicVolume(), c.read);
    EXPECT_EQ(PrefManager::GetSoundFXVolume(), c.read);
  }
}

// Read-modify-write at the ends of the range stops there instead of wrapping around.
TEST_F(PrefManagerTest, CountersSaturateInsteadOfOverflowing) {
  // Being constexpr and used only as values, these two can appear in the lambdas below without
  // being captured.
  constexpr int kMaxInt = std::numeric_limits<int>::max();
  constexpr int kMinInt = std::numeric_limits<int>::min();
  // Each row starts at or next to a limit and then steps over it. Money at the maximum less 1 plus
  // 1000 would end 999 past the int range, which is undefined behaviour in signed arithmetic, so
  // the sum has to be limited before it is stored as an int.
  const struct {
    const char* what;
    // Most rows start through the matching setter; the two cp counters are only ever raised by
    // one, so their start is written directly to the store.
    std::function<void()> set;
    std::function<void()> change;
    std::function<int()> read;
    int expected;
  } cases[] = {
      {"level won at the maximum", [] { PrefManager::SetLevel(PrefManager::kMaxLevel); },
       [] { PrefManager::IncrementLevel(); }, [] { return PrefManager::GetLevel(); },
       PrefManager::kMaxLevel},
      {"level lowered at 1", [] { PrefManager::SetLevel(1); },
       [] { PrefManager::DecrementLevel(); }, [] { return PrefManager::GetLevel(); }, 1},
      {"money up", [] { PrefManager::SetMoney(kMaxInt - 1); },
       [] { PrefManager::ChangeMoney(1000); }, [] { return PrefManager::GetMoney(); }, kMaxInt},
      {"money down", [] { PrefManager::SetMoney(kMinInt + 1); },
       [] { PrefManager::ChangeMoney(-1000); }, [] { return PrefManager::GetMoney(); }, kMinInt},
      {"diamonds", [] { PrefManager::SetDiamond(kMaxInt); },
       [] { PrefManager::ChangeDiamond(kMaxInt); }, [] { return PrefManager::GetDiamond(); },
       kMaxInt},
      {"canon level", [] { PrefManager::SetCanonLevel(kMaxInt); },
       [] { PrefManager::ChangeCanonLevel(1); }, [] { return PrefManager::GetCanonLevel(); },
       kMaxInt},
      {"canon experience", [] { PrefManager::SetCanonExperience(kMaxInt - 5); },
       [] { PrefManager::ChangeCanonExperience(kMaxInt); },
       [] { return PrefManager::GetCanonExperience(); }, kMaxInt},
      {"cp activations", [] { Store().SetInt("cp_activation_counter", kMaxInt); },
       [] { PrefManager::CPActivationCountIncreased(); },
       [] { return PrefManager::GetCPActivationCounter(); }, kMaxInt},
      {"cp cancels", [] { Store().SetInt("cp_cancel_counter", kMaxInt); },
       [] { PrefManager::CPCanceled(); }, [] { return PrefManager::GetCPCancelCount(); }, kMaxInt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    c.change();
    EXPECT_EQ(c.read(), c.expected);
  }
}

}  // namespace
