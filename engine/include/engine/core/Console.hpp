#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The platform console log: plain lines written to stdout, warning and error lines to stderr.
//
// Every line also goes to the registered sinks, which is how tests and tools observe what was
// logged (Capture is the RAII form). SetQuiet silences the streams only; sinks still receive
// lines.
//
// Thread-safe: SDK completions may log from their own threads. Sinks are called on the logging
// thread, outside the console's lock, so a sink may itself log. SetQuiet silences both streams.
class Console {
 public:
  enum class Kind : std::uint8_t { Log, Warning, Error };

  struct Line {
    Kind kind;
    std::string text;
  };

  using Sink = std::function<void(Kind, std::string_view)>;
  using SinkId = std::uint64_t;

  static void Log(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(Kind kind, std::string_view text);

  // Stdout output on or off; the process starts loud.
  static void SetQuiet(bool quiet);
  static bool IsQuiet();

  // Registers a sink until RemoveSink; an empty sink is ignored and yields id 0.
  static SinkId AddSink(Sink sink);
  static void RemoveSink(SinkId id);

  // Records every line logged, from any thread, while it is alive.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // True when some recorded line contains `text` (of `kind`, for the second form).
    bool Contains(std::string_view text) const;
    bool Contains(Kind kind, std::string_view text) const;
    std::vector<Line> Lines() const;
    std::size_t Count(Kind kind) const;
    std::size_t Count() const;
    void Clear();

   private:
    struct Record;
    std::shared_ptr<Record> record_;
    SinkId sink_ = 0;
  };
};

}  // namespace engine
