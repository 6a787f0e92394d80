// barrel-siege-services run as its own process: serves the root it is given and stops cleanly on
// SIGTERM and SIGINT.
#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/TempFolder.hpp"

extern char** environ;

namespace {

// One run of the binary with its standard output on a pipe.
class ServicesProcess {
 public:
  explicit ServicesProcess(std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) {
      ADD_FAILURE() << "pipe";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    args.insert(args.begin(), BS_SERVICES_BIN);
    std::vector<char*> argv;
    for (auto& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, BS_SERVICES_BIN, &actions, nullptr, argv.data(), environ) != 0) {
      ADD_FAILURE() << "cannot start " << BS_SERVICES_BIN;
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fds[0];
  }
  ~ServicesProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) {
      close(out_);
    }
  }
  ServicesProcess(const ServicesProcess&) = delete;
  ServicesProcess& operator=(const ServicesProcess&) = delete;

  // The next line of its output; empty at its end (or when nothing comes for a long while, so
  // a hung process fails the test instead of holding it).
  std::string ReadLine() {
    std::string line;
    char c = 0;
    while (true) {
      pollfd ready{out_, POLLIN, 0};
      if (poll(&ready, 1, 20000) <= 0 || read(out_, &c, 1) != 1 || c == '\n') {
        return line;
      }
      line += c;
    }
  }

  // Sends `signal` and gives the exit code (-1 when it did not exit normally).
  int Stop(int signal) {
    kill(pid_, signal);
    return Wait();
  }
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

// The address from the first line, "barrel-siege-services: serving ROOT at URL".
std::string ServedUrl(ServicesProcess& process) {
  const std::string line = process.ReadLine();
  const auto at = line.rfind(" at http://");
  EXPECT_NE(at, std::string::npos) << line;
  return at == std::string::npos ? std::string() : line.substr(at + 4);
}

TEST(ServicesBinary, ServesTheSeededRootAndStopsCleanlyOnSignals) {
  TempFolder folder;
  const auto root = (folder.path() / "root").string();
  const std::string seed = std::string(BS_ASSETS_DIR) + "/services";
  for (const int signal : {SIGTERM, SIGINT}) {
    ServicesProcess process({"--port", "0", "--root", root, "--seed", seed});
    const std::string url = ServedUrl(process);
    ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    httplib::Client client(url);
    const auto config = client.Get("/remote-config");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->status, 200);
    EXPECT_EQ(nlohmann::json::parse(config->body)["app_open_token"], "tebnoq");
    const auto collected =
        client.Post("/collect/adjust", R"({"events": [{"name": "tebnoq"}]})", "application/json");
    ASSERT_TRUE(collected);
    EXPECT_EQ(collected->status, 200);
    const auto list = client.Get("/CrossPromo/CrossPromos.json");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->status, 200);
    client.stop();

    EXPECT_EQ(process.Stop(signal), 0) << "signal " << signal;
  }
  // Both runs' events are in the root's database: the status page of a third run counts them.
  ServicesProcess process({"--root", root});
  httplib::Client client(ServedUrl(process));
  const auto page = client.Get("/");
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("<td>tebnoq</td><td class=\"num\">2</td>"), std::string::npos);
  client.stop();
  EXPECT_EQ(process.Stop(SIGTERM), 0);
}

TEST(ServicesBinary, ExitsWithAnErrorWhenItCannotServe) {
  TempFolder folder;
  ServicesProcess first({"--root", (folder.path() / "a").string()});
  const std::string url = ServedUrl(first);
  const std::string port = url.substr(url.rfind(':') + 1);
  ServicesProcess second({"--port", port, "--root", (folder.path() / "b").string()});
  EXPECT_EQ(second.Wait(), 1);
  ServicesProcess noSeed(
      {"--root", (folder.path() / "c").string(), "--seed", (folder.path() / "missing").string()});
  EXPECT_EQ(noSeed.Wait(), 1);
  EXPECT_EQ(first.Stop(SIGTERM), 0);
}

}  // namespace
