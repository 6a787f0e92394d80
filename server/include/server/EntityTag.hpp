#pragma once

#include <string>
#include <string_view>

namespace services {

// A strong entity tag for a response body: a 64-bit FNV-1a hash of the bytes as 16 hex digits,
// quoted ("\"0123456789abcdef\""). Equal bodies give equal tags in every build and run.
std::string MakeEntityTag(std::string_view body);

// True when an If-None-Match header value names `tag`: "*", or a comma-separated list of tags
// (weak "W/" tags compare by their opaque part, as the weak comparison of RFC 7232 says).
bool IfNoneMatchMatches(std::string_view headerValue, std::string_view tag);

}  // namespace services
