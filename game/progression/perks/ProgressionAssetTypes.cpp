/*
 * Ties five progression asset classes to the names that asset files use for them. Each name is a
 * string independent of the C++ identifier, so renaming a class must leave its string unchanged
 * for existing files to match.
 */
#include "progression/perks/ProgressionAssetTypes.hpp"

#include "core/registry/ScriptableAssets.hpp"
#include "progression/perks/CurveAsset.hpp"
#include "progression/perks/PerkData.hpp"
#include "progression/perks/PerkDataHolder.hpp"
#include "progression/perks/PerkLevelDefaults.hpp"
#include "progression/screens/PermaUpgradeButtonData.hpp"

void ProgressionAssetTypes::Register() {
  ScriptableAssets::RegisterType<PerkData>("PerkData");
  ScriptableAssets::RegisterType<PerkDataHolder>("PerkDataHolder");
  ScriptableAssets::RegisterType<PermaUpgradeButtonData>("PermaUpgradeButtonData");
  ScriptableAssets::RegisterType<PerkLevelDefaults>("PerkLevelDefaults");
  ScriptableAssets::RegisterType<CurveAsset>("CurveAsset");
}
