/*
 * Checks a queue that takes tasks from any thread and runs them on the thread that calls Drain.
 * Post only stores a task; Drain runs the batch that was waiting and returns how many it ran, and
 * Pending tells how many are left. The tests cover order, posting during a drain, throwing tasks,
 * empty tasks and destruction with tasks still queued.
 */
#include "engine/core/MainThreadQueue.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Console.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(MainThreadQueueTest, TasksPostedFromAnotherThreadRunOnTheDrainingThreadInOrder) {
  MainThreadQueue queue;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> order;  // touched only by the tasks, on the draining thread
  std::vector<std::thread::id> ranOn;

  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) {
      queue.Post([&order, &ranOn, i] {
        order.push_back(i);
        ranOn.push_back(std::this_thread::get_id());
      });
    }
  });
  // Joining first makes the counts below exact: all 100 posts have finished and none has run.
  worker.join();

  EXPECT_TRUE(order.empty()) << "nothing runs before Drain";
  EXPECT_EQ(queue.Pending(), 100u);
  EXPECT_EQ(queue.Drain(), 100u);
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
  for (const std::thread::id id : ranOn) EXPECT_EQ(id, mainThread);
  EXPECT_EQ(queue.Pending(), 0u);
  EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueueTest, PostingWhileDrainingKeepsEveryTaskAndEachPostersOrder) {
  MainThreadQueue queue;
  constexpr int kPerThread = 2000;
  std::vector<int> fromA;
  std::vector<int> fromB;
  // Holds both posters in a spin until the main thread releases them, so that their posts overlap
  // each other and the drains.
  std::atomic<bool> go{false};
  const auto poster = [&](std::vector<int>& into) {
    while (!go.load()) {
    }
    // The vectors need no lock, because the tasks that fill them run only on the draining thread.
    for (int i = 0; i < kPerThread; ++i) queue.Post([&into, i] { into.push_back(i); });
  };
  std::thread a(poster, std::ref(fromA));
  std::thread b(poster, std::ref(fromB));

  go = true;
  // A single Drain may return 0 or just part of the 4000 tasks while the posters are still
  // working, so the results are summed until all have run.
  std::size_t ran = 0;
  while (ran < 2 * static_cast<std::size_t>(kPerThread)) ran += queue.Drain();
  a.join();
  b.join();

  ASSERT_EQ(fromA.size(), static_cast<std::size_t>(kPerThread));
  ASSERT_EQ(fromB.size(), static_cast<std::size_t>(kPerThread));
  // Order is checked per poster only; how the two sequences interleave is left open.
  for (int i = 0; i < kPerThread; ++i) {
    ASSERT_EQ(fromA[i], i);
    ASSERT_EQ(fromB[i], i);
  }
}

TEST(MainThreadQueueTest, TaskPostedDuringDrainWaitsForTheNextDrain) {
  MainThreadQueue queue;
  std::vector<std::string> log;
  // The inner task is posted while Drain is running, so it is not in the batch of 2 and stays
  // pending for the next call.
  queue.Post([&] {
    log.push_back("first");
    queue.Post([&] { log.push_back("posted by first"); });
  });
  queue.Post([&] { log.push_back("second"); });

  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_THAT(log, ElementsAre("first", "second"));
  EXPECT_EQ(queue.Pending(), 1u);

  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_THAT(log, ElementsAre("first", "second", "posted by first"));
}

TEST(MainThreadQueueTest, AThrowingTaskIsLoggedAndTheRestStillRun) {
  Console::SetQuiet(true);
  Console::Capture captured;
  MainThreadQueue queue;
  bool after = false;
  queue.Post([] { throw std::runtime_error("remote config parse"); });
  queue.Post([&] { after = true; });

  // The task that throws counts as run, and its exception does not leave Drain.
  EXPECT_EQ(queue.Drain(), 2u);
  Console::SetQuiet(false);

  EXPECT_TRUE(after);
  EXPECT_EQ(captured.Count(Console::Kind::Error), 1u);
  EXPECT_TRUE(captured.Contains("remote config parse"));
}

TEST(MainThreadQueueTest, EmptyTasksAreIgnoredAndUndrainedTasksAreDropped) {
  auto ran = std::make_shared<bool>(false);
  {
    MainThreadQueue queue;
    queue.Post(nullptr);
    EXPECT_EQ(queue.Pending(), 0u);
    // The task holds its own copy of the pointer, so a use count of 1 after the block shows that
    // the queue released it without running it.
    queue.Post([ran] { *ran = true; });
  }
  EXPECT_FALSE(*ran);
  EXPECT_EQ(ran.use_count(), 1) << "the dropped task is destroyed with the queue";
}

}  // namespace
}  // namespace engine
