#include "presentation/SystemControlManager.hpp"

#include <cctype>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace {

struct DeviceCase {
  const char* device;
  int width;
  int height;
  float diagonalInches;  // the dpi is derived from it
  bool tablet;
  bool tall;
};

class DeviceClassTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceClassTest, SortsTheScreenIntoItsClass) {
  const DeviceCase& c = GetParam();
  const float dpi =
      std::hypot(static_cast<float>(c.width), static_cast<float>(c.height)) / c.diagonalInches;
  EXPECT_NEAR(SystemControlManager::DiagonalInches(c.width, c.height, dpi), c.diagonalInches,
              1e-3f);
  EXPECT_EQ(SystemControlManager::IsTablet(c.width, c.height, dpi), c.tablet);
  EXPECT_EQ(SystemControlManager::IsTallScreen(c.width, c.height), c.tall);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeviceClassTest,
    ::testing::Values(
        // A 9.7-inch 4:3 tablet, in both orientations.
        DeviceCase{"tablet", 2048, 1536, 9.7f, true, true},
        DeviceCase{"tablet portrait", 1536, 2048, 9.7f, true, true},
        // Whole-number side ratio 2 (2340 / 1080): never a tablet, however large; h/w 2.17.
        DeviceCase{"tall phone", 1080, 2340, 6.7f, false, true},
        // h/w 1.779: the classic 16:9 phone.
        DeviceCase{"classic phone", 750, 1334, 4.7f, false, false},
        DeviceCase{"classic phone hd", 1080, 1920, 5.5f, false, false},
        // A 16:9 screen above 6.5 inches has side ratio 1: a tablet.
        DeviceCase{"large 16:9", 1080, 1920, 6.9f, true, false},
        DeviceCase{"small 16:9", 1080, 1920, 6.4f, false, false},
        // The bounds of the classic class belong to the tall class.
        DeviceCase{"ratio 1.7", 1000, 1700, 5.0f, false, true},
        DeviceCase{"ratio 1.8", 1000, 1800, 5.0f, false, true},
        DeviceCase{"ratio 1.75", 1000, 1750, 5.0f, false, false}),
    [](const auto& info) {
      std::string name = info.param.device;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

}  // namespace
