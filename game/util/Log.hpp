#pragma once

#include <string>
#include <string_view>

#include "util/Colors.hpp"
#include "util/LogType.hpp"
#include "util/Style.hpp"

namespace Halvex {

// Debug log lines in rich-text markup. The text is wrapped in "<color=NAME>...</color>" (not for
// Colors::original), then in "<b>...</b>" or "<i>...</i>"; a style outside Style gives the line
// "Style Error".
//
// The developer's trace, silent by default, which is the shipped configuration: nothing reaches
// the console until SetEnabled(true). Builds compiled with BS_HALVEX_LOG=1 start enabled.
//
// The rule for the two channels: every runtime condition that changes what the game does (a
// missing pool, asset, manager or handler, a bad file, an SDK failure, a duplicate singleton)
// goes to engine::Console, the player's log, which ships; this channel carries debug lines and
// the few error lines that the game's design keeps quiet ("Pool Contains :" for a copy returned
// twice, "Level Manager Scriptable not found!").
class Log {
 public:
  Log() = delete;

  static void Message(std::string_view text, Colors color = Colors::original,
                      Style style = Style::bold, LogType logType = LogType::Log);
  static void WarningMessage(std::string_view text, Colors color = Colors::original,
                             Style style = Style::bold);
  static void ErrorMessage(std::string_view text, Colors color = Colors::original,
                           Style style = Style::bold);

  // The wrapped line, whether or not logging is enabled.
  static std::string Format(std::string_view text, Colors color, Style style);
  // The rich-text name of a colour; empty for Colors::original.
  static std::string_view ColorName(Colors color);

  static void SetEnabled(bool enabled);
  static bool IsEnabled();
};

}  // namespace Halvex
