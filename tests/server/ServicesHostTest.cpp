// The services host over real HTTP on an ephemeral port of 127.0.0.1.
#include "server/ServicesHost.hpp"

#include <httplib.h>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/TempFolder.hpp"
#include "server/HttpDate.hpp"

namespace services {
namespace {

using std::chrono::system_clock;

// The keys are out of alphabetical order, so a parser that sorts them fails the order checks.
// middle_third is a number on purpose: it has to come back as the text "3.5".
constexpr const char* kConfig = R"({
  "zeta_first": "1",
  "alpha_second": "two",
  "middle_third": 3.5,
  "level_settings_funnel": "250/0.8/2/40-400/0.7/4/60"
})";

// Creates the missing parent folders first, because ofstream does not. Truncation keeps a shorter
// text from leaving the tail of the old one, and binary mode keeps the bytes exact. The temporary
// stream closes at the end of its statement, so the text has been handed to the file before the
// next request reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A second, independent connection to the host's database, as another process would open it.
class Database {
 public:
  // Read-only and without the create flag: a missing database fails the expectation instead of
  // appearing as a new, empty one.
  explicit Database(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK)
        << file;
  }
  // SQLite may hand out a handle even when the open failed, and closing null does nothing, so the
  // close needs no condition.
  ~Database() { sqlite3_close(db_); }
  // The raw handle has one owner; a copy would close it a second time.
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // (service, payload, received ms) of every row, in id order.
  struct Row {
    std::string service;
    std::string payload;
    std::int64_t receivedAtMs;
  };
  // Runs a new query per call, so it sees what is committed at that moment. A failed prepare is
  // recorded as a test failure, since the empty list alone would satisfy a test that expects no
  // rows.
  std::vector<Row> Rows() {
    std::vector<Row> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT service, payload, received_at_ms FROM events ORDER BY id",
                           -1, &statement, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db_);
      return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      // The column pointers hold only until the next step or the finalize, so the texts are copied
      // into the row at once.
      rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                      reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                      sqlite3_column_int64(statement, 2)});
    }
    sqlite3_finalize(statement);
    return rows;
  }
  std::string JournalMode() {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &statement, nullptr);
    std::string mode;
    if (sqlite3_step(statement) == SQLITE_ROW) {
      mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return mode;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Milliseconds since the epoch on the wall clock, to be compared directly with received_at_ms.
std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             system_clock::now().time_since_epoch())
      .count();
}

class ServicesHostTest : public ::testing::Test {
 protected:
  // The config is in place before the host starts, and writing it also creates the root folder.
  // When StartHost fails fatally here, GoogleTest skips the test body, so the tests can use host_
  // and client_ without checking them.
  void SetUp() override {
    Write(Root() / "remote-config.json", kConfig);
    StartHost();
  }

  // Also serves for a restart within a test. The old client goes first because it is tied to the
  // old base URL. The assignment destroys the previous host only after the new one is constructed,
  // so a test that restarts calls Stop beforehand.
  void StartHost() {
    client_.reset();
    host_ = std::make_unique<ServicesHost>(ServicesHostOptions{Root()});
    ASSERT_TRUE(host_->Start());
    client_ = MakeClient();
  }

  // Needs a started host, as the URL carries its port. With URL encoding off, paths go out as
  // written: "%2e%2e" reaches the host in that form and not as "%252e%252e".
  std::unique_ptr<httplib::Client> MakeClient() const {
    auto client = std::make_unique<httplib::Client>(host_->BaseUrl());
    client->set_url_encode(false);
    return client;
  }

  // One level below the temporary folder, which leaves room beside the root for files that must
  // stay out of reach.
  std::filesystem::path Root() const { return folder_.path() / "root"; }
  // Opens and closes its own connection per call, so no reader stays on the database between
  // requests.
  std::vector<Database::Row> Rows() {
    Database db(Root() / "collected-events.sqlite");
    return db.Rows();
  }

  // The service goes into the path unescaped, so a test can pass "facebook%2F.." or "adjust/extra"
  // to try the routing.
  httplib::Result Collect(const std::string& service, const std::string& body) {
    return client_->Post(("/collect/" + service).c_str(), body, "application/json");
  }

  // Members are destroyed in reverse order: the client, then the host, and the folder last, after
  // the host that keeps its database there.
  TempFolder folder_;
  std::unique_ptr<ServicesHost> host_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(ServicesHostTest, ServesOnTheLoopbackAddressItReports) {
  EXPECT_GT(host_->Port(), 0);
  EXPECT_EQ(host_->BaseUrl(), "http://127.0.0.1:" + std::to_string(host_->Port()));
  EXPECT_TRUE(host_->Start());  // already serving
  host_->Stop();
  EXPECT_EQ(host_->Port(), 0);
  EXPECT_EQ(host_->BaseUrl(), "");
  // A result is false only when no response came at all; an error status would still be true. This
  // proves that the port no longer answers.
  EXPECT_FALSE(client_->Get("/ping"));
  // A second Stop on a stopped host must do no harm.
  host_->Stop();
}

TEST_F(ServicesHostTest, PingAnswersAnEmpty204WithTheCurrentDate) {
  // HTTP dates carry whole seconds, so the lower bound is rounded down. A request at 10:00:00.900
  // is stamped 10:00:00, which would lie before an unrounded bound. The upper bound needs no
  // rounding.
  const auto before = std::chrono::floor<std::chrono::seconds>(system_clock::now());
  const auto res = client_->Get("/ping");
  const auto after = system_clock::now();
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 204);
  EXPECT_TRUE(res->body.empty());
  ASSERT_TRUE(res->has_header("Date"));
  const auto date = ParseHttpDate(res->get_header_value("Date"));
  ASSERT_TRUE(date.has_value()) << res->get_header_value("Date");
  EXPECT_GE(*date, before);
  EXPECT_LE(*date, after);
}

TEST_F(ServicesHostTest, EveryAnswerCarriesADateAndClosesItsConnection) {
  struct Case {
    const char* method;
    const char* path;
    int status;
  };
  // Both POST cases send the cut-off JSON "{". The known service gets as far as the body and
  // answers 400, while the unknown one is refused by its path with 404.
  const Case cases[] = {
      {"GET", "/", 200},
      {"GET", "/remote-config", 200},
      {"GET", "/no-such-page", 404},
      {"POST", "/collect/firebase", 400},
      {"POST", "/collect/elsewhere", 404},
      {"GET", "/CrossPromo/missing.json", 404},
  };
  for (const auto& c : cases) {
    const auto res = std::string(c.method) == "GET" ? client_->Get(c.path)
                                                    : client_->Post(c.path, "{", "text/plain");
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(res->status, c.status) << c.path;
    EXPECT_TRUE(ParseHttpDate(res->get_header_value("Date")).has_value()) << c.path;
    // No connection outlives its answer, so Stop never waits on an idle client.
    EXPECT_EQ(res->get_header_value("Connection"), "close") << c.path;
  }
}

TEST_F(ServicesHostTest, RemoteConfigKeepsTheFileOrderAndFollowsEdits) {
  auto res = client_->Get("/remote-config");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
  // ordered_json keeps the keys as they came in; the plain json type would sort them and hide a
  // lost order.
  auto values = nlohmann::ordered_json::parse(res->body);
  std::vector<std::string> keys;
  for (const auto& [key, value] : values.items()) {
    keys.push_back(key);
    EXPECT_TRUE(value.is_string()) << key;
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta_first", "alpha_second", "middle_third",
                                            "level_settings_funnel"}));
  EXPECT_EQ(values["middle_third"], "3.5");

  // The studio publishes: the next request sees the new file, in its new order.
  Write(Root() / "remote-config.json", R"({"b": "new", "a": "x"})");
  res = client_->Get("/remote-config");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // The answer is written anew from the parsed values, not copied from the file: the spaces after
  // the colons and the comma are gone.
  EXPECT_EQ(res->body, R"({"b":"new","a":"x"})");
}

TEST_F(ServicesHostTest, RemoteConfigAnswers304WhileTheTagStillMatches) {
  const auto first = client_->Get("/remote-config");
  ASSERT_TRUE(first);
  const std::string tag = first->get_header_value("ETag");
  ASSERT_FALSE(tag.empty());
  // Reading an unchanged file twice must give the same tag, or a client could never get a 304.
  EXPECT_EQ(client_->Get("/remote-config")->get_header_value("ETag"), tag);

  auto res = client_->Get("/remote-config", {{"If-None-Match", tag}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 304);
  EXPECT_TRUE(res->body.empty());
  EXPECT_EQ(res->get_header_value("ETag"), tag);

  res = client_->Get("/remote-config", {{"If-None-Match", "\"0000000000000000\""}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, first->body);

  // The tag has to follow the content: after the edit the old tag no longer matches, so the client
  // gets the new body with a new tag and does not stay on its cached copy.
  Write(Root() / "remote-config.json", R"({"zeta_first": "changed"})");
  res = client_->Get("/remote-config", {{"If-None-Match", tag}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, R"({"zeta_first":"changed"})");
  EXPECT_NE(res->get_header_value("ETag"), tag);
}

TEST_F(ServicesHostTest, RemoteConfigThatCannotBeServedAnswers503) {
  // In order: no file (null), an empty file, JSON cut off in the middle, valid JSON that is not an
  // object, and an object whose value is itself an object. The last two parse well, so being valid
  // JSON is not enough to be served.
  const char* contents[] = {nullptr, "", "{\"a\": ", "[1, 2]", R"({"a": {"b": "c"}})"};
  for (const char* content : contents) {
    if (content == nullptr) {
      std::filesystem::remove(Root() / "remote-config.json");
    } else {
      Write(Root() / "remote-config.json", content);
    }
    const auto res = client_->Get("/remote-config");
    ASSERT_TRUE(res) << (content ? content : "(missing)");
    EXPECT_EQ(res->status, 503) << (content ? content : "(missing)");
    // Parsing without exceptions turns a malformed body into a discarded value, which is no
    // object, so the check fails with the body shown instead of throwing.
    const auto body = nlohmann::json::parse(res->body, nullptr, false);
    EXPECT_TRUE(body.is_object() && body.contains("error")) << res->body;
    // An error answer must carry no tag that a client could later send back to have it confirmed.
    EXPECT_FALSE(res->has_header("ETag"));
  }
  // The host is still up and serves the file again once it is whole.
  Write(Root() / "remote-config.json", R"({"k": "v"})");
  EXPECT_EQ(client_->Get("/remote-config")->status, 200);
}

TEST_F(ServicesHostTest, CollectStoresTheBatchBeforeAnswering) {
  // Taken before the request, and its counterpart after the rows are read, so the stored receive
  // times must fall between the two.
  const std::int64_t before = NowMs();
  const auto res =
      Collect("firebase", R"({"events": [{"name": "level_start", "params": {"level": 1}},)"
                          R"( {"name": "level_complete", "params": {"level": 1}},)"
                          R"( {"name": "level_start", "params": {"level": 2}}]})");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  // Read at once from a connection of our own: the rows are committed when 200 arrives.
  const auto rows = Rows();
  const std::int64_t after = NowMs();
  EXPECT_EQ(nlohmann::json::parse(res->body), (nlohmann::json{{"stored", 3}}));
  ASSERT_EQ(rows.size(), 3u);
  // Payloads are stored one event per row in compact form, without the spaces of the request, and
  // keep the order of the batch.
  EXPECT_EQ(rows[0].payload, R"({"name":"level_start","params":{"level":1}})");
  EXPECT_EQ(rows[1].payload, R"({"name":"level_complete","params":{"level":1}})");
  EXPECT_EQ(rows[2].payload, R"({"name":"level_start","params":{"level":2}})");
  for (const auto& row : rows) {
    EXPECT_EQ(row.service, "firebase");
    EXPECT_GE(row.receivedAtMs, before);
    EXPECT_LE(row.receivedAtMs, after);
  }
  Database db(Root() / "collected-events.sqlite");
  EXPECT_EQ(db.JournalMode(), "wal");
}

TEST_F(ServicesHostTest, CollectTakesTheFourServicesAndNoOther) {
  for (const char* service : {"facebook", "firebase", "adjust", "gameanalytics"}) {
    const auto res =
        Collect(service, std::string(R"({"events": [{"name": ")") + service + R"(_event"}]})");
    ASSERT_TRUE(res) << service;
    EXPECT_EQ(res->status, 200) << service;
  }
  // These differ from a known service by letter case, by name, by an encoded slash, by an extra
  // path segment or by being a blank. Their body is a valid batch, so the 404 comes from the path
  // alone, and the count of four rows below shows that no stray was stored.
  for (const char* service : {"Firebase", "crashlog", "facebook%2F..", "adjust/extra", "%20"}) {
    const auto res = Collect(service, R"({"events": [{"name": "stray"}]})");
    ASSERT_TRUE(res) << service;
    EXPECT_EQ(res->status, 404) << service;
  }
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].service, "facebook");
  EXPECT_EQ(rows[1].service, "firebase");
  EXPECT_EQ(rows[2].service, "adjust");
  EXPECT_EQ(rows[3].service, "gameanalytics");
  EXPECT_EQ(rows[3].payload, R"({"name":"gameanalytics_event"})");
}

TEST_F(ServicesHostTest, RefusedBatchesStoreNothing) {
  const std::string prefix = R"({"events": [{"name": "padding", "pad": ")";
  const std::string suffix = R"("}]})";
  const std::size_t mebibyte = 1024 * 1024;
  // The padding brings the whole body, not just the text inside it, to the limit. The prefix has
  // 40 bytes and the suffix 4, so 1048576 - 44 = 1048532 letters make exactly 1 MiB, and one
  // letter more makes the body too large.
  const std::string largest =
      prefix + std::string(mebibyte - prefix.size() - suffix.size(), 'x') + suffix;
  ASSERT_EQ(largest.size(), mebibyte);
  const std::string tooLarge =
      prefix + std::string(mebibyte + 1 - prefix.size() - suffix.size(), 'x') + suffix;

  struct Case {
    std::string body;
    int status;
  };
  // Several bodies hold good events before the bad part, such as "a" and "b" before the 7: a batch
  // is stored whole or not at all. The last one is well-formed JSON of about 800,000 bytes, below
  // the size limit, so its 400 is owed to the 400,000 nested arrays, which must not exhaust the
  // stack either.
  const Case cases[] = {
      {tooLarge, 413},
      {"", 400},
      {"not json", 400},
      {R"({"events": [{"name": "a"}, {"name": "b"})", 400},
      {R"({"events": {"name": "a"}})", 400},
      {R"({"events": [{"name": "a"}, {"name": "b"}, 7]})", 400},
      {R"({"events": [{"name": "a"}, {"value": 1}]})", 400},
      {R"({"events": [{"name": "a"}, {"name": "deep", "x": )" + std::string(400000, '[') +
           std::string(400000, ']') + "}]}",
       400},
  };
  for (const auto& c : cases) {
    const auto res = Collect("adjust", c.body);
    // Only the first 60 characters go into the message, as some bodies are about a megabyte long.
    ASSERT_TRUE(res) << c.body.substr(0, 60);
    EXPECT_EQ(res->status, c.status) << c.body.substr(0, 60);
    EXPECT_TRUE(nlohmann::json::parse(res->body, nullptr, false).contains("error"))
        << c.body.substr(0, 60);
    EXPECT_EQ(Rows().size(), 0u) << c.body.substr(0, 60);
  }
  // Sent in chunks, without a length up front: refused all the same.
  std::size_t sent = 0;
  // A provider without a length makes httplib send the body in chunks, so the host cannot judge it
  // by a Content-Length and has to count as it reads.
  const auto chunked = client_->Post(
      "/collect/adjust",
      [&](std::size_t, httplib::DataSink& sink) {
        // The prefix goes first, then pieces of 64 KiB. After 32 of them 40 + 2097152 bytes are
        // out, which is above 2 MiB, so the suffix closes the JSON and the body ends. The text is
        // then valid, and its size is the only ground for refusal.
        const std::string piece = sent == 0 ? prefix : std::string(64 * 1024, 'x');
        sent += piece.size();
        sink.write(piece.data(), piece.size());
        if (sent > 2 * mebibyte) {
          sink.write(suffix.data(), suffix.size());
          sink.done();
        }
        return true;
      },
      "application/json");
  ASSERT_TRUE(chunked);
  EXPECT_EQ(chunked->status, 413);
  EXPECT_EQ(Rows().size(), 0u);

  // A batch of exactly 1 MiB is still taken.
  const auto res = Collect("adjust", largest);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(ServicesHostTest, ConcurrentSendersLoseNoBatch) {
  constexpr int kSenders = 4;
  constexpr int kBatches = 10;
  std::vector<std::thread> senders;
  std::atomic<int> accepted{0};
  for (int s = 0; s < kSenders; ++s) {
    // The sender's number is captured by value because the loop goes on changing it. The rest is
    // shared by reference and outlives the threads, which are joined below.
    senders.emplace_back([&, s] {
      // One client per thread, so that the requests really overlap instead of sharing a single
      // client.
      auto client = MakeClient();
      for (int b = 0; b < kBatches; ++b) {
        const std::string body = R"({"events": [{"name": "tick", "sender": )" + std::to_string(s) +
                                 R"(}, {"name": "tock", "batch": )" + std::to_string(b) + "}]}";
        const auto res = client->Post("/collect/facebook", body, "application/json");
        // A lost connection counts as not accepted, the same as a refusal.
        accepted += (res && res->status == 200) ? 1 : 0;
      }
    });
  }
  for (auto& sender : senders) {
    sender.join();
  }
  EXPECT_EQ(accepted.load(), kSenders * kBatches);
  const auto rows = Rows();
  // 4 senders with 10 batches of 2 events each make 80 rows. Stopping here on another count also
  // keeps rows[i + 1] below within bounds.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(2 * kSenders * kBatches));
  // Each batch's two events are stored together, in order.
  for (std::size_t i = 0; i < rows.size(); i += 2) {
    EXPECT_EQ(nlohmann::json::parse(rows[i].payload)["name"], "tick") << i;
    EXPECT_EQ(nlohmann::json::parse(rows[i + 1].payload)["name"], "tock") << i;
  }
}

TEST_F(ServicesHostTest, RestartKeepsTheStoredEvents) {
  ASSERT_EQ(Collect("gameanalytics", R"({"events": [{"name": "design:a"}, {"name": "design:b"}]})")
                ->status,
            200);
  // Ends the first host before the second opens the same database.
  host_->Stop();
  StartHost();
  ASSERT_EQ(Collect("gameanalytics", R"({"events": [{"name": "design:c"}]})")->status, 200);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].payload, R"({"name":"design:a"})");
  EXPECT_EQ(rows[2].payload, R"({"name":"design:c"})");
  const auto page = client_->Get("/");
  ASSERT_TRUE(page);
  // The count includes the two events stored before the restart, so the page takes it from the
  // database and not from what this host has received.
  EXPECT_NE(page->body.find("3 events"), std::string::npos);
}

TEST_F(ServicesHostTest, StatusPageShowsValuesCountsAndTheLatestEvents) {
  std::string batch = R"({"events": [)";
  // Ticks 0 to 24 and the script event after them make 26 events. The comma goes before each tick
  // but the first, which keeps the batch valid JSON.
  for (int i = 0; i < 25; ++i) {
    batch += std::string(i ? "," : "") + R"({"name": "tick", "seq": )" + std::to_string(i) + "}";
  }
  batch += R"(, {"name": "<script>alert(1)</script>"}]})";
  ASSERT_EQ(Collect("firebase", batch)->status, 200);
  ASSERT_EQ(Collect("adjust", R"({"events": [{"name": "tebnoq"}, {"name": "tebnoq"}]})")->status,
            200);

  const auto res = client_->Get("/");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Content-Type"), "text/html; charset=utf-8");
  const std::string& page = res->body;
  auto contains = [&page](const std::string& text) { return page.find(text) != std::string::npos; };
  // Remote values, in the file's order.
  EXPECT_TRUE(contains("alpha_second"));
  EXPECT_TRUE(contains("250/0.8/2/40-400/0.7/4/60"));
  EXPECT_LT(page.find("zeta_first"), page.find("alpha_second"));
  // Counts by name per service.
  EXPECT_TRUE(contains("<td>tick</td><td class=\"num\">25</td>"));
  EXPECT_TRUE(contains("<td>tebnoq</td><td class=\"num\">2</td>"));
  EXPECT_TRUE(contains("26 events"));
  EXPECT_TRUE(contains("No events received yet."));  // facebook, gameanalytics
  // The last 20 of firebase: the script event and ticks 24 down to 6.
  EXPECT_TRUE(contains("&quot;seq&quot;:24}"));
  EXPECT_TRUE(contains("&quot;seq&quot;:6}"));
  EXPECT_FALSE(contains("&quot;seq&quot;:5}"));
  // Text from events never becomes markup.
  EXPECT_FALSE(contains("<script>"));
  EXPECT_TRUE(contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
}

TEST_F(ServicesHostTest, StatusPageSaysWhenTheRemoteValuesCannotBeServed) {
  // The same broken file makes /remote-config answer 503, but the status page must stay up and
  // give the reason.
  Write(Root() / "remote-config.json", "{ broken");
  const auto res = client_->Get("/");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_NE(res->body.find("Not served: remote-config.json is not valid JSON"), std::string::npos);
}

TEST_F(ServicesHostTest, CrossPromoFilesAreServedWithByteRanges) {
  std::string video(300000, '\0');
  for (std::size_t i = 0; i < video.size(); ++i) {
    // The i * 7 part alone repeats after 256 bytes; i / 251 shifts it, so a slice from a wrong
    // offset shows. Byte 0 is 0, for example, while byte 256 is (1792 + 1) % 256 = 1.
    video[i] = static_cast<char>((i * 7 + i / 251) % 256);
  }
  Write(Root() / "CrossPromo" / "videos" / "clip.mp4", video);
  Write(Root() / "CrossPromo" / "CrossPromos.json", R"({"games": []})");
  const std::string size = std::to_string(video.size());

  auto res = client_->Get("/CrossPromo/CrossPromos.json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
  // Unlike the remote config, these files go out byte for byte, with the space after the colon
  // kept.
  EXPECT_EQ(res->body, R"({"games": []})");

  res = client_->Get("/CrossPromo/videos/clip.mp4");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Content-Type"), "video/mp4");
  EXPECT_EQ(res->body, video);

  struct Case {
    const char* range;
    std::size_t first;
    std::size_t last;
  };
  // Both ends are inclusive and the last byte is 299999. An open end runs up to it, "-500" means
  // the final 500 bytes and so starts at 300000 - 500 = 299500, and an end beyond the file is cut
  // back to the last byte.
  const Case cases[] = {
      {"bytes=0-99", 0, 99},
      {"bytes=1000-70000", 1000, 70000},
      {"bytes=299990-", 299990, 299999},
      {"bytes=-500", 299500, 299999},
      {"bytes=299000-999999", 299000, 299999},
  };
  for (const auto& c : cases) {
    res = client_->Get("/CrossPromo/videos/clip.mp4", {{"Range", c.range}});
    ASSERT_TRUE(res) << c.range;
    EXPECT_EQ(res->status, 206) << c.range;
    EXPECT_EQ(res->get_header_value("Content-Range"),
              "bytes " + std::to_string(c.first) + "-" + std::to_string(c.last) + "/" + size)
        << c.range;
    // The + 1 is there because the end is inclusive: 0-99 is 100 bytes.
    EXPECT_EQ(res->body, video.substr(c.first, c.last - c.first + 1)) << c.range;
  }
  Write(Root() / "CrossPromo" / "videos" / "empty.mp4", "");
  res = client_->Get("/CrossPromo/videos/empty.mp4");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_TRUE(res->body.empty());

  // Position 300000 is the first one past the end, so nothing can be sent. The 416 answer still
  // tells the size, from which a client can correct its request.
  for (const char* range : {"bytes=300000-", "bytes=400000-400010"}) {
    res = client_->Get("/CrossPromo/videos/clip.mp4", {{"Range", range}});
    ASSERT_TRUE(res) << range;
    EXPECT_EQ(res->status, 416) << range;
    EXPECT_EQ(res->get_header_value("Content-Range"), "bytes */" + size) << range;
  }
}

TEST_F(ServicesHostTest, NothingOutsideTheCrossPromoFolderIsServed) {
  const std::string secret = "studio-only secret";
  Write(folder_.path() / "secret.txt", secret);
  Write(Root() / "CrossPromo" / "CrossPromos.json", R"({"games": []})");
  std::filesystem::create_directories(Root() / "CrossPromo" / "videos");
  // Both links lie inside the served folder, so their paths look harmless and only the target
  // gives them away. The second target is even inside the root, but outside CrossPromo.
  std::filesystem::create_symlink(folder_.path() / "secret.txt",
                                  Root() / "CrossPromo" / "videos" / "linked.mp4");
  std::filesystem::create_symlink(Root() / "remote-config.json",
                                  Root() / "CrossPromo" / "config.json");
  // Parent steps are tried plain and percent-encoded in both letter cases, with and without an
  // encoded slash. Then come the links, absolute paths behind a double slash, a folder, and the
  // host's own files. Each must look like a file that does not exist.
  const char* paths[] = {
      "/CrossPromo/../remote-config.json",
      "/CrossPromo/videos/../../remote-config.json",
      "/CrossPromo/%2e%2e/remote-config.json",
      "/CrossPromo/%2E%2E%2Fremote-config.json",
      "/CrossPromo/..%2f..%2fsecret.txt",
      "/CrossPromo/videos/linked.mp4",
      "/CrossPromo/config.json",
      "/CrossPromo//etc/passwd",
      "/CrossPromo/%2Fetc%2Fpasswd",
      "/CrossPromo/videos/",
      "/CrossPromo/collected-events.sqlite",
      "/collected-events.sqlite",
      "/remote-config.json",
  };
  for (const char* path : paths) {
    const auto res = client_->Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 404) << path;
    // One marker for each file that could leak: the secret text, the first key of the remote
    // config, and "root:" as found in /etc/passwd.
    EXPECT_EQ(res->body.find(secret), std::string::npos) << path;
    EXPECT_EQ(res->body.find("zeta_first"), std::string::npos) << path;
    EXPECT_EQ(res->body.find("root:"), std::string::npos) << path;
  }
}

TEST_F(ServicesHostTest, ServesOnIpv6LoopbackInBrackets) {
  // Has a root of its own, so it does not share the database of the fixture's host.
  ServicesHost v6(ServicesHostOptions{folder_.path() / "v6", "::1"});
  if (!v6.Start()) {
    GTEST_SKIP() << "no IPv6 loopback on this machine";
  }
  EXPECT_EQ(v6.BaseUrl(), "http://[::1]:" + std::to_string(v6.Port()));
  // The client takes the bare address; the brackets belong only to the URL, where they keep the
  // colons of the address apart from the port.
  httplib::Client client("::1", v6.Port());
  const auto res = client.Get("/ping");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 204);
}

TEST_F(ServicesHostTest, StartFailsOnAPortInUseABrokenDatabaseOrAnUnusableRoot) {
  // Asks for the very port that the fixture's host holds, with a separate root so that the port is
  // the only conflict.
  ServicesHost second(ServicesHostOptions{folder_.path() / "other", "127.0.0.1", host_->Port()});
  EXPECT_FALSE(second.Start());
  EXPECT_EQ(second.Port(), 0);
  // The first host is untouched.
  EXPECT_EQ(client_->Get("/ping")->status, 204);

  // A root whose event database is not one: refused, and the file is left for the studio.
  const std::string notADatabase(4096, 'z');
  Write(folder_.path() / "broken" / "collected-events.sqlite", notADatabase);
  ServicesHost broken(ServicesHostOptions{folder_.path() / "broken"});
  EXPECT_FALSE(broken.Start());
  std::ifstream kept(folder_.path() / "broken" / "collected-events.sqlite", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), notADatabase);

  // No folder can be created below a plain file, whatever the user's rights, so this root is
  // unusable even when the tests run as root.
  Write(folder_.path() / "plain-file", "x");
  ServicesHost blocked(ServicesHostOptions{folder_.path() / "plain-file" / "root"});
  EXPECT_FALSE(blocked.Start());
  EXPECT_EQ(blocked.BaseUrl(), "");
}

}  // namespace
}  // namespace services
