/*
 * The three message functions hand their arguments to Write, which drops the line while logging is
 * off and otherwise has Log::Format wrap it for the console channel that KindOf picks. Format and
 * ColorName keep no state and ignore the switch. The only shared state is the atomic flag behind
 * SetEnabled and IsEnabled.
 */
#include "util/Log.hpp"

#include <atomic>

#include "engine/core/Console.hpp"

#ifndef BS_HALVEX_LOG
// Sets only the starting value of the flag; SetEnabled can still change it at run time.
#define BS_HALVEX_LOG 0
#endif

namespace Halvex {
namespace {

// Atomic because SDK completions may log before they are moved to the main thread.
std::atomic<bool> gEnabled{BS_HALVEX_LOG != 0};

engine::Console::Kind KindOf(LogType type) {
  switch (type) {
    case LogType::Warning:
      return engine::Console::Kind::Warning;
    case LogType::Error:
      return engine::Console::Kind::Error;
    case LogType::Log:
      break;
  }
  return engine::Console::Kind::Log;
}

void Write(LogType type, std::string_view text, Colors color, Style style) {
  // Tested before formatting, so a disabled line builds no string. Relaxed order is enough because
  // the flag guards no other data.
  if (!gEnabled.load(std::memory_order_relaxed)) return;
  engine::Console::Write(KindOf(type), Log::Format(text, color, style));
}

}  // namespace

std::string_view Log::ColorName(Colors color) {
  switch (color) {
    case Colors::original:
      return {};
    case Colors::red:
      return "red";
    case Colors::green:
      return "green";
    case Colors::blue:
      return "blue";
    case Colors::yellow:
      return "yellow";
    case Colors::orange:
      return "orange";
    case Colors::cyan:
      return "cyan";
    case Colors::magenta:
      return "magenta";
    case Colors::white:
      return "white";
    case Colors::black:
      return "black";
    case Colors::grey:
      return "grey";
    case Colors::purple:
      return "purple";
  }
  // Reached only by a value outside the enum, which Format then leaves uncoloured.
  return {};
}

std::string Log::Format(std::string_view text, Colors color, Style style) {
  std::string coloured;
  const std::string_view name = ColorName(color);
  if (name.empty()) {
    coloured = text;
  } else {
    // 16 is the length of the fixed markup: 7 for "<color=", 1 for ">" and 8 for "</color>".
    coloured.reserve(text.size() + name.size() + 16);
    coloured.append("<color=").append(name).append(">").append(text).append("</color>");
  }
  switch (style) {
    case Style::bold:
      return "<b>" + coloured + "</b>";
    case Style::italic:
      return "<i>" + coloured + "</i>";
  }
  return "Style Error";
}

void Log::Message(std::string_view text, Colors color, Style style, LogType logType) {
  Write(logType, text, color, style);
}

void Log::WarningMessage(std::string_view text, Colors color, Style style) {
  Write(LogType::Warning, text, color, style);
}

void Log::ErrorMessage(std::string_view text, Colors color, Style style) {
  Write(LogType::Error, text, color, style);
}

void Log::SetEnabled(bool enabled) {
  gEnabled.store(enabled, std::memory_order_relaxed);
}

bool Log::IsEnabled() {
  return gEnabled.load(std::memory_order_relaxed);
}

}  // namespace Halvex
