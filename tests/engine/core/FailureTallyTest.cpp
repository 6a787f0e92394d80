/*
 * Checks that a run of failures under one key logs a single error, then a warning whenever its
 * repeats reach a power of ten from 10 up, and a log line on recovery. The parameterized test
 * feeds one key and compares the captured line counts per console kind. The last test uses two
 * keys to show that each is tallied separately and that recovery makes the next failure an error
 * again.
 */
#include "engine/core/FailureTally.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Console.hpp"

namespace engine {
namespace {

struct TallyCase {
  const char* name;
  int failures;
  bool recover;
  std::size_t errors;
  // The first failure is not a repeat, so 11 failures give 10 repeats and one warning, while 816
  // give 815 repeats and pass only 10 and 100.
  std::size_t warnings;  // count lines at 10, 100, ... repeats
  std::size_t logs;      // the line when it works again
};

class FailureTallyTest : public ::testing::TestWithParam<TallyCase> {
 protected:
  void SetUp() override { Console::SetQuiet(true); }
  void TearDown() override { Console::SetQuiet(false); }
};

TEST_P(FailureTallyTest, OneLinePerKindThenCounts) {
  const TallyCase& c = GetParam();
  FailureTally tally("Store: ");
  Console::Capture captured;
  for (int i = 0; i < c.failures; ++i) {
    tally.Fail("write a", "Store: cannot write a: reason " + std::to_string(i));
  }
  // Read before Recover, which ends the run of failures.
  EXPECT_EQ(tally.Count("write a"), static_cast<std::uint64_t>(c.failures));
  if (c.recover) {
    // Recover returns true only if the key was failing, so the case with no failures expects false
    // and no log line.
    EXPECT_EQ(tally.Recover("write a"), c.failures > 0);
  }
  EXPECT_EQ(captured.Count(Console::Kind::Error), c.errors);
  EXPECT_EQ(captured.Count(Console::Kind::Warning), c.warnings);
  EXPECT_EQ(captured.Count(Console::Kind::Log), c.logs);
  if (c.failures > 0) {
    // Only the first message contains "reason 0", so this proves the error line came from the
    // first call.
    EXPECT_TRUE(captured.Contains(Console::Kind::Error, "reason 0"));
  }
  if (c.recover && c.failures > 0) {
    // The singular stem matches both "1 failure" and "816 failures".
    EXPECT_TRUE(captured.Contains(Console::Kind::Log, std::to_string(c.failures) + " failure"));
    EXPECT_FALSE(tally.IsFailing("write a"));
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, FailureTallyTest,
                         ::testing::Values(TallyCase{"Never", 0, true, 0, 0, 0},
                                           TallyCase{"Once", 1, false, 1, 0, 0},
                                           TallyCase{"OnceThenWorks", 1, true, 1, 0, 1},
                                           TallyCase{"TenRepeats", 11, false, 1, 1, 0},
                                           TallyCase{"EveryHitOfALevel", 816, true, 1, 2, 1},
                                           TallyCase{"TenThousand", 10400, false, 1, 4, 0}),
                         [](const ::testing::TestParamInfo<TallyCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(FailureTallyKinds, EachKindHasItsOwnFirstLineAndAFailureAfterRecoveryIsNewAgain) {
  Console::SetQuiet(true);
  FailureTally tally("Store: ");
  Console::Capture captured;
  tally.Fail("read a", "cannot read a");
  tally.Fail("write a", "cannot write a");
  tally.Fail("read a", "cannot read a");
  EXPECT_EQ(captured.Count(Console::Kind::Error), 2u);
  EXPECT_TRUE(tally.AnyFailing());
  tally.Recover("read a");
  EXPECT_FALSE(tally.Recover("read a"));
  tally.Fail("read a", "cannot read a");
  // Two first failures plus the one after recovery; the repeated "read a" before it added no
  // error.
  EXPECT_EQ(captured.Count(Console::Kind::Error), 3u);
  Console::SetQuiet(false);
}

}  // namespace
}  // namespace engine
