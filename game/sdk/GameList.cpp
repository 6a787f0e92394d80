/*
 * Turns the promotion list's JSON text into GameInfo records: a broken structure refuses the whole
 * list, while a bad member only blanks that field.
 */
#include "sdk/GameList.hpp"

#include <nlohmann/json.hpp>

namespace {

std::string Member(const nlohmann::json& object, const char* name) {
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::optional<GameList> GameList::Parse(std::string_view json) {
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  const auto games = root.find("games");
  if (games == root.end() || !games->is_array()) return std::nullopt;
  GameList list;
  for (const nlohmann::json& entry : *games) {
    // One bad entry refuses the list, since skipping it would shift the position of each later
    // game. An empty array gives an empty list.
    if (!entry.is_object()) return std::nullopt;
    list.games.push_back(GameInfo{Member(entry, "gameName"), Member(entry, "videoURL"),
                                  Member(entry, "playStoreLink"), Member(entry, "appStoreLink")});
  }
  return list;
}
