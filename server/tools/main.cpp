// barrel-siege-services: the studio's services host on its own, until SIGINT or SIGTERM.
#include <CLI/CLI.hpp>

#include <pthread.h>
#include <csignal>
#include <cstdio>

#include "server/ServicesHost.hpp"

int main(int argc, char** argv) {
  CLI::App app{
      "Serves the studio's services (remote values, analytics collection, "
      "cross-promotion files) from a root folder."};
  services::ServicesHostOptions options;
  std::string seed;
  app.add_option("--port", options.port, "Port to listen on (0: any free port)")
      ->check(CLI::Range(0, 65535));
  app.add_option("--root", options.root, "Folder served from and storing the events")->required();
  app.add_option("--host", options.host, "Address to listen on")->capture_default_str();
  app.add_option("--seed", seed, "Copy the files of this folder missing from the root first");
  CLI11_PARSE(app, argc, argv);

  // Blocked before any thread starts, so every thread inherits the mask and the signals are
  // taken only by the sigwait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  if (!seed.empty() && !services::SeedRoot(seed, options.root)) {
    return 1;
  }
  services::ServicesHost host(options);
  if (!host.Start()) {
    return 1;
  }
  std::printf("barrel-siege-services: serving %s at %s\n", options.root.string().c_str(),
              host.BaseUrl().c_str());
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  std::printf("barrel-siege-services: stopping (signal %d)\n", received);
  std::fflush(stdout);
  host.Stop();
  return 0;
}
