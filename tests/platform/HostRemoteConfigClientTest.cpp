/*
 * Checks how a remote config client parses a host's answer, fetches it, activates it and reports
 * failures. Fetch goes through an HttpDispatcher to a scripted host and the answer arrives on a
 * later frame, so the tests run two frames before they look at the result. Activate then makes the
 * fetched values the active ones, which a failed fetch must leave alone.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/http/HttpDispatcher.hpp"
#include "platform/remote/HostRemoteConfigClient.hpp"
#include "support/EngineFixture.hpp"
#include "support/ScriptedHttpClient.hpp"

namespace {

using platform::FetchStatus;
using platform::HostRemoteConfigClient;
using platform::RemoteValues;
using testing_support::ScriptedHttpClient;

TEST(HostRemoteConfigValuesTest, ReadsTheHostsObjectInItsOrder) {
  struct Case {
    const char* body;
    bool ok;
    RemoteValues values;
  };
  // Numbers and booleans become their JSON text, 120 as "120", and a null member is left out. An
  // empty object is a success without values, while an array or a body that is not JSON is
  // refused.
  const Case cases[] = {
      {R"({"b": "1", "a": "two"})", true, {{"b", "1"}, {"a", "two"}}},
      {R"({"n": 120, "t": true, "gone": null})", true, {{"n", "120"}, {"t", "true"}}},
      {"{}", true, {}},
      {"[1, 2]", false, {}},
      {"not json", false, {}},
  };
  for (const Case& c : cases) {
    RemoteValues values;
    EXPECT_EQ(HostRemoteConfigClient::ParseValues(c.body, values), c.ok) << c.body;
    // What the output holds after a refusal is left open, so callers should not read it then.
    if (c.ok) {
      EXPECT_EQ(values, c.values) << c.body;
    }
  }
}

class HostRemoteConfigClientTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    host_ = std::make_shared<ScriptedHttpClient>();
    http_ = std::make_unique<platform::HttpDispatcher>(host_);
  }
  void TearDown() override {
    // Clients keep the raw pointer to the dispatcher; as locals of the test body they are gone
    // before this runs.
    http_.reset();
    EngineFixture::TearDown();
  }
  // Fetches, lets the answer arrive, activates; the status of the fetch.
  FetchStatus FetchAndActivate(HostRemoteConfigClient& client) {
    bool done = false;
    client.Fetch([&done] { done = true; });
    Frames(2);
    EXPECT_TRUE(done);
    client.Activate({});
    return client.Info().lastFetchStatus;
  }

  std::shared_ptr<ScriptedHttpClient> host_;
  std::unique_ptr<platform::HttpDispatcher> http_;
};

TEST_F(HostRemoteConfigClientTest, AnUnchangedAnswerIs304AndKeepsTheValues) {
  int served = 0;
  int notModified = 0;
  // The first answer carries the tag "v1". The second request sends it back in If-None-Match and
  // gets a 304, which counts as a success: two requests served, one of them not modified, and the
  // value from the first still active.
  host_->On("/remote-config", [&](const platform::HttpRequest& request) {
    ++served;
    for (const auto& [name, value] : request.headers) {
      if (name == "If-None-Match" && value == "\"v1\"") {
        ++notModified;
        return ScriptedHttpClient::Status(304);
      }
    }
    auto response = ScriptedHttpClient::Json(R"({"k": "v"})");
    response.headers.emplace_back("ETag", "\"v1\"");
    return response;
  });
  HostRemoteConfigClient client(http_.get());
  ASSERT_EQ(FetchAndActivate(client), FetchStatus::Success);
  ASSERT_EQ(FetchAndActivate(client), FetchStatus::Success);
  EXPECT_EQ(served, 2);
  EXPECT_EQ(notModified, 1);
  EXPECT_EQ(client.ActiveValues(), (RemoteValues{{"k", "v"}}));
}

TEST_F(HostRemoteConfigClientTest, AFailedFetchLeavesTheActiveValues) {
  host_->On("/remote-config",
            [](const platform::HttpRequest&) { return ScriptedHttpClient::Json(R"({"k": "v"})"); });
  HostRemoteConfigClient client(http_.get());
  ASSERT_EQ(FetchAndActivate(client), FetchStatus::Success);
  // The first pass fails without reaching the host, the second reaches it and gets a 503. The
  // route is scripted anew for that, as it would otherwise answer with the good JSON again.
  for (const bool offline : {true, false}) {
    host_->SetOffline(offline);
    if (!offline) {
      host_->On("/remote-config",
                [](const platform::HttpRequest&) { return ScriptedHttpClient::Status(503); });
    }
    bool done = false;
    client.Fetch([&done] { done = true; });
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(client.Info().lastFetchStatus, FetchStatus::Failure) << offline;
    EXPECT_EQ(client.ActiveValues(), (RemoteValues{{"k", "v"}})) << offline;
  }
}

TEST_F(HostRemoteConfigClientTest, WithoutAServiceItIsNotConfiguredAndEveryFetchFails) {
  HostRemoteConfigClient client(nullptr);
  EXPECT_FALSE(client.IsConfigured());
  bool done = false;
  client.Fetch([&done] { done = true; });
  // Without a dispatcher the completion runs inside Fetch itself, so no frames are needed here.
  EXPECT_TRUE(done);
  EXPECT_EQ(client.Info().lastFetchStatus, FetchStatus::Failure);
}

}  // namespace
