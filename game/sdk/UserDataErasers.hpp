#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What "Delete my data" erases: a process-wide list of named erasers to which every owner of
// stored player data adds its own (the preferences, GameData.json and the remote-value cache
// are added when the game's scenes are registered; a service that keeps more, such as an
// analytics outbox, adds its eraser when it is set up).
//
// An eraser returns false when it could not erase (and logs why); a missing file counts as
// erased. Adding a name again replaces that eraser. Main thread only.
class UserDataErasers {
 public:
  using Eraser = std::function<bool()>;

  UserDataErasers() = delete;

  static void Add(std::string name, Eraser eraser);
  static void Remove(std::string_view name);
  // The names, in the order they were first added.
  static std::vector<std::string> Names();
  // Runs every eraser in order; returns the names of those that failed.
  static std::vector<std::string> EraseAll();
  static void Clear();
};
