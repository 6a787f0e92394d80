/*
 * Derives a quoted tag from the bytes of a body and checks an If-None-Match header against such a
 * tag. Equal bodies give equal tags, also across runs, as nothing but the bytes enters the hash.
 * Matching drops a leading W/ from both sides.
 */
#include "server/EntityTag.hpp"

#include <cstdint>
#include <cstdio>

namespace services {
namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string_view Opaque(std::string_view tag) {
  if (tag.substr(0, 2) == "W/") {
    tag.remove_prefix(2);
  }
  return tag;
}

}  // namespace

std::string MakeEntityTag(std::string_view body) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : body) {
    // Without the cast, bytes from 0x80 up would sign-extend where char is signed and change the
    // hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char text[24];
  std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
  return text;
}

bool IfNoneMatchMatches(std::string_view headerValue, std::string_view tag) {
  const std::string_view wanted = Opaque(tag);
  while (!headerValue.empty()) {
    const auto comma = headerValue.find(',');
    // Without a comma the count is npos, which takes the whole rest.
    const std::string_view item = Trim(headerValue.substr(0, comma));
    if (item == "*" || (!item.empty() && Opaque(item) == wanted)) {
      return true;
    }
    if (comma == std::string_view::npos) {
      break;
    }
    headerValue.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace services
