/*
 * Ties five type names to the classes that read them. Each name has to match the "type" written in
 * the data assets, so renaming one here cuts off the assets that carry it.
 */
#include "progression/ProgressionAssetTypes.hpp"

#include "core/ScriptableAssets.hpp"
#include "progression/CurveAsset.hpp"
#include "progression/PerkData.hpp"
#include "progression/PerkDataHolder.hpp"
#include "progression/PerkLevelDefaults.hpp"
#include "progression/PermaUpgradeButtonData.hpp"

void ProgressionAssetTypes::Register() {
  ScriptableAssets::RegisterType<PerkData>("PerkData");
  ScriptableAssets::RegisterType<PerkDataHolder>("PerkDataHolder");
  ScriptableAssets::RegisterType<PermaUpgradeButtonData>("PermaUpgradeButtonData");
  ScriptableAssets::RegisterType<PerkLevelDefaults>("PerkLevelDefaults");
  ScriptableAssets::RegisterType<CurveAsset>("CurveAsset");
}
