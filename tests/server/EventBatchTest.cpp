#include "server/EventBatch.hpp"

#include "server/JsonNesting.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace services {
namespace {

TEST(EventBatch, TakesEveryEventOfAWellFormedBatch) {
  const auto batch = ParseEventBatch(
      R"({"events": [{"name": "level_start", "level": 3, "params": {"b": 1, "a": null}},)"
      R"( {"name": "a1b2c3", "callback": {"x": "y"}}], "sentAt": 12})");
  ASSERT_TRUE(batch.ok()) << batch.error;
  ASSERT_EQ(batch.payloads.size(), 2u);
  // Stored compact, with the members in the order sent.
  EXPECT_EQ(batch.payloads[0], R"({"name":"level_start","level":3,"params":{"b":1,"a":null}})");
  EXPECT_EQ(batch.payloads[1], R"({"name":"a1b2c3","callback":{"x":"y"}})");
  EXPECT_TRUE(ParseEventBatch(R"({"events": []})").ok());
}

TEST(EventBatch, RefusesWholeBatchesOfTheWrongShape) {
  const char* bodies[] = {
      "",
      "not json",
      R"({"events": [{"name": "a"}])",  // cut short
      R"([{"name": "a"}])",
      R"({"event": [{"name": "a"}]})",
      R"({"events": {"name": "a"}})",
      R"({"events": [{"name": "a"}, 5]})",
      R"({"events": [{"name": "a"}, {"level": 1}]})",
      R"({"events": [{"name": ""}]})",
      R"({"events": [{"name": 7}]})",
      "{\"events\": [{\"name\": \"\xff\xfe\"}]}",  // not UTF-8
  };
  for (const char* body : bodies) {
    const auto batch = ParseEventBatch(body);
    EXPECT_FALSE(batch.ok()) << body;
    EXPECT_TRUE(batch.payloads.empty()) << body;
  }
}

TEST(EventBatch, RefusesEventsNestedTooDeepWithoutRecursingIntoThem) {
  auto nested = [](std::size_t depth) {
    return R"({"events": [{"name": "deep", "x": )" + std::string(depth, '[') +
           std::string(depth, ']') + "}]}";
  };
  // The batch, its list and the event take three levels.
  EXPECT_TRUE(ParseEventBatch(nested(kMaxJsonNesting - 3)).ok());
  EXPECT_FALSE(ParseEventBatch(nested(kMaxJsonNesting - 2)).ok());
  // Deep enough to overflow a stack if it were parsed and written back as a tree.
  EXPECT_FALSE(ParseEventBatch(nested(400000)).ok());
}

TEST(EventBatch, KnowsTheFourServices) {
  for (const auto service : kAnalyticsServices) {
    EXPECT_TRUE(IsAnalyticsService(service)) << service;
  }
  for (const char* service : {"", "Firebase", "facebook ", "crashlog", "../facebook"}) {
    EXPECT_FALSE(IsAnalyticsService(service)) << service;
  }
}

}  // namespace
}  // namespace services
