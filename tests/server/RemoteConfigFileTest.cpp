/*
 * Writes small config files to a temporary folder and reads them back, checking both results of a
 * read: the ordered key and value pairs, and the compact JSON body. A file that cannot be taken
 * whole must give an error with both left empty.
 */
#include "server/RemoteConfigFile.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/TempFolder.hpp"

namespace services {
namespace {

using Values = std::vector<std::pair<std::string, std::optional<std::string>>>;

TEST(RemoteConfigFile, GivesTextValuesInTheFileOrder) {
  TempFolder folder;
  const auto file = folder.path() / "remote-config.json";
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // read.
  std::ofstream(file) << R"({ "zeta": "z", "alpha": 12, "mid": 0.50, "on": true,
                              "none": null, "text": "a \"quoted\" \u00e9" })";
  const auto document = ReadRemoteConfig(file);
  ASSERT_TRUE(document.ok()) << document.error;
  // Numbers and booleans become text, and 0.50 comes out as "0.5" because it is not copied digit
  // for digit. Null stays a key without a value.
  const Values expected = {{"zeta", "z"},          {"alpha", "12"},
                           {"mid", "0.5"},         {"on", "true"},
                           {"none", std::nullopt}, {"text", "a \"quoted\" \xc3\xa9"}};
  EXPECT_EQ(document.values, expected);
  EXPECT_EQ(document.body, R"({"zeta":"z","alpha":"12","mid":"0.5","on":"true","none":null,)"
                           "\"text\":\"a \\\"quoted\\\" \xc3\xa9\"}");
}

TEST(RemoteConfigFile, RefusesFilesItCannotServeWhole) {
  const char* contents[] = {
      "",
      "{",
      "not json",
      "[\"a\", \"b\"]",
      "\"text\"",
      R"({"a": "1", "b": {"c": "2"}})",
      R"({"a": ["1"]})",
  };
  // 400000 nested arrays, to show that such depth is refused with an error.
  const std::string deep = R"({"a": )" + std::string(400000, '[') + std::string(400000, ']') + "}";
  std::vector<std::string> texts(std::begin(contents), std::end(contents));
  texts.push_back(deep);
  for (const std::string& content : texts) {
    TempFolder folder;
    const auto file = folder.path() / "remote-config.json";
    std::ofstream(file) << content;
    const auto document = ReadRemoteConfig(file);
    EXPECT_FALSE(document.ok()) << content.substr(0, 40);
    EXPECT_TRUE(document.values.empty()) << content.substr(0, 40);
    EXPECT_TRUE(document.body.empty()) << content.substr(0, 40);
  }
  TempFolder folder;
  EXPECT_FALSE(ReadRemoteConfig(folder.path() / "remote-config.json").ok());
  // The path of a folder, not of a file, must fail too.
  EXPECT_FALSE(ReadRemoteConfig(folder.path()).ok());
}

}  // namespace
}  // namespace services
