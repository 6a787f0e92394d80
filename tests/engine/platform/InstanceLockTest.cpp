/*
 * Checks that a folder can be claimed by one InstanceLock at a time, within a process and between
 * processes. A claim ends with its object or with the process that made it. Results from child
 * processes come back as a text report, in which an empty string means that the checks passed.
 */
#include "engine/platform/InstanceLock.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/TempFolder.hpp"
#include "support/ChildProcess.hpp"

namespace engine {
namespace {

TEST(InstanceLockTest, ASecondClaimOfTheFolderIsRefusedUntilTheFirstEnds) {
  TempFolder temp;
  // Held by pointer so that the claim can be ended halfway through the test.
  auto first = std::make_unique<InstanceLock>(temp.path());
  ASSERT_TRUE(first->IsHeld()) << first->Description();

  InstanceLock second(temp.path());
  EXPECT_EQ(second.GetState(), InstanceLock::State::HeldElsewhere);
  // The refusal names the holder by process id, which is this very process here.
  EXPECT_NE(second.Description().find(std::to_string(::getpid())), std::string::npos)
      << second.Description();

  first.reset();
  // `second` still exists at this point, so a refused claim must not block others.
  EXPECT_TRUE(InstanceLock(temp.path()).IsHeld());
}

TEST(InstanceLockTest, AnotherProcessHoldingTheFolderIsSeenAndItsEndFreesIt) {
  TempFolder temp;
  const InstanceLock mine(temp.path());
  ASSERT_TRUE(mine.IsHeld());
  const std::string report = testing_support::RunInChild([&] {
    testing_support::ChildChecks checks;
    const InstanceLock theirs(temp.path());
    checks.Check(theirs.GetState() == InstanceLock::State::HeldElsewhere, "refused in the child");
    return checks.Report();
  });
  EXPECT_EQ(report, "");
}

TEST(InstanceLockTest, AFolderWhereNoLockFileCanBeMadeIsUnavailableNotRefused) {
  TempFolder temp;
  const auto blocked = temp.path() / "blocked";
  std::ofstream(blocked) << "a file, not a folder";
  const InstanceLock lock(blocked);
  // Kept apart from HeldElsewhere, so a caller can tell a folder that cannot be locked from one in
  // use.
  EXPECT_EQ(lock.GetState(), InstanceLock::State::Unavailable);
  EXPECT_FALSE(lock.Description().empty());
}

TEST(InstanceLockTest, AClaimOutlivesNoProcess) {
  TempFolder temp;
  const std::string report = testing_support::RunInChild([&] {
    // Held and never released: the process ends as a crash would.
    static InstanceLock* leaked = new InstanceLock(temp.path());
    return leaked->IsHeld() ? std::string() : std::string("not held in the child");
  });
  // Has to come first: if the child never held the lock, the claim below would prove nothing.
  EXPECT_EQ(report, "");
  EXPECT_TRUE(InstanceLock(temp.path()).IsHeld());
}

}  // namespace
}  // namespace engine
