#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// Base of the data assets: authored configuration loaded from the built-in resources (a JSON file
// per asset, see ScriptableAssets) and kept for the whole process. Scene reloads do not touch an
// asset; its fields keep whatever the last scene left in them until its Initialize() runs again.
//
// A subclass reads its authored fields in Read(), which the loader calls once, right after
// construction. Main thread only.
class ScriptableBase {
 public:
  virtual ~ScriptableBase() = default;
  ScriptableBase& operator=(const ScriptableBase&) = delete;

  // Per-scene-load set-up hook; nothing by default.
  virtual void Initialize() {}

  // The asset's name: its file name without extension ("Level 3", "LevelManager").
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Reads the authored fields from the asset's JSON object. Missing members keep the defaults.
  virtual void Read(const nlohmann::json& /*data*/) {}

 protected:
  ScriptableBase() = default;
  // Run-time copies (LevelManager's cloneLevelData) copy the fields, the name included.
  ScriptableBase(const ScriptableBase&) = default;

 private:
  std::string name_;
};
