#include "server/JsonNesting.hpp"

#include <gtest/gtest.h>

#include <string>

namespace services {
namespace {

TEST(JsonNesting, CountsBracketsOutsideStrings) {
  struct Case {
    std::string text;
    std::size_t limit;
    bool deeper;
  };
  const Case cases[] = {
      {"", 0, false},
      {"12", 0, false},
      {"{}", 0, true},
      {"{}", 1, false},
      {R"({"a": [1, {"b": []}]})", 4, false},
      {R"({"a": [1, {"b": []}]})", 3, true},
      {R"([[], [], [], []])", 2, false},  // siblings do not add up
      {R"({"a": "[[[[{{{{"})", 1, false},
      {R"({"a": "\"[[[["})", 1, false},        // an escaped quote does not end the string
      {R"({"a": "\\", "b": [[]]})", 2, true},  // an escaped backslash does
      {"]]]][[", 2, false},
      {std::string(33, '[') + std::string(33, ']'), 32, true},
      {std::string(32, '[') + std::string(32, ']'), 32, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NestsDeeperThan(c.text, c.limit), c.deeper) << c.text << " limit " << c.limit;
  }
}

}  // namespace
}  // namespace services
