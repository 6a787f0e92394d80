#include "server/ServicesHost.hpp"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "server/EntityTag.hpp"
#include "server/EventBatch.hpp"
#include "server/EventStore.hpp"
#include "server/HttpDate.hpp"
#include "server/RemoteConfigFile.hpp"
#include "server/StaticFiles.hpp"
#include "server/StatusPage.hpp"

namespace services {
namespace {

constexpr std::size_t kMaxBatchBytes = 1024 * 1024;
constexpr int kLatestShown = 20;
constexpr std::size_t kWorkerThreads = 8;
constexpr std::size_t kFileChunkBytes = 64 * 1024;
constexpr const char* kEventDatabase = "collected-events.sqlite";
constexpr const char* kRemoteConfigFile = "remote-config.json";
constexpr const char* kCrossPromoFolder = "CrossPromo";

void AnswerError(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  res.set_content(nlohmann::json{{"error", message}}.dump(), "application/json");
}

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

struct ServicesHost::Impl {
  ServicesHostOptions options;
  std::unique_ptr<httplib::Server> server;
  std::unique_ptr<EventStore> store;
  std::thread thread;
  std::atomic<bool> serving{false};
  std::atomic<bool> listenEnded{false};
  int port = 0;

  explicit Impl(ServicesHostOptions o) : options(std::move(o)) {}

  std::string BaseUrl() const {
    // An IPv6 literal goes in brackets.
    const bool ipv6 = options.host.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + options.host + "]" : options.host) + ":" +
           std::to_string(port);
  }

  void Routes();
  void Ping(httplib::Response& res);
  void RemoteConfig(const httplib::Request& req, httplib::Response& res);
  void Collect(const httplib::Request& req, httplib::Response& res);
  void CrossPromo(const httplib::Request& req, httplib::Response& res);
  void Status(httplib::Response& res);
};

void ServicesHost::Impl::Routes() {
  httplib::Server& s = *server;
  // A fixed pool (the library's default grows with the cores, in the game's process too); the
  // server owns and deletes the queue it is handed.
  s.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
  s.set_payload_max_length(kMaxBatchBytes);
  // One request per connection: a worker waiting on an idle kept-alive connection cannot be
  // woken by stop, so with keep-alive Stop waited out the idle time of every client still
  // connected (a second with the shortest setting). Connections to the host are cheap.
  s.set_keep_alive_max_count(1);
  s.set_keep_alive_timeout(1);
  s.set_read_timeout(5);
  s.set_write_timeout(5);
  // Only SO_REUSEADDR: the library's default also sets SO_REUSEPORT, which would let a second
  // host bind the same port and share its connections instead of failing to start.
  s.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  s.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", FormatHttpDate(std::chrono::system_clock::now()));
  });
  s.set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty() || res.status == 304) {
          return httplib::Server::HandlerResponse::Unhandled;
        }
        std::string message = "HTTP error " + std::to_string(res.status);
        if (res.status == 404) {
          message = "not found";
        } else if (res.status == 413) {
          message = "the batch is larger than 1 MiB";
        } else if (res.status == 400) {
          message = "bad request";
        }
        res.set_content(nlohmann::json{{"error", message}}.dump(), "application/json");
        return httplib::Server::HandlerResponse::Handled;
      }));
  s.set_exception_handler(
      [](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        spdlog::error("services host: {} {} failed inside its handler", req.method, req.path);
        AnswerError(res, 500, "internal error");
      });

  s.Get("/", [this](const httplib::Request&, httplib::Response& res) { Status(res); });
  s.Get("/ping", [this](const httplib::Request&, httplib::Response& res) { Ping(res); });
  s.Get("/remote-config",
        [this](const httplib::Request& req, httplib::Response& res) { RemoteConfig(req, res); });
  s.Post(R"(/collect/([^/]+))",
         [this](const httplib::Request& req, httplib::Response& res) { Collect(req, res); });
  s.Get(R"(/CrossPromo/(.+))",
        [this](const httplib::Request& req, httplib::Response& res) { CrossPromo(req, res); });
}

void ServicesHost::Impl::Ping(httplib::Response& res) {
  res.status = 204;
}

void ServicesHost::Impl::RemoteConfig(const httplib::Request& req, httplib::Response& res) {
  const RemoteConfigDocument document = ReadRemoteConfig(options.root / kRemoteConfigFile);
  if (!document.ok()) {
    spdlog::warn("services host: remote config not served: {}", document.error);
    AnswerError(res, 503, document.error);
    return;
  }
  const std::string tag = MakeEntityTag(document.body);
  res.set_header("ETag", tag);
  res.set_header("Cache-Control", "no-cache");
  if (req.has_header("If-None-Match") &&
      IfNoneMatchMatches(req.get_header_value("If-None-Match"), tag)) {
    res.status = 304;
    return;
  }
  res.set_content(document.body, "application/json");
}

void ServicesHost::Impl::Collect(const httplib::Request& req, httplib::Response& res) {
  const std::string service = req.matches[1];
  if (!IsAnalyticsService(service)) {
    AnswerError(res, 404, "no analytics service \"" + service + "\"");
    return;
  }
  if (req.body.size() > kMaxBatchBytes) {
    AnswerError(res, 413, "the batch is larger than 1 MiB");
    return;
  }
  const EventBatch batch = ParseEventBatch(req.body);
  if (!batch.ok()) {
    spdlog::warn("services host: {} batch refused: {}", service, batch.error);
    AnswerError(res, 400, batch.error);
    return;
  }
  std::string error;
  if (!store->Append(service, NowMs(), batch.payloads, error)) {
    spdlog::error("services host: {} batch not stored: {}", service, error);
    AnswerError(res, 500, "the batch could not be stored");
    return;
  }
  res.set_content(nlohmann::json{{"stored", batch.payloads.size()}}.dump(), "application/json");
}

void ServicesHost::Impl::CrossPromo(const httplib::Request& req, httplib::Response& res) {
  const auto file = ResolveServedFile(options.root / kCrossPromoFolder, req.matches[1].str());
  std::error_code ec;
  const auto size = file ? std::filesystem::file_size(*file, ec) : 0;
  if (!file || ec) {
    AnswerError(res, 404, "not found");
    return;
  }
  // The server library cuts the ranges out as they are given, without checking them against the
  // file, so they are resolved here first: a range past the end would otherwise be answered as
  // a 206 that promises bytes the file does not have. The request object is the server's own
  // (not const), so resolving its ranges in place is sound.
  if (!req.ranges.empty()) {
    std::vector<ByteRange> requested;
    for (const auto& [first, last] : req.ranges) {
      requested.push_back({static_cast<std::int64_t>(first), static_cast<std::int64_t>(last)});
    }
    const std::vector<ByteRange> satisfiable = SatisfiableRanges(requested, size);
    auto& ranges = const_cast<httplib::Ranges&>(req.ranges);
    ranges.clear();
    if (satisfiable.empty()) {
      res.set_header("Content-Range", "bytes */" + std::to_string(size));
      AnswerError(res, 416, "the requested range is outside the file");
      return;
    }
    for (const ByteRange& range : satisfiable) {
      ranges.emplace_back(static_cast<ssize_t>(range.first), static_cast<ssize_t>(range.last));
    }
  }
  // Streamed in chunks; the server cuts the requested byte ranges out of it (206 with
  // Content-Range), so a video player can seek without the host reading the whole file.
  auto in = std::make_shared<std::ifstream>(*file, std::ios::binary);
  if (!*in) {
    spdlog::warn("services host: cannot read {}", file->string());
    AnswerError(res, 404, "not found");
    return;
  }
  res.set_content_provider(static_cast<std::size_t>(size), std::string(MimeTypeFor(*file)),
                           [in](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                             std::vector<char> chunk(std::min(length, kFileChunkBytes));
                             in->clear();
                             in->seekg(static_cast<std::streamoff>(offset));
                             in->read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                             const auto got = in->gcount();
                             if (got <= 0) {
                               return false;
                             }
                             return sink.write(chunk.data(), static_cast<std::size_t>(got));
                           });
}

void ServicesHost::Impl::Status(httplib::Response& res) {
  StatusPageData data;
  data.baseUrl = BaseUrl();
  data.generatedAt = FormatHttpDate(std::chrono::system_clock::now());
  data.remoteConfig = ReadRemoteConfig(options.root / kRemoteConfigFile);
  for (const std::string_view name : kAnalyticsServices) {
    StatusPageData::Service service;
    service.name = std::string(name);
    service.total = store->Count(name);
    service.counts = store->CountsByName(name);
    service.latest = store->Latest(name, kLatestShown);
    data.services.push_back(std::move(service));
  }
  res.set_header("Cache-Control", "no-store");
  res.set_content(RenderStatusPage(data), "text/html; charset=utf-8");
}

ServicesHost::ServicesHost(ServicesHostOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}

ServicesHost::~ServicesHost() {
  Stop();
}

bool ServicesHost::Start() {
  Impl& impl = *impl_;
  if (impl.serving) {
    return true;
  }
  std::error_code ec;
  std::filesystem::create_directories(impl.options.root, ec);
  if (ec || !std::filesystem::is_directory(impl.options.root)) {
    spdlog::error("services host: cannot make the root folder {}: {}", impl.options.root.string(),
                  ec.message());
    return false;
  }
  std::string error;
  impl.store = EventStore::Open(impl.options.root / kEventDatabase, error);
  if (!impl.store) {
    spdlog::error("services host: cannot open the event database: {}", error);
    return false;
  }
  impl.server = std::make_unique<httplib::Server>();
  impl.Routes();
  const int bound =
      impl.options.port == 0
          ? impl.server->bind_to_any_port(impl.options.host)
          : (impl.server->bind_to_port(impl.options.host, impl.options.port) ? impl.options.port
                                                                             : -1);
  if (bound <= 0) {
    spdlog::error("services host: cannot listen on {}:{}", impl.options.host, impl.options.port);
    impl.server.reset();
    impl.store.reset();
    return false;
  }
  impl.port = bound;
  impl.listenEnded = false;
  // The socket already listens, so connections made from here on wait in its backlog until the
  // thread accepts them.
  impl.thread = std::thread([&impl] {
    impl.server->listen_after_bind();
    impl.listenEnded = true;
  });
  // Stop must not run before the server counts as running, or its stop would be lost.
  while (!impl.server->is_running() && !impl.listenEnded) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (impl.listenEnded) {
    impl.thread.join();
    spdlog::error("services host: serving on {}:{} ended at once", impl.options.host, bound);
    impl.server.reset();
    impl.store.reset();
    impl.port = 0;
    return false;
  }
  impl.serving = true;
  return true;
}

int ServicesHost::Port() const {
  return impl_->serving ? impl_->port : 0;
}

std::string ServicesHost::BaseUrl() const {
  return impl_->serving ? impl_->BaseUrl() : std::string();
}

void ServicesHost::Stop() {
  Impl& impl = *impl_;
  if (!impl.serving) {
    return;
  }
  impl.server->stop();
  impl.thread.join();
  impl.server.reset();
  impl.store.reset();
  impl.port = 0;
  impl.serving = false;
}

}  // namespace services
