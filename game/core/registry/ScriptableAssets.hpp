#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/ScriptableBase.hpp"

// Loads data assets from the built-in resources and keeps each one for the rest of the process.
//
// An asset is a JSON object with a "type" member naming a registered ScriptableBase subclass;
// the other members are the authored fields (ScriptableBase::Read). Its name is the file name
// without extension. Loading the same path again returns the same instance, so every scene load
// sees the fields the previous one left (the data-asset lifetime of the game).
//
// Runtime conditions are logged once per path and give nullptr: a file that is not valid JSON, an
// unknown or missing "type", a member of the wrong JSON type. A missing file gives nullptr without
// a log line (the caller knows what it wanted). Main thread only. Tests call Reset() to forget
// loaded assets and types.
class ScriptableAssets {
 public:
  using Factory = std::function<std::unique_ptr<ScriptableBase>()>;

  ScriptableAssets() = delete;

  static void RegisterType(std::string typeName, Factory factory);
  template <typename T>
  static void RegisterType(std::string typeName) {
    RegisterType(std::move(typeName), [] { return std::make_unique<T>(); });
  }
  static bool HasType(std::string_view typeName);

  // The asset at `path` ("Levels/Level 3"), loaded on first use; nullptr when it cannot be had.
  static std::shared_ptr<ScriptableBase> Load(std::string_view path);
  // The asset at `path` when it exists and is a T; nullptr otherwise.
  template <typename T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(Load(path));
  }
  // Every asset directly in `folder` that loads, in name order.
  static std::vector<std::shared_ptr<ScriptableBase>> LoadAll(std::string_view folder);
  // Every asset directly in `folder` that is a T, in name order.
  template <typename T>
  static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& asset : LoadAll(folder)) {
      if (auto typed = std::dynamic_pointer_cast<T>(asset)) out.push_back(std::move(typed));
    }
    return out;
  }

  // Forgets every loaded asset (instances held elsewhere stay valid).
  static void UnloadAll();
  // Forgets loaded assets and registered types.
  static void Reset();
};
