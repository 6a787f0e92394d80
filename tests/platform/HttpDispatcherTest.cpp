/*
 * Checks that destroying a dispatcher cancels a request still under way and that its answer never
 * reaches the caller.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/MainThreadQueue.hpp"
#include "platform/http/HttpDispatcher.hpp"
#include "support/SilentHttpClient.hpp"

namespace {

TEST(HttpDispatcherTest, DestructionCancelsTheRequestsUnderWayAndDropsTheirAnswers) {
  auto host = std::make_shared<testing_support::SilentHttpClient>();
  bool answered = false;
  {
    platform::HttpDispatcher dispatcher(host, 2);
    platform::HttpRequest request;
    request.path = "/ping";
    dispatcher.Send(request, [&](const platform::HttpResponse&) { answered = true; });
    host->WaitForARequest();
  }
  EXPECT_TRUE(host->ReleasedByCancel());
  // Runs whatever the destruction may have left in the main-thread queue, so that a late answer
  // would show.
  engine::MainThreadQueue::Shared().Drain();
  EXPECT_FALSE(answered);
}

}  // namespace
