#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Opens web addresses in the system's browser or store app (store pages, the rate-us link).
//
// Only http:// and https:// addresses with a host and no whitespace or control characters are
// opened; anything else (file:, javascript:, a custom scheme, an empty text) is refused with one
// Console error line. A failure of the system to open a valid address is one Console error line
// too. Either way Open returns false and the caller shows its own fallback.
//
// The opener defaults to SDL_OpenURL; tests and headless runs replace it so that no browser is
// launched. Main thread only.
class ExternalUrl {
 public:
  // Opens `url`; returns false and sets `error` when the system could not.
  using Opener = std::function<bool(const std::string& url, std::string& error)>;

  ExternalUrl() = delete;

  static bool Open(std::string_view url);
  static bool IsWebAddress(std::string_view url);
  // An empty opener restores SDL_OpenURL.
  static void SetOpener(Opener opener);
};

}  // namespace engine
