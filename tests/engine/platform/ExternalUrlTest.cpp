/*
 * Checks which addresses may be handed to the system and what is logged when that does not work.
 * The fixture replaces the real opener with a lambda that records the URL, so no browser starts. A
 * refused address must never reach that opener, whereas an opener failure happens after the URL
 * was passed on; both end in false and one error line.
 */
#include "engine/platform/ExternalUrl.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records what would have been opened; fails on demand.
class ExternalUrlTest : public ::testing::Test {
 protected:
  ExternalUrlTest() {
    // The lambda holds a pointer to this fixture, so the destructor has to take it out again
    // before the members it writes to are gone.
    ExternalUrl::SetOpener([this](const std::string& url, std::string& error) {
      // Recorded before the failure check, so a failed attempt still shows up in the list.
      opened.push_back(url);
      if (!fail) return true;
      error = "no browser";
      return false;
    });
  }
  ~ExternalUrlTest() override { ExternalUrl::SetOpener(nullptr); }

  std::vector<std::string> opened;
  bool fail = false;
};

struct UrlCase {
  const char* url;
  bool opens;
};

class UrlSchemeTest : public ExternalUrlTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(UrlSchemeTest, OnlyWebAddressesAreOpened) {
  const UrlCase& c = GetParam();
  Console::Capture capture;
  EXPECT_EQ(ExternalUrl::Open(c.url), c.opens);
  EXPECT_EQ(ExternalUrl::IsWebAddress(c.url), c.opens);
  if (c.opens) {
    EXPECT_THAT(opened, ElementsAre(c.url));
    EXPECT_EQ(capture.Count(), 0u);
  } else {
    EXPECT_THAT(opened, IsEmpty());
    // An ASSERT, because Lines()[0] below needs a line to exist.
    ASSERT_EQ(capture.Count(Console::Kind::Error), 1u);
    EXPECT_EQ(capture.Count(), 1u);
    // Matters for the case whose URL contains a newline: the message must still be a single log
    // line.
    EXPECT_EQ(capture.Lines()[0].text.find('\n'), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, UrlSchemeTest,
    ::testing::Values(UrlCase{"https://play.google.com/store/apps/details?id=a.b&c=1", true},
                      UrlCase{"http://example.com", true}, UrlCase{"HTTPS://EXAMPLE.COM/", true},
                      UrlCase{"https://host?campaign=#game_name#", true}, UrlCase{"", false},
                      UrlCase{"https://", false}, UrlCase{"https:///path", false},
                      UrlCase{"http:/example.com", false}, UrlCase{"ftp://example.com", false},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"market://details?id=a.b", false}, UrlCase{"example.com", false},
                      UrlCase{" https://example.com", false},
                      UrlCase{"https://exa mple.com", false},
                      UrlCase{"https://example.com\n--flag", false}));

TEST_F(ExternalUrlTest, SystemFailureIsOneErrorLineAndFalse) {
  fail = true;
  Console::Capture capture;
  EXPECT_FALSE(ExternalUrl::Open("https://example.com/rate"));
  EXPECT_THAT(opened, ElementsAre("https://example.com/rate"));
  ASSERT_EQ(capture.Count(), 1u);
  EXPECT_TRUE(capture.Contains(Console::Kind::Error, "https://example.com/rate"));
  EXPECT_TRUE(capture.Contains(Console::Kind::Error, "no browser"));
}

}  // namespace
}  // namespace engine
