#pragma once

#include <string>
#include <vector>

#include "sdk/RemoteKey.hpp"

// A full set of remote values, in the order the remote-config service listed its keys: the
// record a fetch produces and the content of the "REMOTE_CONFIG_DATA" cache file.
struct RemoteParameters {
  std::string tag = "NO_TAG";
  std::vector<RemoteKey> remoteParams;

  friend bool operator==(const RemoteParameters&, const RemoteParameters&) = default;
};
