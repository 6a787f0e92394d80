#include <algorithm>
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "ads/AdvertisementManager.hpp"
#include "ads/AdvertisementSystemSettings.hpp"
#include "ads/CoffeeBreakRWButton.hpp"
#include "ads/DynamicRewardedController.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/registry/ScriptableAssets.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/ads/AdsFixture.hpp"
#include "progression/offers/PerkOffer.hpp"
#include "progression/offers/RewardedButton.hpp"
#include "progression/perks/PerkData.hpp"
#include "progression/perks/PerkPanelController.hpp"
#include "scenes/GameScenes.hpp"
#include "sdk/LanguageInitializer.hpp"
#include "sdk/LocalizationBase.hpp"
#include "sdk/RemoteManager.hpp"
#include "sdk/TextLanguageUpdater.hpp"

namespace {

// The game scene in each shipped language: every interface text fits its box, the perk cards
// with every perk of the catalogue included, and so do the texts the game writes as it runs (with
// the largest numbers they carry). The mediation SDK is the tests' fake, so a coffee break can be
// asked for.
class SceneTextFitTest : public ads_testing::AdsTest,
                         public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    engine::SystemLanguage::Override(GetParam());
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    Eng().AddSystem<engine::UISystem>();
    GameScenes::Register(Eng(), DataDir());
    ASSERT_TRUE(Eng().scenes().LoadSceneNow(GameScenes::kBootBuildIndex));
    Frames(1);
    ExpectEveryTextFits("boot", 4);  // the no-internet and consent dialogs
    ASSERT_TRUE(RunBootToGameScene());
    Frames(1);
  }
  void TearDown() override {
    engine::SystemLanguage::ClearOverride();
    AdsTest::TearDown();
  }

  // The language's own text of `name` from its asset, with "{0}" filled in.
  static std::string Expected(std::string_view key, const std::string& value = "") {
    const auto asset =
        ScriptableAssets::Load<LocalizationBase>(std::string("Languages/") + GetParam());
    std::string text = asset != nullptr ? asset->Find(key).value_or("") : "";
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
  }
  static std::string Expected(TextName name, const std::string& value = "") {
    return Expected(TextNameKey(name), value);
  }
  std::string TextOf(std::string_view object) {
    engine::GameObject* found = World().Find(object);
    return found != nullptr ? found->GetComponent<engine::Text>()->GetText() : "<hidden>";
  }

  // Every text of the scene, hidden panels included, against its own rectangle.
  void ExpectEveryTextFits(const std::string& when, int atLeast = 20) {
    int checked = 0;
    for (engine::Text* text : World().FindObjectsOfType<engine::Text>(true)) {
      // Words only: glyph icons and numbers are the same in every language.
      const std::string& content = text->GetText();
      if (std::none_of(content.begin(), content.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; })) {
        continue;
      }
      const auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
      ASSERT_NE(rect, nullptr);
      const engine::Rect box = rect->LocalRect();
      const glm::vec2 size = text->Layout().Size();
      EXPECT_LE(size.x, box.width + 1.0f)
          << GetParam() << " " << when << ": \"" << text->GetText() << "\" in "
          << text->gameObject().Name() << " at size " << text->ResolvedFontSize();
      EXPECT_LE(size.y, box.height + 1.0f)
          << GetParam() << " " << when << ": \"" << text->GetText() << "\" in "
          << text->gameObject().Name() << " at size " << text->ResolvedFontSize();
      ++checked;
    }
    EXPECT_GT(checked, atLeast) << "the scene has its texts";
  }
};

TEST_P(SceneTextFitTest, EveryTextOfTheSceneFitsItsBox) {
  ASSERT_NE(LanguageInitializer::Instance().ActiveLanguage(), nullptr);
  EXPECT_EQ(LanguageInitializer::Instance().ActiveLanguage()->Language(), GetParam());
  ExpectEveryTextFits("menu");
  // The hints' words in the field stay inside their pills.
  int hints = 0;
  for (engine::TextRenderer* mesh : World().FindObjectsOfType<engine::TextRenderer>(true)) {
    const engine::Transform* parent = mesh->gameObject().transform().Parent();
    const std::string& name = mesh->gameObject().Name();
    if (parent == nullptr || (parent->gameObject().Name() != "SwipeTutorial" &&
                              parent->gameObject().Name() != "PickupHintPill")) {
      continue;
    }
    const float room = name == "Text" ? 4.6f : (name == "Line1" || name == "Line2" ? 6.8f : 0.0f);
    if (room == 0.0f || mesh->Text().empty()) continue;
    EXPECT_LE(mesh->Layout().Size().x, room + 0.01f)
        << GetParam() << ": \"" << mesh->Text() << "\"";
    ++hints;
  }
  EXPECT_EQ(hints, 3) << "the swipe hint and the two lines of the pickup hint";
  auto cards = World().FindObjectsOfType<PerkPanelController>(true);
  ASSERT_FALSE(cards.empty());
  for (const auto& perk : ScriptableAssets::LoadAll<PerkData>("Perks")) {
    cards.front()->SetButton(perk.get());
    ExpectEveryTextFits(perk->Name());
  }
  EXPECT_EQ(console_.Count(engine::Console::Kind::Error), 0u);
}

TEST_P(SceneTextFitTest, TheTextsWrittenInPlayFitTheirBoxes) {
  // A coffee break at a high level with the rewarded button: the gift and the multiplied amount.
  sdk->FinishInit();
  const auto* settings = AdvertisementManager::Instance()->Settings();
  ASSERT_NE(settings, nullptr);
  sdk->callbacks.InterstitialLoaded.Invoke(settings->InterstitialAdUnits().front(), {});
  PrefManager::SetLevel(9999);
  PrefManager::IsCoffeeBreakPanelTutoPlayed(true);
  RemoteManager::Instance().SetCoffeeBreakRWButtonStatus(true);
  RemoteManager::Instance().SetCoffeeBreakRWButtonMultiplier(5);
  ActionManager::OnInterstitialCoffeeBreakRequested.Invoke([](bool) {}, [] {});
  Frames(2);
  ASSERT_NE(World().Find("GiftText"), nullptr) << "the coffee break is on screen";
  ASSERT_NE(World().Find("RWCaption"), nullptr);
  EXPECT_EQ(TextOf("GiftText"), Expected(TextName::COFFEE_BREAK_GIFT, "99990"));
  EXPECT_EQ(TextOf("RWCaption"), Expected(TextName::COFFEE_BREAK_CLAIM, "499950"));
  ExpectEveryTextFits("coffee break");

  // The support cannon's button at a high level, the multiplier's claim with a large sum.
  PrefManager::SetCompanionLevel(99);
  for (RewardedButton* button : World().FindObjectsOfType<RewardedButton>(true)) {
    button->SetLevelText();
    EXPECT_EQ(button->levelText->GetText(), Expected(TextName::UPGRADE_LEVEL, "99"));
  }
  const auto controllers = World().FindObjectsOfType<DynamicRewardedController>(true);
  ASSERT_EQ(controllers.size(), 2u) << "the win and the fail panel";
  for (DynamicRewardedController* controller : controllers) {
    controller->rewardMoney = 999999;
    controller->SetDynamicRWButtonText();
    EXPECT_EQ(controller->dynamicRWButtonText->GetText(),
              "<size=40>" + Expected(TextName::CLAIM) + "</size>\n999999");
  }
  ExpectEveryTextFits("rewarded");

  // Every toast the game shows.
  for (TextName toast : {TextName::TOAST_MESSAGE_AD, TextName::AD_NOT_COMPLETED,
                         TextName::TRY_AGAIN_LATER, TextName::INTERNET_FAILED}) {
    ActionManager::ShowToastMessage.Invoke(LanguageInitializer::Get(toast));
    ExpectEveryTextFits(std::string(TextNameKey(toast)));
  }

  // The offer of every perk it can offer again.
  RemoteManager::Instance().SetOfferInterval(1);
  PerkOffer* offer = World().FindObjectOfType<PerkOffer>(true);
  ASSERT_NE(offer, nullptr);
  int offered = 0;
  for (const auto& perk : ScriptableAssets::LoadAll<PerkData>("Perks")) {
    offer->isActive = false;
    offer->OnUpgrade(perk.get(), false);
    if (!offer->isActive) continue;
    ++offered;
    EXPECT_EQ(
        offer->titleText->GetText(),
        Expected("PERK_" + std::string(PerkData::UpgradeTypeName(perk->upgradeType)) + "_TITLE"));
    ExpectEveryTextFits("offer of " + perk->Name());
  }
  EXPECT_GT(offered, 5);
  EXPECT_EQ(console_.Count(engine::Console::Kind::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Languages, SceneTextFitTest,
                         ::testing::Values("English", "German", "French", "Spanish", "Turkish"));

}  // namespace
