#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "sdk/GameInfo.hpp"

// The cross-promotion list downloaded from the services host ("CrossPromos.json"): the games in
// the order the remote funnel counts them, from 0.
struct GameList {
  std::vector<GameInfo> games;

  // Reads the list's JSON text. Members that are missing or not text are read as empty texts,
  // other members are ignored. Gives nothing for a text that is not JSON or whose top level is
  // not an object with a "games" array of objects.
  static std::optional<GameList> Parse(std::string_view json);
};
