/*
 * Prints lines through two spdlog loggers and hands each one to the registered sinks. Log, Warning
 * and Error end in Write, which prints unless quiet is set, then copies the sink list under the
 * registry mutex and calls the sinks after unlocking. The registry is one function-local static
 * shared by every caller. A Capture is a sink with storage: its constructor registers it, its
 * destructor removes it, and its queries lock the record's own mutex.
 */
#include "engine/core/Console.hpp"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct Registry {
  std::mutex mutex;
  // Shared so a line being delivered outside the lock keeps its sink alive after RemoveSink.
  std::vector<std::pair<Console::SinkId, std::shared_ptr<const Console::Sink>>> sinks;
  Console::SinkId nextId = 1;
  std::atomic<bool> quiet{false};
  // Plain lines go to standard output; warnings and errors to standard error, so a caller can
  // tell a run's report from its problems.
  std::shared_ptr<spdlog::logger> out;
  std::shared_ptr<spdlog::logger> err;

  Registry()
      : out(std::make_shared<spdlog::logger>(
            "console", std::make_shared<spdlog::sinks::stdout_color_sink_mt>())),
        err(std::make_shared<spdlog::logger>(
            "console-errors", std::make_shared<spdlog::sinks::stderr_color_sink_mt>())) {
    for (const auto& logger : {out, err}) {
      logger->set_pattern("%^[%l]%$ %v");
      logger->set_level(spdlog::level::info);
    }
  }
};

Registry& GetRegistry() {
  static Registry registry;
  return registry;
}

spdlog::level::level_enum LevelOf(Console::Kind kind) {
  switch (kind) {
    case Console::Kind::Warning:
      return spdlog::level::warn;
    case Console::Kind::Error:
      return spdlog::level::err;
    case Console::Kind::Log:
      break;
  }
  return spdlog::level::info;
}

bool HasText(const Console::Line& line, std::string_view text) {
  // An empty text is found at position 0 of any line, so it matches all of them.
  return line.text.find(text) != std::string::npos;
}

}  // namespace

void Console::Log(std::string_view text) {
  Write(Kind::Log, text);
}
void Console::Warning(std::string_view text) {
  Write(Kind::Warning, text);
}
void Console::Error(std::string_view text) {
  Write(Kind::Error, text);
}

void Console::Write(Kind kind, std::string_view text) {
  Registry& registry = GetRegistry();
  // Quiet silences the printed output only; sinks still receive the line. The text is passed as an
  // argument to "{}", so braces inside it are not read as format syntax.
  if (!registry.quiet.load(std::memory_order_relaxed)) {
    (kind == Kind::Log ? registry.out : registry.err)->log(LevelOf(kind), "{}", text);
  }
  // Copied pointers let the lock go before delivery: the mutex is not recursive, so a sink that
  // calls Console again would otherwise deadlock. It also means a sink can still get a line just
  // after RemoveSink returns on another thread.
  std::vector<std::shared_ptr<const Sink>> sinks;
  {
    std::lock_guard lock(registry.mutex);
    if (registry.sinks.empty()) return;
    sinks.reserve(registry.sinks.size());
    for (const auto& entry : registry.sinks) sinks.push_back(entry.second);
  }
  for (const auto& sink : sinks) (*sink)(kind, text);
}

void Console::SetQuiet(bool quiet) {
  GetRegistry().quiet.store(quiet, std::memory_order_relaxed);
}

bool Console::IsQuiet() {
  return GetRegistry().quiet.load(std::memory_order_relaxed);
}

Console::SinkId Console::AddSink(Sink sink) {
  // Ids start at 1, so 0 can stand for "not added", and passing it to RemoveSink matches no entry.
  if (!sink) return 0;
  Registry& registry = GetRegistry();
  std::lock_guard lock(registry.mutex);
  const SinkId id = registry.nextId++;
  registry.sinks.emplace_back(id, std::make_shared<const Sink>(std::move(sink)));
  return id;
}

void Console::RemoveSink(SinkId id) {
  Registry& registry = GetRegistry();
  std::lock_guard lock(registry.mutex);
  std::erase_if(registry.sinks, [id](const auto& entry) { return entry.first == id; });
}

struct Console::Capture::Record {
  mutable std::mutex mutex;
  std::vector<Line> lines;
};

Console::Capture::Capture() : record_(std::make_shared<Record>()) {
  // The lambda holds its own reference to the record, so a delivery already under way when the
  // Capture is destroyed still writes into live memory.
  sink_ = AddSink([record = record_](Kind kind, std::string_view text) {
    std::lock_guard lock(record->mutex);
    // The view may point at the caller's temporary, so the text is copied.
    record->lines.push_back(Line{kind, std::string(text)});
  });
}

Console::Capture::~Capture() {
  RemoveSink(sink_);
}

bool Console::Capture::Contains(std::string_view text) const {
  std::lock_guard lock(record_->mutex);
  return std::any_of(record_->lines.begin(), record_->lines.end(),
                     [text](const Line& line) { return HasText(line, text); });
}

bool Console::Capture::Contains(Kind kind, std::string_view text) const {
  std::lock_guard lock(record_->mutex);
  return std::any_of(record_->lines.begin(), record_->lines.end(), [kind, text](const Line& line) {
    return line.kind == kind && HasText(line, text);
  });
}

std::vector<Console::Line> Console::Capture::Lines() const {
  std::lock_guard lock(record_->mutex);
  return record_->lines;
}

std::size_t Console::Capture::Count(Kind kind) const {
  std::lock_guard lock(record_->mutex);
  return static_cast<std::size_t>(
      std::count_if(record_->lines.begin(), record_->lines.end(),
                    [kind](const Line& line) { return line.kind == kind; }));
}

std::size_t Console::Capture::Count() const {
  std::lock_guard lock(record_->mutex);
  return record_->lines.size();
}

void Console::Capture::Clear() {
  std::lock_guard lock(record_->mutex);
  record_->lines.clear();
}

}  // namespace engine
