#pragma once

#include <cstddef>
#include <string_view>

namespace services {

// The deepest nesting of arrays and objects the host parses. Reading or writing a JSON tree
// recurses once per level, so a small body nested a few hundred thousand levels deep would
// overflow a thread's stack; texts nested deeper than this are refused before they are parsed.
inline constexpr std::size_t kMaxJsonNesting = 32;

// True when `text` opens more than `limit` arrays and objects inside one another (brackets inside
// strings do not count). Looks at the brackets only: whether the text is JSON is left to the
// parser.
bool NestsDeeperThan(std::string_view text, std::size_t limit);

}  // namespace services
