/*
 * Pins down the remote-config store: how each typed getter reads a stored text or falls back to
 * the caller's default, how pairs go to and from the cache file, and how developer overrides lie
 * on top of loaded values. Initialize, LoadCache and LoadFetched replace the loaded pairs as a
 * whole, while overrides are a separate layer that wins until ClearOverrides or ResetInstance. The
 * cache and override tests work in a temporary folder and count console lines, because refused
 * input has to be reported by a single error and not by an exception.
 */
#include "sdk/HalvRemoteConfig.hpp"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "engine/core/Console.hpp"
#include "engine/platform/FileStore.hpp"
#include "engine/platform/TempFolder.hpp"

namespace {

using Kind = engine::Console::Kind;
using namespace std::string_literals;  // "...\0"s keeps embedded NULs

constexpr const char* kKey = "k";

// A store holding the single pair kKey -> text.
HalvRemoteConfig StoreWith(const std::string& text) {
  HalvRemoteConfig config;
  config.Initialize(RemoteParameters{"NO_TAG", {{kKey, text}}});
  return config;
}

std::string Printable(const std::string& text) {
  std::string out;
  // Embedded NULs become visible in the trace of a failing case, where two different inputs could
  // otherwise look alike.
  for (const char c : text) out += c == '\0' ? std::string("\\0") : std::string(1, c);
  return "\"" + out + "\"";
}

// ---- Getters -----------------------------------------------------------------------------

// `expected` nullopt: the getter gives its default.
template <typename T>
struct GetterCase {
  // A std::string and not a C string, so that inputs with NULs inside or at the end keep their
  // full length.
  std::string text;
  std::optional<T> expected;
};

TEST(HalvRemoteConfigGetters, GetBoolReadsTrueAndFalseWords) {
  // Case does not matter, and white space, Unicode kinds included, and NULs are stripped from both
  // ends. What remains must be exactly true or false: 1, yes and tru give the default.
  const GetterCase<bool> cases[] = {
      {"TRUE", true},
      {"true", true},
      {"True", true},
      {"FaLsE", false},
      {"  true\t", true},
      {"\ntrue\r\n", true},
      {"\xC2\xA0true\xE3\x80\x80", true},  // no-break space, ideographic space
      {"true\0\0"s, true},
      {"\0false"s, false},
      {"1", std::nullopt},
      {"0", std::nullopt},
      {"yes", std::nullopt},
      {"tru", std::nullopt},
      {"t rue", std::nullopt},
      {"true!", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Printable(c.text));
    const HalvRemoteConfig config = StoreWith(c.text);
    if (c.expected) {
      // The default passed in is the opposite of the expected value, so a getter that fell back
      // would be caught.
      EXPECT_EQ(config.GetBool(kKey, !*c.expected), *c.expected);
    } else {
      // Both defaults are tried, since with just one of them a wrongly parsed word could give the
      // same result by chance.
      EXPECT_TRUE(config.GetBool(kKey, true));
      EXPECT_FALSE(config.GetBool(kKey, false));
    }
  }
}

TEST(HalvRemoteConfigGetters, GetIntReadsTheIntegerForm) {
  // No case expects this number, so a fallback cannot be mistaken for a parsed value.
  constexpr std::int32_t kDef = -777;
  // The form is ASCII white space, one optional leading sign, digits, white space, then NULs. The
  // NULs must come last: a space before them is fine, a space after them is refused. Leading zeros
  // do not count towards a size limit, and a value one beyond either end of the range gives the
  // default instead of wrapping. Some literals are split in two because a hex escape would swallow
  // the digits that follow it.
  const GetterCase<std::int32_t> cases[] = {
      {" 42 ", 42},
      {"42", 42},
      {"\t\n42\r\v\f", 42},
      {"+42", 42},
      {"-42", -42},
      {"007", 7},
      {"-0", 0},
      {"42\0"s, 42},
      {"42 \0\0"s, 42},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"00000000000000000000042", 42},
      {"42.0", std::nullopt},
      {"42.", std::nullopt},
      {"4e1", std::nullopt},
      {"1,000", std::nullopt},
      {"- 42", std::nullopt},
      {"+-42", std::nullopt},
      {"4 2", std::nullopt},
      {"42-", std::nullopt},
      {"(42)", std::nullopt},
      {"\xC2\xA4"
       "42",
       std::nullopt},
      {"0x1A", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"42\0 "s, std::nullopt},
      {"\xC2\xA0"
       "42",
       std::nullopt},  // only ASCII white space around numbers
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {"abc", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Printable(c.text));
    EXPECT_EQ(StoreWith(c.text).GetInt(kKey, kDef), c.expected.value_or(kDef));
  }
}

TEST(HalvRemoteConfigGetters, GetLongReadsTheIntegerFormIn64Bits) {
  constexpr std::int64_t kDef = -777;
  // 2147483648, which GetInt refuses, fits here. The limits move to the ends of the 64-bit range,
  // and one step beyond them again gives the default.
  const GetterCase<std::int64_t> cases[] = {
      {" 42 ", 42},
      {"2147483648", 2147483648LL},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"42.0", std::nullopt},
      {"1e3", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Printable(c.text));
    EXPECT_EQ(StoreWith(c.text).GetLong(kKey, kDef), c.expected.value_or(kDef));
  }
}

TEST(HalvRemoteConfigGetters, GetFloatReadsEveryNumberStyleOfTheInvariantCulture) {
  constexpr float kDef = -777.0f;
  const float inf = std::numeric_limits<float>::infinity();
  // Commas are skipped once a digit has come and before the decimal point, wherever they stand:
  // "0,8" is 08, so 8, and "1,,2" is 12, but ",5" and "1.5,0" are refused. The sign may lead,
  // trail or be a pair of parentheses, but just one of these may occur. An exponent needs whole
  // digits. Values too large become infinity and values too small become 0, while text that does
  // not fit the form gives the default.
  const GetterCase<float> cases[] = {
      {"0,8", 8.0f},  // "," is the thousands separator
      {"0.8", 0.8f},
      {"abc", std::nullopt},
      {".", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"e5", std::nullopt},
      {" 1.5 ", 1.5f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"+2", 2.0f},
      {"-2", -2.0f},
      {"2-", -2.0f},  // trailing sign
      {"2 - ", -2.0f},
      {"-2-", std::nullopt},
      {"(3)", -3.0f},
      {" ( 3 ) ", std::nullopt},  // no white space right after "("
      {"(3", std::nullopt},
      {"3)", std::nullopt},
      {"1,000.5", 1000.5f},
      {"1,,2", 12.0f},
      {"1,", 1.0f},
      {",5", std::nullopt},
      {"1.5,0", std::nullopt},
      {"1 000", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e3", 1000.0f},
      {"1E-2", 0.01f},
      {"2.5e+1", 25.0f},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1e1.5", std::nullopt},
      {"\xC2\xA4"
       "5",
       5.0f},  // the invariant currency symbol
      {"5\xC2\xA4", 5.0f},
      {"-\xC2\xA4 5", -5.0f},  // white space after the sign once a currency symbol came
      {"\xC2\xA4-5", -5.0f},
      {"\xC2\xA4"
       "5\xC2\xA4",
       std::nullopt},
      {"$5", std::nullopt},
      {"- 5", std::nullopt},
      {"--5", std::nullopt},
      {"+-5", std::nullopt},
      {"0x10", std::nullopt},
      {"5\0"s, 5.0f},
      {"Infinity", inf},
      {" -infinity ", -inf},
      {"+INFINITY", inf},
      {"\xC2\xA0"
       "Infinity\xC2\xA0",
       inf},  // the words are trimmed of Unicode white space
      {"Inf", std::nullopt},
      {"1e39", inf},  // beyond the float range
      {"1e-50", 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Printable(c.text));
    EXPECT_EQ(StoreWith(c.text).GetFloat(kKey, kDef), c.expected.value_or(kDef));
  }
  // NaN never equals itself and -0 compares equal to 0, so the table's EXPECT_EQ could not check
  // either of them.
  EXPECT_TRUE(std::isnan(StoreWith("NaN").GetFloat(kKey, kDef)));
  EXPECT_TRUE(std::signbit(StoreWith("-0").GetFloat(kKey, kDef)));
}

TEST(HalvRemoteConfigGetters, GetDoubleReadsLikeGetFloatIn64Bits) {
  constexpr double kDef = -777.0;
  // The same forms hold as for floats: "2,5" is 25 and "(1.5e2)" is -150. 1e39 stays finite here,
  // though GetFloat turns it into infinity; the double range ends between 1.79e308 and 1e309.
  const GetterCase<double> cases[] = {
      {"0.1", 0.1},
      {"2,5", 25.0},
      {"(1.5e2)", -150.0},
      {"1e39", 1e39},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"1e309", std::numeric_limits<double>::infinity()},
      {"1e-400", 0.0},
      {"42.0", 42.0},
      {"x", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Printable(c.text));
    EXPECT_EQ(StoreWith(c.text).GetDouble(kKey, kDef), c.expected.value_or(kDef));
  }
}

TEST(HalvRemoteConfigGetters, AbsentOrNullValuesGiveTheDefault) {
  HalvRemoteConfig config;
  // A key stored with a null value behaves like a missing key in every getter. Get returns a
  // present text untouched, with its outer spaces, although the number and bool getters strip
  // them.
  config.Initialize(RemoteParameters{"NO_TAG", {{"null", std::nullopt}, {"set", "  as is "}}});
  for (const char* key : {"missing", "null"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(config.Get(key, "def"), "def");
    EXPECT_TRUE(config.GetBool(key, true));
    EXPECT_EQ(config.GetInt(key, 5), 5);
    EXPECT_EQ(config.GetLong(key, 6), 6);
    EXPECT_EQ(config.GetFloat(key, 7.5f), 7.5f);
    EXPECT_EQ(config.GetDouble(key, 8.5), 8.5);
  }
  EXPECT_EQ(config.Get("set", "def"), "  as is ");
}

TEST(HalvRemoteConfigGetters, InitializeReplacesTheWholeStoreAndLaterDuplicatesWin) {
  HalvRemoteConfig config;
  config.Initialize(RemoteParameters{"NO_TAG", {{"old", "1"}, {"kept", "1"}}});
  // Nothing of the first call remains, so old is gone, and of the two entries for kept the later
  // one counts: 3, not 2.
  config.Initialize(RemoteParameters{"NO_TAG", {{"kept", "2"}, {"new", "a"}, {"kept", "3"}}});
  EXPECT_EQ(config.Get("old", "gone"), "gone");
  EXPECT_EQ(config.GetInt("kept", 0), 3);
  EXPECT_EQ(config.Get("new", ""), "a");
}

// ---- Cache file ----------------------------------------------------------------------------

class HalvRemoteConfigCache : public ::testing::Test {
 protected:
  void SetUp() override { engine::Console::SetQuiet(true); }

  std::string CacheText() const {
    // A missing file gives a text that no cache can hold, so a failed write shows up in
    // comparisons instead of looking like an empty file.
    return files_.ReadAllText(HalvRemoteConfig::REMOTE_CONFIG_FILE).value_or("<missing>");
  }

  TempFolder folder_;
  // Members are initialised in the order of their declaration, so folder_ has to stand before this
  // line, which reads its path.
  engine::FileStore files_{folder_.path()};
  engine::Console::Capture console_;
};

TEST_F(HalvRemoteConfigCache, RoundTripKeepsEveryPairAndItsOrder) {
  // These pairs cover what a text format can lose: quotes, line breaks, non-ASCII text, an empty
  // string next to a null, and a repeated key. The file keeps both entries of the repeated key,
  // and a lookup after loading gives the last one, 95.
  const RemoteParameters fetched{"NO_TAG",
                                 {{"interstitial_time", "90"},
                                  {"quote \"and\" backslash \\", "line\nbreak\ttab"},
                                  {"unicode", "caf\xC3\xA9 \xE2\x82\xAC"},
                                  {"empty", ""},
                                  {"null", std::nullopt},
                                  {"interstitial_time", "95"}}};
  ASSERT_TRUE(HalvRemoteConfig::SaveCache(fetched, files_));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder_.path() / "REMOTE_CONFIG_DATA"));

  // Pretty-printed JSON: one member per line, record members in order.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(CacheText());
  EXPECT_NE(CacheText().find("\n    \"tag\": \"NO_TAG\",\n"), std::string::npos) << CacheText();
  // ordered_json keeps the order of the file. The default json type sorts its keys and would put
  // remoteParams before tag, whatever the file says.
  EXPECT_EQ(json.begin().key(), "tag");
  ASSERT_EQ(json["remoteParams"].size(), fetched.remoteParams.size());
  EXPECT_EQ(json["remoteParams"][1]["key"], "quote \"and\" backslash \\");
  EXPECT_TRUE(json["remoteParams"][4]["value"].is_null());

  HalvRemoteConfig loaded;
  EXPECT_TRUE(loaded.LoadCache(files_));
  EXPECT_EQ(loaded.GetInt("interstitial_time", 0), 95);
  EXPECT_EQ(loaded.Get("quote \"and\" backslash \\", ""), "line\nbreak\ttab");
  EXPECT_EQ(loaded.Get("unicode", ""), "caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(loaded.Get("empty", "def"), "");
  EXPECT_EQ(loaded.Get("null", "def"), "def");
  EXPECT_EQ(console_.Count(), 0u);
}

TEST_F(HalvRemoteConfigCache, ReadersAcceptAnyWhiteSpaceAndMissingMembers) {
  const struct {
    const char* text;
    const char* expectedA;
  } cases[] = {
      {R"({"tag":"X","remoteParams":[{"key":"a","value":"1"}]})", "1"},
      {"\n\t{ \"remoteParams\" :\r\n [ { \"value\" : \"2\" , \"key\" : \"a\" } ] }\n", "2"},
      {R"({"remoteParams":[{"key":"a"}]})", "def"},  // no value: null
      {R"({"tag":"NO_TAG"})", "def"},                // no list: empty store
      {R"({"remoteParams":null})", "def"},
      {R"({})", "def"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(files_.WriteAllText(HalvRemoteConfig::REMOTE_CONFIG_FILE, c.text));
    HalvRemoteConfig config;
    // The old value makes the empty results meaningful: "def" can come out only if the load
    // replaced the store, even where the file holds no list at all.
    config.Initialize(RemoteParameters{"NO_TAG", {{"a", "old"}}});
    EXPECT_TRUE(config.LoadCache(files_));
    EXPECT_EQ(config.Get("a", "def"), c.expectedA);
    EXPECT_EQ(console_.Count(), 0u);
  }
}

TEST_F(HalvRemoteConfigCache, MissingFileIsNotReadAndLeavesTheStore) {
  HalvRemoteConfig config;
  config.Initialize(RemoteParameters{"NO_TAG", {{"a", "1"}}});
  // False means that there is no cache file. That is no error, so nothing is logged.
  EXPECT_FALSE(config.LoadCache(files_));
  EXPECT_EQ(config.Get("a", ""), "1");
  EXPECT_EQ(console_.Count(), 0u);
}

TEST_F(HalvRemoteConfigCache, BadFileIsLoggedOnceAndLeavesTheStoreUnchanged) {
  // 20,000 nested brackets test that the reader refuses deep input without running out of stack.
  // The oversized text is valid JSON and has to fail by its length alone.
  const std::string deep =
      R"({"remoteParams":)" + std::string(20'000, '[') + std::string(20'000, ']') + "}";
  const std::string oversized = R"({"remoteParams":[{"key":"a","value":")" +
                                std::string(HalvRemoteConfig::kMaxCacheBytes, 'x') + "\"}]}";
  const std::vector<std::string> cases = {
      "",
      "not json",
      "{\"tag\":\"NO_TAG\",\"remoteParams\":[",
      "[1, 2]",
      "null",
      "\"text\"",
      R"({"tag":5})",
      R"({"remoteParams":5})",
      R"({"remoteParams":["a"]})",
      R"({"remoteParams":[{"key":1,"value":"x"}]})",
      R"({"remoteParams":[{"key":"a","value":2}]})",
      "{\"remoteParams\":[{\"key\":\"a\",\"value\":\"\xFF\"}]}",  // not UTF-8
      deep,
      oversized,
  };
  for (const std::string& text : cases) {
    // The trace is cut short because some of these texts are tens of thousands of characters long
    // or more.
    SCOPED_TRACE(text.substr(0, 40));
    // The capture spans the whole test, so it is emptied for each case to make the count of one
    // error apply to this text alone.
    console_.Clear();
    ASSERT_TRUE(files_.WriteAllText(HalvRemoteConfig::REMOTE_CONFIG_FILE, text));
    HalvRemoteConfig config;
    config.Initialize(RemoteParameters{"NO_TAG", {{"a", "kept"}}});
    EXPECT_TRUE(config.LoadCache(files_));  // the file exists: a returning user
    EXPECT_EQ(config.Get("a", "def"), "kept");
    EXPECT_EQ(console_.Count(Kind::Error), 1u);
    EXPECT_EQ(console_.Count(), 1u);
  }
}

TEST_F(HalvRemoteConfigCache, EntryWithoutKeyEndsTheLoadWithThePairsBeforeIt) {
  // The second of three entries has a null key. A member of the wrong type is refused before the
  // store is touched, but a null key stops the load only while the pairs are being filled in: a is
  // there, c is not.
  ASSERT_TRUE(files_.WriteAllText(
      HalvRemoteConfig::REMOTE_CONFIG_FILE,
      R"({"remoteParams":[{"key":"a","value":"1"},{"key":null,"value":"2"},{"key":"c","value":"3"}]})"));
  HalvRemoteConfig config;
  config.Initialize(RemoteParameters{"NO_TAG", {{"old", "x"}}});
  config.LoadCache(files_);
  EXPECT_EQ(config.Get("a", "def"), "1");
  EXPECT_EQ(config.Get("c", "def"), "def");
  EXPECT_EQ(config.Get("old", "def"), "def");  // the store was replaced before the error
  EXPECT_EQ(console_.Count(Kind::Error), 1u);
}

TEST_F(HalvRemoteConfigCache, FetchReplacesStoreAndCacheButAnEmptyFetchKeepsTheFile) {
  HalvRemoteConfig config;
  config.LoadFetched(RemoteParameters{"NO_TAG", {{"a", "1"}, {"b", "2"}}}, files_);
  // A fetch replaces and does not merge, in memory and in the file alike: a, known from the first
  // fetch, is gone after the second.
  config.LoadFetched(RemoteParameters{"NO_TAG", {{"b", "3"}}}, files_);
  EXPECT_EQ(config.Get("a", "def"), "def");  // cached before, absent from the newer fetch
  EXPECT_EQ(config.Get("b", "def"), "3");
  const std::string cached = CacheText();

  // An empty fetch still clears the values of this run but does not overwrite the file. The next
  // run therefore starts from the last fetch that held something, with b at 3.
  config.LoadFetched(RemoteParameters{}, files_);
  EXPECT_EQ(config.Get("b", "def"), "def");
  EXPECT_EQ(CacheText(), cached);

  HalvRemoteConfig nextRun;
  EXPECT_TRUE(nextRun.LoadCache(files_));
  EXPECT_EQ(nextRun.Get("a", "def"), "def");
  EXPECT_EQ(nextRun.Get("b", "def"), "3");
  EXPECT_EQ(console_.Count(), 0u);
}

TEST_F(HalvRemoteConfigCache, TextThatIsNotUtf8IsNotWritten) {
  HalvRemoteConfig config;
  // JSON text has to be UTF-8, so this value cannot go into the cache. The failed write costs one
  // error and creates no file, and the fetched value still serves this run.
  config.LoadFetched(RemoteParameters{"NO_TAG", {{"a", "\xFF\xFE"}}}, files_);
  EXPECT_EQ(config.Get("a", "def"), "\xFF\xFE");  // kept in memory for the run
  EXPECT_FALSE(files_.Exists(HalvRemoteConfig::REMOTE_CONFIG_FILE));
  EXPECT_EQ(console_.Count(Kind::Error), 1u);
}

// ---- Developer overrides -------------------------------------------------------------------

class HalvRemoteConfigOverrides : public HalvRemoteConfigCache {};

TEST_F(HalvRemoteConfigOverrides, JsonValuesBecomeTextsThatWinOverLoadedValues) {
  HalvRemoteConfig config;
  config.Initialize(
      RemoteParameters{"NO_TAG", {{"interstitial_time", "120"}, {"gone", "x"}, {"other", "kept"}}});
  // Numbers and booleans are stored as text and read by the same getters as loaded values, so 60
  // passes through GetInt and true can also be read as a word. A null is an override too: it hides
  // the loaded value of gone, and the caller's default comes out.
  ASSERT_TRUE(config.LoadOverridesFromJson(R"({
      "interstitial_time": 60,
      "cannon_speed": 12.5,
      "is_movement_v2": true,
      "app_open_token": "abc",
      "level_settings_funnel": "10/1.5/3/3",
      "big": 1e3,
      "gone": null
  })"));
  EXPECT_EQ(config.GetInt("interstitial_time", 0), 60);
  EXPECT_EQ(config.GetFloat("cannon_speed", 0.0f), 12.5f);
  EXPECT_TRUE(config.GetBool("is_movement_v2", false));
  EXPECT_EQ(config.Get("is_movement_v2", ""), "true");
  EXPECT_EQ(config.Get("app_open_token", ""), "abc");
  EXPECT_EQ(config.Get("level_settings_funnel", ""), "10/1.5/3/3");
  EXPECT_EQ(config.GetFloat("big", 0.0f), 1000.0f);
  EXPECT_EQ(config.Get("gone", "def"), "def");
  EXPECT_EQ(config.Get("other", ""), "kept");

  // A later load (a fetch at boot) does not undo them.
  config.Initialize(RemoteParameters{"NO_TAG", {{"interstitial_time", "30"}}});
  // The override hides the newly loaded 30 without replacing it. That is why 30, and not the
  // earlier 120, appears once the overrides are cleared.
  EXPECT_EQ(config.GetInt("interstitial_time", 0), 60);
  EXPECT_EQ(config.Get("other", "def"), "def");

  config.ClearOverrides();
  EXPECT_EQ(config.GetInt("interstitial_time", 0), 30);
}

// Not a flat object of scalars: nesting is refused at its first bracket, so a value nested
// 20,000 deep (which overflowed the stack when turned into text) costs nothing.
TEST_F(HalvRemoteConfigOverrides, MalformedJsonLogsOneLineAndChangesNothing) {
  const std::string deep = std::string(20'000, '[') + std::string(20'000, ']');
  const std::string deepObject =
      "{\"a\": " + std::string(20'000, '[') + std::string(20'000, ']') + "}";
  std::string deepObjects;
  // Nested objects are built as well as nested arrays, since each kind opens with a different
  // bracket.
  for (int i = 0; i < 20'000; ++i) deepObjects += "{\"k\":";
  deepObjects += "1" + std::string(20'000, '}');
  const std::string oversized =
      "{\"a\": \"" + std::string(HalvRemoteConfig::kMaxOverridesBytes, 'x') + "\"}";
  // One unfit part refuses the whole text: an object followed by a second one fails, and its "2"
  // for a is not applied.
  const std::vector<std::string> cases = {"",
                                          "{",
                                          "{\"a\": }",
                                          "[1, 2]",
                                          "\"text\"",
                                          "42",
                                          "null",
                                          "{\"a\": \"2\"} {}",
                                          "{\"a\": [1, \"a\"]}",
                                          "{\"a\": {\"b\": 1}}",
                                          deep,
                                          deepObject,
                                          deepObjects,
                                          oversized};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 30));
    HalvRemoteConfig config;
    // An override that was accepted earlier has to survive the refused load, so the old layer may
    // not be cleared until the new text has proved good.
    ASSERT_TRUE(config.LoadOverridesFromJson(R"({"a": "1"})"));
    console_.Clear();
    EXPECT_FALSE(config.LoadOverridesFromJson(text));
    EXPECT_EQ(config.Get("a", "def"), "1");
    EXPECT_EQ(console_.Count(Kind::Error), 1u);
    EXPECT_EQ(console_.Count(), 1u);
  }
}

TEST_F(HalvRemoteConfigOverrides, FileFormReadsAnyPath) {
  const auto path = folder_.path() / "dev-values.json";
  // The stream is a temporary that closes at the end of the statement, so the whole text is in the
  // file before the load opens it.
  std::ofstream(path) << R"({"offer_interval": "7"})";
  HalvRemoteConfig config;
  EXPECT_TRUE(config.LoadOverridesFromFile(path));
  EXPECT_EQ(config.GetInt("offer_interval", 3), 7);

  console_.Clear();
  // Unlike a missing cache file, a missing override file is an error, because its path was named
  // on purpose. The 7 from the first file stays in force.
  EXPECT_FALSE(config.LoadOverridesFromFile(folder_.path() / "missing.json"));
  EXPECT_EQ(console_.Count(Kind::Error), 1u);
  EXPECT_EQ(config.GetInt("offer_interval", 3), 7);
}

// What a path may name besides a file: a folder (its read threw), a FIFO (its open blocked),
// an endless device (its read ran out of memory), a file too large to be a list of values. Each
// is refused with one line, nothing thrown and nothing applied.
TEST_F(HalvRemoteConfigOverrides, FileFormRefusesWhatIsNoSmallRegularFile) {
  const auto fifo = folder_.path() / "values.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const auto big = folder_.path() / "big.json";
  std::ofstream(big) << "{\"a\": \"" << std::string(HalvRemoteConfig::kMaxOverridesBytes, 'x')
                     << "\"}";
  // Only the last of the four is a regular file, and it fails by its size. The check has to come
  // before the open or the read, as opening a FIFO that has no writer blocks and /dev/zero never
  // ends.
  for (const std::filesystem::path& path :
       {folder_.path(), fifo, std::filesystem::path("/dev/zero"), big}) {
    SCOPED_TRACE(path.string());
    HalvRemoteConfig config;
    console_.Clear();
    EXPECT_FALSE(config.LoadOverridesFromFile(path));
    EXPECT_EQ(console_.Count(Kind::Error), 1u);
    EXPECT_EQ(console_.Count(), 1u);
    EXPECT_EQ(config.Get("a", "def"), "def");
  }
}

TEST(HalvRemoteConfigInstance, ResetEmptiesTheStoreOfTheRun) {
  HalvRemoteConfig& store = HalvRemoteConfig::Instance();
  store.Initialize(RemoteParameters{"NO_TAG", {{"a", "1"}}});
  engine::Console::SetQuiet(true);
  store.LoadOverridesFromJson(R"({"b": "2"})");
  EXPECT_EQ(&HalvRemoteConfig::Instance(), &store);
  // The object is emptied in place and not replaced, so the reference taken above stays valid.
  // Loaded values and overrides both go.
  HalvRemoteConfig::ResetInstance();
  EXPECT_EQ(store.Get("a", "def"), "def");
  EXPECT_EQ(store.Get("b", "def"), "def");
}

}  // namespace
