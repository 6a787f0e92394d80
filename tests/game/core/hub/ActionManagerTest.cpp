/*
 * Tests the static event slots of ActionManager: clearing them all, taking out single handlers,
 * which answer an invoke gives when several handlers are present, and subscribing again after a
 * scene reload. The slots outlive any one test or scene, so the fixtures clear them before and
 * after each test. Scene components subscribe as they wake, which is why a restart has to clear
 * the hub first and load afterwards.
 */
#include "core/hub/ActionManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/World.hpp"
#include "support/EngineFixture.hpp"

namespace {

// Adds a handler that counts its calls and returns a default value of the slot's result.
template <typename R, typename... Args>
void AddCounting(engine::Event<R(Args...)>& slot, int& calls) {
  // The handler keeps a reference to the counter, so the counter must live as long as the slot may
  // be invoked.
  slot.Add([&calls](Args...) -> R {
    ++calls;
    // A void slot has nothing to return, so this branch drops out at compile time; for the others
    // R{} gives an empty value, such as a null pointer.
    if constexpr (!std::is_void_v<R>) return R{};
  });
}

// Invokes a slot with default-constructed arguments, whatever its signature.
template <typename R, typename... Args>
void InvokeWithDefaults(const engine::Event<R(Args...)>& slot) {
  // Decay strips const and references, so a parameter of type const std::function<void(bool)>&
  // receives an empty std::function<void(bool)>.
  slot.Invoke(std::decay_t<Args>{}...);
}

class ActionManagerTest : public ::testing::Test {
 protected:
  // Handlers that refer to a finished test's locals must not stay behind for the next test to
  // call.
  void SetUp() override { ActionManager::ClearActionManagerData(); }
  void TearDown() override { ActionManager::ClearActionManagerData(); }
};

// The slot list itself drives this test, so a slot added to the list is covered without
// touching the test.
TEST_F(ActionManagerTest, ClearEmptiesEverySlotAndNoHandlerRunsAfterwards) {
  int calls = 0;
  // Counted by the macro list and compared with ForEachSlot at the end, so the two ways of walking
  // the slots must agree.
  int slots = 0;
// Two handlers for each slot, so that a clear which drops only one of them would show.
#define BS_TEST_FILL(name, signature)      \
  AddCounting(ActionManager::name, calls); \
  AddCounting(ActionManager::name, calls); \
  ++slots;
  BS_ACTION_MANAGER_SLOTS(BS_TEST_FILL)
#undef BS_TEST_FILL

#define BS_TEST_EXPECT_FILLED(name, signature) EXPECT_EQ(ActionManager::name.Count(), 2u) << #name;
  BS_ACTION_MANAGER_SLOTS(BS_TEST_EXPECT_FILLED)
#undef BS_TEST_EXPECT_FILLED

  ActionManager::ClearActionManagerData();
  EXPECT_EQ(calls, 0) << "clearing must not call any handler";

// The slot is also invoked, because Empty() alone would not prove that no handler runs.
#define BS_TEST_EXPECT_EMPTY(name, signature)                            \
  EXPECT_TRUE(ActionManager::name.Empty()) << #name << " kept handlers"; \
  InvokeWithDefaults(ActionManager::name);
  BS_ACTION_MANAGER_SLOTS(BS_TEST_EXPECT_EMPTY)
#undef BS_TEST_EXPECT_EMPTY
  EXPECT_EQ(calls, 0) << "a handler ran after the hub was cleared";

  int visited = 0;
  // The parameter is auto& because slots with different signatures have different types.
  ActionManager::ForEachSlot([&](const char*, auto&) { ++visited; });
  EXPECT_EQ(visited, slots);
}

TEST_F(ActionManagerTest, AnEmptiedRewardedRequestCallsNeitherTheServiceNorTheCallbacks) {
  int shows = 0;
  ActionManager::ShowRewardedAd.Add(
      [&](const std::function<void(bool)>& ready,
          const std::function<void(RewardedAdResult, EventSourceType)>& done, bool) {
        ++shows;
        // Calling an empty std::function throws, so both callbacks are tested first.
        if (ready) ready(true);
        if (done) done(RewardedAdResult::Succeeded, EventSourceType::Advertisement);
      });
  int readyCalls = 0;
  int completions = 0;
  // Every rewarded button checks the slot first and returns at once when it is empty.
  auto pressRewardedButton = [&] {
    if (ActionManager::ShowRewardedAd.Empty()) return;
    ActionManager::ShowRewardedAd.Invoke([&](bool) { ++readyCalls; },
                                         [&](RewardedAdResult, EventSourceType) { ++completions; },
                                         true);
  };

  // This press proves that the button reaches the service and its callbacks; without it the
  // unchanged counts after the clear would mean nothing.
  pressRewardedButton();
  ASSERT_EQ(shows, 1);
  ASSERT_EQ(completions, 1);

  ActionManager::ClearActionManagerData();
  pressRewardedButton();
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(readyCalls, 1);
  EXPECT_EQ(completions, 1);
}

// A target with a method to bind. It writes its name to a list it does not own, so the order and
// number of calls can be read back.
struct Subscriber {
  std::string name;
  std::vector<std::string>* calls;
  void OnMoney() { calls->push_back(name); }
};

TEST_F(ActionManagerTest, RemoveTakesOutTheLastHandlerOfTheSameTargetAndMethod) {
  std::vector<std::string> calls;
  Subscriber a{"a", &calls};
  Subscriber b{"b", &calls};
  struct Case {
    const char* name;
    std::vector<Subscriber*> added;
    std::vector<Subscriber*> removed;
    std::vector<std::string> expected;
  };
  // In the first case a, b, a are added and one a is removed. Had the first a gone, the calls
  // would read b, a; the expected a, b shows that the last match is taken.
  const std::vector<Case> cases = {
      {"the later copy of a goes", {&a, &b, &a}, {&a}, {"a", "b"}},
      {"removing twice removes both copies", {&a, &b, &a}, {&a, &a}, {"b"}},
      {"an absent handler changes nothing", {&a}, {&b}, {"a"}},
      {"removing the only handler empties the slot", {&b}, {&b}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty slot, as handlers left by the case before would be called as
    // well.
    ActionManager::ClearActionManagerData();
    calls.clear();
    for (Subscriber* s : c.added) ActionManager::OnMoneyChanged.Add(s, &Subscriber::OnMoney);
    for (Subscriber* s : c.removed) ActionManager::OnMoneyChanged.Remove(s, &Subscriber::OnMoney);
    ActionManager::OnMoneyChanged.Invoke();
    EXPECT_EQ(calls, c.expected);
    EXPECT_EQ(ActionManager::OnMoneyChanged.Empty(), c.expected.empty());
  }
}

// An invoke runs every handler but gives the result of the last one added. A second provider
// therefore hides the answer of the first, not its side effects.
TEST_F(ActionManagerTest, AProviderAddedTwiceAnswersWithTheSecondAndRunsBoth) {
  engine::Engine engine;
  engine::GameObject& first = engine::GameObject::Create("first");
  engine::GameObject& second = engine::GameObject::Create("second");
  int firstCalls = 0;
  ActionManager::GetItemFromPool.Add([&](PoolType, glm::vec3, engine::Transform*) {
    ++firstCalls;
    return &first;
  });
  ActionManager::GetItemFromPool.Add(
      [&](PoolType, glm::vec3, engine::Transform*) { return &second; });

  EXPECT_EQ(ActionManager::GetItemFromPool.Invoke(PoolType::GhostText, glm::vec3(0.0f), nullptr),
            &second);
  EXPECT_EQ(firstCalls, 1);
}

// A scene component that subscribes on creation, as the game's subscribers do.
class MoneyListener : public engine::Component {
 public:
  // Static, so it adds up the calls of all listeners and survives the reload that replaces them.
  static inline int calls = 0;

 protected:
  // Nothing in this class takes the handler out again; the tests rely on the hub being cleared.
  void Awake() override { ActionManager::OnMoneyChanged.Add(this, &MoneyListener::OnMoney); }

 private:
  void OnMoney() { ++calls; }
};

class ActionManagerRestartTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ActionManager::ClearActionManagerData();
    MoneyListener::calls = 0;
    Eng().scenes().Register("Main", 1, [] {
      engine::GameObject::Create("money-text").AddComponent<MoneyListener>();
      engine::GameObject::Create("upgrade-button").AddComponent<MoneyListener>();
    });
  }
  void TearDown() override {
    ActionManager::ClearActionManagerData();
    EngineFixture::TearDown();
  }

  // What a retry does: empty the hub, then reload the game scene at the end of the frame.
  void Restart() {
    // The order matters: the new listeners subscribe while the scene loads, and a clear after that
    // would drop them too.
    ActionManager::ClearActionManagerData();
    ASSERT_TRUE(Eng().scenes().LoadScene("Main"));
    Frames(1);
  }
};

TEST_F(ActionManagerRestartTest, EachSubscriberIsRegisteredOnceAfterThreeRestarts) {
  ASSERT_TRUE(Eng().scenes().LoadSceneNow("Main"));
  for (int i = 0; i < 3; ++i) Restart();

  // Four loads wake 4 x 2 = 8 listeners in all, but only the last two may be present and
  // registered.
  ASSERT_EQ(World().FindObjectsOfType<MoneyListener>().size(), 2u);
  EXPECT_EQ(ActionManager::OnMoneyChanged.Count(), 2u);
  ActionManager::OnMoneyChanged.Invoke();
  EXPECT_EQ(MoneyListener::calls, 2);
}

}  // namespace
