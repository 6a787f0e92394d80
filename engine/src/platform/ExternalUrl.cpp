/*
 * Opens web addresses outside the program. Open lets through only what IsWebAddress accepts and
 * hands it to the current opener, which is SDL unless SetOpener has put another in its place.
 * Failures are logged and returned as false.
 */
#include "engine/platform/ExternalUrl.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>

#include "engine/core/Console.hpp"

namespace engine {
namespace {

bool SdlOpen(const std::string& url, std::string& error) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  error = SDL_GetError();
  return false;
}

ExternalUrl::Opener& CurrentOpener() {
  static ExternalUrl::Opener opener = SdlOpen;
  return opener;
}

// Only the text is lowered, so the prefix must be given in lower case. The cast is needed because
// tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// The address as it may appear in a log line: control characters shown as '?', so that the
// message stays one line.
std::string Printable(std::string_view url) {
  std::string out(url);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  return out;
}

}  // namespace

bool ExternalUrl::IsWebAddress(std::string_view url) {
  // Index where the host begins, just past the two slashes.
  std::size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  // Blanks and control characters are refused anywhere in the address, not just in the host; bytes
  // from 0x80 up pass.
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
  const std::size_t hostEnd = url.find_first_of("/?#", rest);
  const std::size_t hostLength = (hostEnd == std::string_view::npos ? url.size() : hostEnd) - rest;
  return clean && hostLength > 0;
}

bool ExternalUrl::Open(std::string_view url) {
  if (!IsWebAddress(url)) {
    Console::Error("ExternalUrl: refused to open \"" + Printable(url) +
                   "\": only http and https addresses are opened");
    return false;
  }
  // A string_view need not end in a NUL, which the C call behind the opener needs.
  const std::string address(url);
  std::string error;
  if (!CurrentOpener()(address, error)) {
    // Printable is not needed here, as IsWebAddress has already ruled out control characters.
    Console::Error("ExternalUrl: could not open " + address + (error.empty() ? "" : ": " + error));
    return false;
  }
  return true;
}

void ExternalUrl::SetOpener(Opener opener) {
  // An empty opener brings SDL back, so Open has something to call.
  CurrentOpener() = opener ? std::move(opener) : Opener(SdlOpen);
}

}  // namespace engine
