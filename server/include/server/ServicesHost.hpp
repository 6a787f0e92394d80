#pragma once

#include <filesystem>
#include <memory>
#include <string>

// The studio's services host: the small HTTP service the game's outside services talk to
// (connectivity page, remote configuration, analytics collection, cross-promotion list and
// videos). The game starts one embedded on 127.0.0.1 with an ephemeral port; the
// barrel-siege-services binary serves the same on its own.
//
// Endpoints (every response carries an RFC 7231 Date header; errors answer a JSON object
// {"error": "<one line>"}):
//
//   GET  /                 status page (HTML): the current remote values and, per analytics
//                          service, the event counts by name and the last 20 events.
//   GET  /ping             204, empty body: the connectivity check reads its Date header.
//   GET  /remote-config    200 application/json: the object of ROOT/remote-config.json, key ->
//                          value text in the file's order (numbers and booleans of the file are
//                          given as their JSON text, null stays null), read at every request, so
//                          an edit of the file publishes it. Carries a strong ETag (a hash of
//                          the body) and answers 304 to a matching If-None-Match. A missing or
//                          unreadable file, or one that is not a flat object, answers 503.
//   POST /collect/<service>  service one of "facebook", "firebase", "adjust", "gameanalytics"
//                          (any other: 404). The body is one batch:
//
//                              {"events": [ {"name": "<event name>", ...}, ... ]}
//
//                          Every event is a JSON object with a non-empty text member "name", the
//                          name the status page counts by (Facebook: the event name; Firebase:
//                          the event name; Adjust: the event token, or "ad_revenue" for a revenue
//                          record; GameAnalytics: the design event id). Its other members are the
//                          service's own wire shape and are kept as sent, members in their order
//                          (one row per event: id, service, received time, the event object as
//                          compact JSON text).
//                          Sent as application/json; nested at most 32 arrays/objects deep.
//                          The whole batch is stored in one transaction; 200 {"stored": N} is
//                          answered only after it is committed to disk. A body over 1 MiB answers
//                          413, a body that is not JSON or not of this shape 400, a storage fault
//                          500; none of them stores any event of the batch, so the sender may
//                          resend the same batch after any answer other than 200.
//   GET  /CrossPromo/...   files under ROOT/CrossPromo/ (the list CrossPromos.json, the videos
//                          under videos/), with byte ranges (206 + Content-Range). Nothing
//                          outside that folder is ever served.
//
// ROOT also holds the event database "collected-events.sqlite" (WAL journal, full sync), which
// survives restarts of the host: table "events" (id INTEGER PRIMARY KEY in arrival order, service
// TEXT, received_at_ms INTEGER milliseconds since the Unix epoch, payload TEXT the event object).
namespace services {

struct ServicesHostOptions {
  // The folder served from (remote-config.json, CrossPromo/, the event database); created when
  // missing.
  std::filesystem::path root;
  // The address to listen on (an IPv4 or IPv6 literal, or a name that resolves to one).
  std::string host = "127.0.0.1";
  // 0 = an ephemeral port chosen at Start (see Port()).
  int port = 0;
};

// Owns the HTTP server, its serving thread and the event database. Start and Stop are called
// from one owning thread; the handlers run on the server's own worker threads.
class ServicesHost {
 public:
  explicit ServicesHost(ServicesHostOptions options);
  // Stops.
  ~ServicesHost();

  ServicesHost(const ServicesHost&) = delete;
  ServicesHost& operator=(const ServicesHost&) = delete;

  // Opens the event database, binds and serves on a thread of its own; once it returns true,
  // requests to BaseUrl() are answered. False, with one error line logged, when the root cannot
  // be made, the database cannot be opened or the address cannot be bound. True at once when
  // already serving.
  bool Start();
  // The bound port while serving (the chosen one when the options asked for 0); 0 otherwise.
  int Port() const;
  // "http://HOST:PORT" while serving ("http://[HOST]:PORT" for an IPv6 literal); empty
  // otherwise.
  std::string BaseUrl() const;
  // Stops accepting, finishes the requests in progress, joins the thread and closes the
  // database. Does nothing when not serving. Start may be called again afterwards.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Copies the seed folder's files into `root` on first use: only files missing from `root` are
// copied (each through a temporary file and a rename, so an interrupted copy never leaves a
// partial file behind), and nothing already in `root` is overwritten, so what the studio edited
// there stays. Creates `root` when missing. False, with one error line logged, when the seed
// folder is missing or a file cannot be copied (the files copied so far stay).
bool SeedRoot(const std::filesystem::path& seedDir, const std::filesystem::path& root);

}  // namespace services
