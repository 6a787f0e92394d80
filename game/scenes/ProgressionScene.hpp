#pragma once

#include <string_view>

class GameDataManager;

namespace engine {
class Transform;
}  // namespace engine

// The progression part of the game scene "Main": the perk model, the experience bar, the
// level-up perk panel and the permanent-upgrade buttons of the main menu, built from the
// authored assets (the catalogue "ScriptableManagers/PerkDataHolder", "Perks/FreeCoin",
// "Progression/ExperienceCurve", "Progression/DefaultPerkLevels", "PermaUpgrades/*").
//
// Called by MainScene's builder inside its construction scope, so every component wakes once
// the whole scene exists. A missing asset is logged once by the loader and leaves its part
// unconfigured (an empty catalogue answers every power with 1).
class ProgressionScene {
 public:
  ProgressionScene() = delete;

  static constexpr std::string_view kCatalogue = "ScriptableManagers/PerkDataHolder";
  static constexpr std::string_view kFreeCoinPerk = "Perks/FreeCoin";
  static constexpr std::string_view kExperienceCurve = "Progression/ExperienceCurve";
  static constexpr std::string_view kDefaultPerkLevels = "Progression/DefaultPerkLevels";
  static constexpr std::string_view kPermaUpgradesFolder = "PermaUpgrades";
  static constexpr std::string_view kCompanionReward = "Rewards/Companion";
  static constexpr int kPerkButtonCount = 3;

  // The UpgradeManager object, and the authored default perk levels of every attempt on `store`
  // (before it wakes).
  static void BuildServices(GameDataManager& store);
  // The bar under the status strip, carrying the ExperienceManager: a fill and the "35/120"
  // text.
  static void BuildExperienceBar(engine::Transform& safeArea);
  // The PerkPanelManager with its hidden level-up panel over the whole canvas and the perk
  // buttons.
  static void BuildPerkPanel(engine::Transform& canvasRoot);
  // The hidden rewarded perk offer over play: icon, title, "Watch an ad to get it again", the
  // accept button with its video glyph and the "No thanks" that grows in.
  static void BuildPerkOffer(engine::Transform& canvasRoot);
  // The main menu's rewarded button selling companion levels ("GET" / "Lv. N").
  static void BuildRewardedButton(engine::Transform& mainMenu);
  // The row of permanent-upgrade buttons of the main menu (Damage, BaseHealth, CoinIncome).
  static void BuildUpgradeButtons(engine::Transform& mainMenu);
};
