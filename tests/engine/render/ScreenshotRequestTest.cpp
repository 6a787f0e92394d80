/*
 * Checks the parsing of a screenshot request written as seconds, a colon and a file name, with one
 * table of accepted texts and one of refused ones.
 */
#include "engine/render/ScreenshotRequest.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ScreenshotRequest, ParsesSecondsAndFile) {
  struct Case {
    const char* text;
    double seconds;
    const char* file;
  };
  // Only the first colon separates, so "10:C:/x.png" keeps the drive letter in the file name. The
  // upper limit itself is accepted.
  for (const Case c : {Case{"2.5:shots/menu.png", 2.5, "shots/menu.png"},
                       Case{"0:a.png", 0.0, "a.png"}, Case{"10:C:/x.png", 10.0, "C:/x.png"},
                       Case{"86400:late.png", ScreenshotRequest::kMaxSeconds, "late.png"}}) {
    const auto request = ScreenshotRequest::Parse(c.text);
    ASSERT_TRUE(request.has_value()) << c.text;
    EXPECT_DOUBLE_EQ(request->seconds, c.seconds);
    EXPECT_EQ(request->file, c.file);
  }
}

TEST(ScreenshotRequest, RefusesMalformedRequests) {
  // Number parsers commonly accept "inf" and "nan", so these need their own refusal.
  for (const char* text :
       {"", "2.5", "2.5:", ":a.png", "-1:a.png", "x:a.png", "2s:a.png", "inf:a.png", "nan:a.png",
        "1e300:f.png", "86400.5:f.png", "-0.5:f.png"}) {
    EXPECT_FALSE(ScreenshotRequest::Parse(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace engine
