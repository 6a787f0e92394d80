/*
 * Keeps named callbacks in one list and runs them in order on request. Add, Remove and Clear edit
 * that list, while EraseAll works on a snapshot of it, collects the names that failed and logs a
 * summary before the errors.
 */
#include "sdk/UserDataErasers.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Console.hpp"

namespace {

struct Entry {
  std::string name;
  UserDataErasers::Eraser eraser;
};

// A function-local static is built on first use, so Add works even during the static
// initialisation of another source file.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

void UserDataErasers::Add(std::string name, Eraser eraser) {
  for (Entry& entry : Entries()) {
    if (entry.name == name) {
      // Replaced in place, so the entry keeps its position in the running order.
      entry.eraser = std::move(eraser);
      return;
    }
  }
  Entries().push_back({std::move(name), std::move(eraser)});
}

void UserDataErasers::Remove(std::string_view name) {
  std::erase_if(Entries(), [name](const Entry& entry) { return entry.name == name; });
}

std::vector<std::string> UserDataErasers::Names() {
  std::vector<std::string> names;
  for (const Entry& entry : Entries()) names.push_back(entry.name);
  return names;
}

std::vector<std::string> UserDataErasers::EraseAll() {
  std::vector<std::string> failed;
  // A copy: an eraser may add or remove entries.
  const std::vector<Entry> entries = Entries();
  for (const Entry& entry : entries) {
    // An empty eraser counts as a failure; calling it would throw std::bad_function_call.
    if (!entry.eraser || !entry.eraser()) failed.push_back(entry.name);
  }
  engine::Console::Log("Player data erased (" + std::to_string(entries.size() - failed.size()) +
                       " of " + std::to_string(entries.size()) + " stores)");
  for (const std::string& name : failed) engine::Console::Error("Could not erase " + name);
  return failed;
}

void UserDataErasers::Clear() {
  Entries().clear();
}
