#include <algorithm>
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "core/registry/ScriptableAssets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/GameTestFixture.hpp"
#include "progression/perks/PerkData.hpp"
#include "progression/perks/PerkPanelController.hpp"
#include "scenes/GameScenes.hpp"
#include "sdk/LanguageInitializer.hpp"
#include "sdk/LocalizationBase.hpp"
#include "sdk/TextLanguageUpdater.hpp"

namespace {

// The game scene in each shipped language: every interface text fits its box, the perk cards
// with every perk of the catalogue included.
class SceneTextFitTest : public game_testing::GameTest,
                         public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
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
    GameTest::TearDown();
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

INSTANTIATE_TEST_SUITE_P(Languages, SceneTextFitTest,
                         ::testing::Values("English", "German", "French", "Spanish", "Turkish"));

}  // namespace
