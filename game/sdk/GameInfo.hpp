#pragma once

#include <string>

// One promoted game of the studio, as the cross-promotion list describes it. A member missing
// from the list is the empty text.
struct GameInfo {
  std::string gameName;       // shown in the card's header
  std::string videoURL;       // the clip the card plays
  std::string playStoreLink;  // the store page the card opens
  std::string appStoreLink;   // kept from the list; the card does not use it
};
