#pragma once

#include <memory>
#include <string>

#include "AppOptions.hpp"

namespace services {
class ServicesHost;
}

// The outside services of one run of the game: by default the studio's services host embedded
// in-process (127.0.0.1, an ephemeral port, its root "services" in the data folder, seeded from
// the built-in resources' "services" folder on first use); with --services the host at that
// address; with --offline none at all (every request fails as a connection error). Installs the
// process-wide services context over it and applies the usage-data answer.
//
// Lives around the engine's run, on the main thread. Its destruction removes the context (the
// uploader stops at once, cancelling a request under way) and stops the embedded host; whatever
// the host has not acknowledged stays in the outbox on disk for the next run. Nobody waits on a
// headless run, so there the uploader first gets a short, bounded while to hand over the last
// events; a window's player never waits for the network.
class AppServices {
 public:
  // A failure to start the embedded host is logged; the run then has no host (online, no remote
  // values, analytics kept for a later run).
  explicit AppServices(const AppOptions& options);
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  // The address the game talks to; empty when offline or without a host.
  const std::string& BaseUrl() const { return baseUrl_; }

 private:
  std::unique_ptr<services::ServicesHost> host_;
  std::string baseUrl_;
  bool drainAtExit_ = false;
};
