/*
 * Checks that an entity tag depends on the exact bytes of a body, and that a tag is found in an
 * If-None-Match header value.
 */
#include "server/EntityTag.hpp"

#include <gtest/gtest.h>

namespace services {
namespace {

TEST(EntityTag, FollowsTheBody) {
  const std::string tag = MakeEntityTag(R"({"a":"1"})");
  EXPECT_EQ(tag, MakeEntityTag(R"({"a":"1"})"));
  EXPECT_NE(tag, MakeEntityTag(R"({"a":"2"})"));
  // One trailing space changes the tag, though the JSON means the same.
  EXPECT_NE(tag, MakeEntityTag(R"({"a":"1"} )"));
  // The explicit length keeps the zero byte, which a plain C string would end at.
  EXPECT_NE(MakeEntityTag(""), MakeEntityTag(std::string_view("\0", 1)));
  // Sixteen characters between two quotes.
  ASSERT_EQ(tag.size(), 18u);
  EXPECT_EQ(tag.front(), '"');
  EXPECT_EQ(tag.back(), '"');
}

TEST(EntityTag, MatchesIfNoneMatchLists) {
  const std::string tag = MakeEntityTag("body");
  const std::string other = MakeEntityTag("other");
  struct Case {
    std::string header;
    bool matches;
  };
  const Case cases[] = {
      {tag, true},
      {"*", true},
      {"W/" + tag, true},
      {other + ", " + tag, true},
      {other + "," + tag + " ", true},
      {other, false},
      {"", false},
      {tag.substr(1, 16), false},  // unquoted
      {" , ", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IfNoneMatchMatches(c.header, tag), c.matches) << c.header;
  }
}

}  // namespace
}  // namespace services
