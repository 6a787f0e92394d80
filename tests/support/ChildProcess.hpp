#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <string>

namespace testing_support {

// Runs `body` in a forked child and returns what it reports: the empty text when every check in
// it held, else the failed checks. A child that dies or exits without a report is reported too.
// For conditions that would spoil the test process itself (a file-size limit, a lock held by
// another process).
inline std::string RunInChild(const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "cannot create a pipe";
  const pid_t child = ::fork();
  if (child < 0) return "cannot fork";
  if (child == 0) {
    ::close(pipeEnds[0]);
    const std::string report = body() + "\n";
    const char* data = report.data();
    std::size_t left = report.size();
    while (left > 0) {
      const ssize_t n = ::write(pipeEnds[1], data, left);
      if (n <= 0) break;
      data += n;
      left -= static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string report;
  char buffer[512];
  ssize_t n = 0;
  while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
    report.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child died: " + report;
  if (report.empty() || report.back() != '\n') return "the child sent no report: " + report;
  report.pop_back();
  return report;
}

// Collects failed checks in a child (RunInChild): Check(false, "what") records "what".
class ChildChecks {
 public:
  void Check(bool ok, const std::string& what) {
    if (!ok) failures_ += (failures_.empty() ? "" : "; ") + what;
  }
  const std::string& Report() const { return failures_; }

 private:
  std::string failures_;
};

// Lets this process's files grow to at most `bytes` (a full disk for this process, which works
// for root too, unlike file permissions), or lifts the limit back to the hard one. Writes beyond
// it fail with EFBIG instead of raising SIGXFSZ. For a forked child only.
inline bool LimitFileSize(std::uint64_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  limit.rlim_cur = bytes;
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

inline bool LiftFileSizeLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  limit.rlim_cur = limit.rlim_max;
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

}  // namespace testing_support
