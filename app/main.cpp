// Barrel Siege: command line, then a window or a headless run.
#include <cstdlib>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/Console.hpp"
#include "engine/Engine.hpp"

int main(int argc, char** argv) {
  CLI::App cli{"Barrel Siege"};
  bool headless = false;
  int frames = 0;
  std::string dataDir;
  cli.add_flag("--headless", headless, "Run without a window, on a virtual clock");
  cli.add_option("--frames", frames, "Stop after this many frames (0: run until quit)");
  cli.add_option("--data-dir", dataDir, "Folder for saved data (default: the user's data folder)");
  CLI11_PARSE(cli, argc, argv);

  engine::Engine engine;
  engine.scenes().Register("Empty", 0, [] {});
  engine.scenes().LoadSceneNow(0);
  const int count = frames > 0 ? frames : 600;
  engine.RunFrames(count);
  engine::Console::Log("Ran " + std::to_string(count) + " frames");
  return EXIT_SUCCESS;
}
