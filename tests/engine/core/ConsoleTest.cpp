/*
 * Checks where a console line goes: to standard output or standard error by its kind unless quiet
 * is set, and to sinks and live captures in either case. The console is reached through static
 * calls, so its quiet setting and sinks outlast a single test and have to be put back. Several
 * tests open a capture, log some lines and then query what it recorded.
 */
#include "engine/core/Console.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using Kind = Console::Kind;

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { Console::SetQuiet(true); }
  void TearDown() override { Console::SetQuiet(false); }
};

TEST_F(ConsoleTest, CaptureRecordsLinesWithTheirKind) {
  Console::Capture captured;
  Console::Log("plain line");
  Console::Warning("careful");
  Console::Error("NO UPGRADE FOUND");
  Console::Error("second error");

  const std::vector<Console::Line> lines = captured.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].kind, Kind::Log);
  EXPECT_EQ(lines[0].text, "plain line");
  EXPECT_EQ(lines[1].kind, Kind::Warning);
  EXPECT_EQ(lines[2].kind, Kind::Error);
  EXPECT_EQ(lines[2].text, "NO UPGRADE FOUND");

  EXPECT_EQ(captured.Count(Kind::Log), 1u);
  EXPECT_EQ(captured.Count(Kind::Warning), 1u);
  EXPECT_EQ(captured.Count(Kind::Error), 2u);
  EXPECT_EQ(captured.Count(), 4u);

  EXPECT_TRUE(captured.Contains("UPGRADE"));
  // With a kind given, both must match: the same text is found among errors but not among plain
  // lines.
  EXPECT_TRUE(captured.Contains(Kind::Error, "UPGRADE"));
  EXPECT_FALSE(captured.Contains(Kind::Log, "UPGRADE"));
  EXPECT_FALSE(captured.Contains("absent"));

  captured.Clear();
  EXPECT_EQ(captured.Count(), 0u);
}

TEST_F(ConsoleTest, CaptureSeesOnlyLinesLoggedWhileAlive) {
  Console::Log("before");
  // Captures overlap: while the inner one lives a line reaches both, and its end leaves the outer
  // one still recording.
  Console::Capture outer;
  {
    Console::Capture inner;
    Console::Log("during");
    EXPECT_TRUE(inner.Contains("during"));
    EXPECT_FALSE(inner.Contains("before"));
  }
  Console::Log("after");
  EXPECT_FALSE(outer.Contains("before"));
  EXPECT_TRUE(outer.Contains("during"));
  EXPECT_TRUE(outer.Contains("after"));
}

TEST_F(ConsoleTest, QuietSilencesStdoutButNotSinks) {
  Console::Capture captured;

  // The fixture has already set quiet, so the loud half must lift it first.
  Console::SetQuiet(false);
  ::testing::internal::CaptureStdout();
  Console::Log("loud line");
  const std::string loud = ::testing::internal::GetCapturedStdout();

  Console::SetQuiet(true);
  ::testing::internal::CaptureStdout();
  Console::Error("quiet line");
  const std::string quiet = ::testing::internal::GetCapturedStdout();

  EXPECT_THAT(loud, ::testing::HasSubstr("loud line"));
  EXPECT_EQ(quiet, "");
  EXPECT_TRUE(captured.Contains(Kind::Error, "quiet line"));
  EXPECT_TRUE(Console::IsQuiet());
}

// A run's problems go to standard error, its report to standard output.
TEST_F(ConsoleTest, PlainLinesGoToStdoutAndProblemsToStderr) {
  const struct {
    Kind kind;
    bool toStderr;
  } cases[] = {{Kind::Log, false}, {Kind::Warning, true}, {Kind::Error, true}};
  Console::SetQuiet(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Console::Write(c.kind, "the line");
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The line is looked for on both streams, so one printed twice fails as surely as one sent to
    // the wrong place.
    EXPECT_EQ(err.find("the line") != std::string::npos, c.toStderr) << err;
    EXPECT_EQ(out.find("the line") != std::string::npos, !c.toStderr) << out;
  }
  Console::SetQuiet(true);
}

TEST_F(ConsoleTest, SinksReceiveLinesUntilRemoved) {
  std::vector<std::string> received;
  const Console::SinkId id =
      Console::AddSink([&](Kind, std::string_view text) { received.emplace_back(text); });
  Console::Log("one");
  Console::RemoveSink(id);
  Console::Log("two");

  EXPECT_THAT(received, ::testing::ElementsAre("one"));
  // A null sink is answered with the id 0.
  EXPECT_EQ(Console::AddSink(nullptr), 0u);
}

TEST_F(ConsoleTest, ASinkMayLogItself) {
  Console::Capture captured;
  bool relayed = false;
  const Console::SinkId id = Console::AddSink([&](Kind kind, std::string_view) {
    // The sink also receives the line it logs itself. The kind test already ignores that line, and
    // the flag limits the relay to one, so the nested call cannot recurse without end.
    if (kind == Kind::Error && !relayed) {
      relayed = true;
      Console::Log("relayed");
    }
  });
  Console::Error("original");
  Console::RemoveSink(id);

  EXPECT_TRUE(captured.Contains(Kind::Error, "original"));
  EXPECT_TRUE(captured.Contains(Kind::Log, "relayed"));
}

TEST_F(ConsoleTest, LinesFromSeveralThreadsAreAllRecorded) {
  Console::Capture captured;
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Console::Log("thread " + std::to_string(t));
    });
  }
  // Joining first makes the count final: 4 threads of 200 lines give 800, and a lost line would
  // show as fewer.
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(captured.Count(Kind::Log), static_cast<std::size_t>(kThreads * kLines));
}

}  // namespace
}  // namespace engine
