#pragma once

#include <optional>
#include <string>

// One remote value: its key and its value as text, exactly as the remote-config service gives
// it. A null value (nullopt) reads as absent: every getter then gives its default.
struct RemoteKey {
  std::string key;
  std::optional<std::string> value;

  friend bool operator==(const RemoteKey&, const RemoteKey&) = default;
};
