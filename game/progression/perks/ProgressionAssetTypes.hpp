#pragma once

// Registers the progression data-asset types with the loader (ScriptableAssets), under the
// names the assets' "type" member uses: PerkData, PerkDataHolder, PermaUpgradeButtonData,
// PerkLevelDefaults and CurveAsset. Call before the first asset of these types loads.
class ProgressionAssetTypes {
 public:
  ProgressionAssetTypes() = delete;

  static void Register();
};
