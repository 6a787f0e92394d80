/*
 * Checks the parsing of device profile texts and the screen metrics derived from them. A text has
 * the form width x height, optionally followed by @ and the diagonal in inches; it parses to a
 * DeviceProfile or to nullopt. A profile carries no DPI, so DeviceMetrics works it out from the
 * pixel diagonal, and the tests turn it back into inches to compare. The metrics are static state,
 * which is why the fixture resets them around each test.
 */
#include "engine/platform/DeviceMetrics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace engine {
namespace {

struct ProfileCase {
  const char* text;
  std::optional<DeviceProfile> expected;
};

class DeviceProfileParseTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(DeviceProfileParseTest, Parses) {
  EXPECT_EQ(DeviceMetrics::ParseDeviceProfile(GetParam().text), GetParam().expected)
      << "\"" << GetParam().text << "\"";
}

// The accepted cases pin the limits: sides of 64 and 4096 pass while 63 and 4097 fail, and
// diagonals of 1 and 40 pass while 40.5 fails. The x may be upper case, and a text without @ gets
// 6 inches. A sign, a space or trailing text such as "6in" makes the whole text invalid.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceProfileParseTest,
    ::testing::Values(
        ProfileCase{"1080x1920@6", DeviceProfile{1080, 1920, 6.0f}},
        ProfileCase{"2048x1536@9.7", DeviceProfile{2048, 1536, 9.7f}},
        ProfileCase{"750X1334@4.7", DeviceProfile{750, 1334, 4.7f}},
        ProfileCase{"1080x2340@6.7", DeviceProfile{1080, 2340, 6.7f}},
        ProfileCase{"1080x1920", DeviceProfile{1080, 1920, 6.0f}}, ProfileCase{"", std::nullopt},
        ProfileCase{"1080", std::nullopt}, ProfileCase{"1080x", std::nullopt},
        ProfileCase{"x1920@6", std::nullopt}, ProfileCase{"1080x1920@", std::nullopt},
        ProfileCase{"1080x1920@0", std::nullopt}, ProfileCase{"1080x1920@-6", std::nullopt},
        ProfileCase{"1080x1920@nan", std::nullopt}, ProfileCase{"1080x1920@inf", std::nullopt},
        ProfileCase{"1080x1920@6in", std::nullopt}, ProfileCase{"0x1920@6", std::nullopt},
        ProfileCase{"-1080x1920@6", std::nullopt}, ProfileCase{"+1080x1920@6", std::nullopt},
        ProfileCase{"10a0x1920@6", std::nullopt}, ProfileCase{"1080x1920x3@6", std::nullopt},
        ProfileCase{" 1080x1920@6", std::nullopt}, ProfileCase{"1080*1920@6", std::nullopt},
        // Beyond real screens: the software renderer and the layout's int arithmetic overflow.
        ProfileCase{"30000x30000@6", std::nullopt}, ProfileCase{"2147483647x1@6", std::nullopt},
        ProfileCase{"4097x1920@6", std::nullopt}, ProfileCase{"1080x4097@6", std::nullopt},
        ProfileCase{"63x1920@6", std::nullopt}, ProfileCase{"1x1@6", std::nullopt},
        ProfileCase{"1080x1920@1e30", std::nullopt}, ProfileCase{"1080x1920@0.001", std::nullopt},
        ProfileCase{"1080x1920@40.5", std::nullopt},
        ProfileCase{"99999999999x1920@6", std::nullopt},
        ProfileCase{"4096x4096@40", DeviceProfile{4096, 4096, 40.0f}},
        ProfileCase{"64x64@1", DeviceProfile{64, 64, 1.0f}}));

class DeviceMetricsTest : public ::testing::Test {
 protected:
  // Resetting before as well as after means a test does not depend on what ran earlier in the
  // process.
  DeviceMetricsTest() { DeviceMetrics::Reset(); }
  ~DeviceMetricsTest() override { DeviceMetrics::Reset(); }
};

float Diagonal() {
  const float w = static_cast<float>(DeviceMetrics::Width()) / DeviceMetrics::Dpi();
  const float h = static_cast<float>(DeviceMetrics::Height()) / DeviceMetrics::Dpi();
  return std::sqrt(w * w + h * h);
}

TEST_F(DeviceMetricsTest, DefaultIsASixInchPhone) {
  EXPECT_EQ(DeviceMetrics::Width(), 1080);
  EXPECT_EQ(DeviceMetrics::Height(), 1920);
  // The pixel diagonal of 1080x1920 is about 2202.9, and divided by 6 inches that is 367.15.
  EXPECT_NEAR(DeviceMetrics::Dpi(), 367.15f, 0.01f);
  EXPECT_NEAR(Diagonal(), 6.0f, 1e-4f);
  EXPECT_EQ(DeviceMetrics::SafeArea(), (Rect{0, 0, 1080, 1920}));
}

TEST_F(DeviceMetricsTest, AProfileGivesTheDpiOfItsDiagonal) {
  DeviceMetrics::SetFromProfile({2048, 1536, 9.7f});
  EXPECT_EQ(DeviceMetrics::Width(), 2048);
  EXPECT_EQ(DeviceMetrics::Height(), 1536);
  EXPECT_NEAR(DeviceMetrics::Dpi(), 2560.0f / 9.7f, 0.01f);
  EXPECT_NEAR(Diagonal(), 9.7f, 1e-4f);
  EXPECT_EQ(DeviceMetrics::SafeArea(), (Rect{0, 0, 2048, 1536}));
}

TEST_F(DeviceMetricsTest, SetKeepsWhatItIsGiven) {
  // The safe area is smaller than the screen, so a Set that fell back to the full screen would
  // show.
  DeviceMetrics::Set(1170, 2532, 460.0f, Rect{0, 102, 1170, 2327});
  EXPECT_EQ(DeviceMetrics::Width(), 1170);
  EXPECT_EQ(DeviceMetrics::Height(), 2532);
  EXPECT_FLOAT_EQ(DeviceMetrics::Dpi(), 460.0f);
  EXPECT_EQ(DeviceMetrics::SafeArea(), (Rect{0, 102, 1170, 2327}));
  DeviceMetrics::Reset();
  EXPECT_EQ(DeviceMetrics::Height(), 1920);
}

}  // namespace
}  // namespace engine
