/*
 * Builds the whole status page as one HTML string from data the caller has already gathered.
 * RenderStatusPage writes the head, the styles and the page header, then the remote values, then
 * one section per service in the order given. The section helpers append to that same string, so
 * the order of the calls is the order on the page, and each helper has to close the tags it opens.
 * Names, payloads, values and error texts pass through EscapeHtml on their way in; only numbers,
 * formatted times and fixed markup are appended directly.
 */
#include "server/StatusPage.hpp"

#include <ctime>
#include <nlohmann/json.hpp>

namespace services {
namespace {

constexpr std::string_view kStyle = R"css(
body { font-family: "DejaVu Sans", "Segoe UI", system-ui, sans-serif; margin: 0;
       background: #f3f4f7; color: #1e2330; font-size: 14px; }
header { background: #1d2740; color: #fff; padding: 16px 28px; }
header h1 { margin: 0; font-size: 21px; font-weight: 600; }
header p { margin: 4px 0 0; color: #b9c3da; font-size: 13px; }
main { padding: 20px 28px 28px; display: grid; gap: 20px; }
section { background: #fff; border-radius: 8px; box-shadow: 0 1px 3px rgba(20, 30, 60, .14);
          padding: 14px 20px 18px; }
h2 { font-size: 16px; margin: 0 0 10px; }
h3 { font-size: 12px; margin: 0 0 6px; color: #5d6578; text-transform: uppercase;
     letter-spacing: .05em; }
table { border-collapse: collapse; width: 100%; font-size: 13px; }
th, td { text-align: left; padding: 4px 8px; border-bottom: 1px solid #e4e7ee; vertical-align: top; }
th { background: #eef1f6; font-weight: 600; color: #384056; }
tr:last-child td { border-bottom: none; }
td.num, th.num { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
td.when { white-space: nowrap; color: #5d6578; }
td.key { font-weight: 600; white-space: nowrap; }
code { font-family: "DejaVu Sans Mono", monospace; font-size: 12px; word-break: break-all; }
.pair { display: grid; grid-template-columns: 1fr 1fr; gap: 0 24px; }
.service { display: grid; grid-template-columns: minmax(220px, 300px) 1fr; gap: 20px; }
.badge { display: inline-block; background: #e3e9f7; color: #1d2740; border-radius: 10px;
         padding: 1px 9px; font-size: 12px; font-weight: 600; margin-left: 8px; }
.error { background: #fdecea; color: #8a1c12; padding: 8px 12px; border-radius: 6px; }
.muted { color: #7a8192; }
.null { color: #9aa0ae; font-style: italic; }
)css";

// Counted in bytes of the raw payload, before escaping, so the markup of a cell can be longer than
// this.
constexpr std::size_t kPayloadShown = 220;

// Integer division drops the milliseconds: 1999 becomes second 1, shown as 1970-01-01 00:00:01.
std::string FormatReceived(std::int64_t receivedAtMs) {
  const std::time_t seconds = static_cast<std::time_t>(receivedAtMs / 1000);
  std::tm utc{};
  // gmtime_r fills the local struct, where gmtime would use a static buffer shared between
  // threads.
  gmtime_r(&seconds, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

// Gives an empty string for a payload that is not JSON, is not an object, or has no string under
// "name": {"name":"start"} gives start, while {"name":5} and [1] give nothing. The row is still
// shown then, with an empty name cell.
std::string EventName(const std::string& payload) {
  // The last argument turns exceptions off: malformed text yields a discarded value, which is not
  // an object and so falls through to the empty name.
  const auto parsed = nlohmann::json::parse(payload, nullptr, false);
  if (parsed.is_object()) {
    const auto name = parsed.find("name");
    if (name != parsed.end() && name->is_string()) {
      return name->get<std::string>();
    }
  }
  return {};
}

// The payload for a table cell: at most kPayloadShown bytes, cut on a character boundary.
std::string Shortened(const std::string& payload) {
  if (payload.size() <= kPayloadShown) {
    return payload;
  }
  // payload[cut] is the first byte to be dropped, and it exists because the size check above has
  // passed. If it is a UTF-8 continuation byte (10xxxxxx), its character began earlier, so the cut
  // moves back to the lead byte and drops the character whole. A three-byte character at bytes 219
  // to 221 moves the cut from 220 to 219.
  std::size_t cut = kPayloadShown;
  while (cut > 0 && (static_cast<unsigned char>(payload[cut]) & 0xC0) == 0x80) {
    --cut;
  }
  // The three bytes added here come on top of the cut text, so a result can reach 223 bytes.
  return payload.substr(0, cut) + "\xE2\x80\xA6";
}

// Writes the rows of the half-open range from..to as a complete table with its own heading row.
// The index is not checked, so the caller keeps to at most values.size().
void AppendRemoteTable(std::string& html, const RemoteConfigDocument& document, std::size_t from,
                       std::size_t to) {
  html += "<table><tr><th>Key</th><th>Value</th></tr>";
  for (std::size_t i = from; i < to; ++i) {
    const auto& [key, value] = document.values[i];
    html += "<tr><td class=\"key\">" + EscapeHtml(key) + "</td><td>";
    // A key without a value gets its own style, which keeps it apart from an empty string and from
    // the text "null".
    html += value ? "<code>" + EscapeHtml(*value) + "</code>"
                  : std::string("<span class=\"null\">null</span>");
    html += "</td></tr>";
  }
  html += "</table>";
}

// A document that is not ok shows its error in place of the tables and gets no key count; an ok
// document without keys still shows "0 keys" and a note.
void AppendRemoteSection(std::string& html, const RemoteConfigDocument& document) {
  html += "<section><h2>Remote values";
  if (document.ok()) {
    html += "<span class=\"badge\">" + std::to_string(document.values.size()) + " keys</span>";
  }
  html += "</h2>";
  if (!document.ok()) {
    html += "<p class=\"error\">Not served: " + EscapeHtml(document.error) + "</p>";
  } else if (document.values.empty()) {
    html += "<p class=\"muted\">The file holds no keys.</p>";
  } else {
    // Rounded up, so the left table takes the odd row: 5 keys split into 3 and 2. A single key
    // gives 1 and 0, and the right column then stays empty instead of showing a bare heading row.
    const std::size_t half = (document.values.size() + 1) / 2;
    html += "<div class=\"pair\"><div>";
    AppendRemoteTable(html, document, 0, half);
    html += "</div><div>";
    if (half < document.values.size()) {
      AppendRemoteTable(html, document, half, document.values.size());
    }
    html += "</div></div>";
  }
  html += "</section>";
}

void AppendServiceSection(std::string& html, const StatusPageData::Service& service) {
  html += "<section><h2>" + EscapeHtml(service.name) + "<span class=\"badge\">" +
          std::to_string(service.total) + (service.total == 1 ? " event" : " events") +
          "</span></h2>";
  // This branch closes the section itself, because the closing tags at the end of the function
  // also close the two-column layout, which is not open yet.
  if (service.total == 0) {
    html += "<p class=\"muted\">No events received yet.</p></section>";
    return;
  }
  html += "<div class=\"service\"><div><h3>Events by name</h3><table>";
  html += "<tr><th>Name</th><th class=\"num\">Count</th></tr>";
  for (const auto& count : service.counts) {
    html += "<tr><td>" + EscapeHtml(count.name) + "</td><td class=\"num\">" +
            std::to_string(count.count) + "</td></tr>";
  }
  // The heading gives the number of rows listed below it, while the badge above gives
  // service.total.
  html += "</table></div><div><h3>Latest " + std::to_string(service.latest.size()) + "</h3><table>";
  html += "<tr><th class=\"num\">#</th><th>Received (UTC)</th><th>Name</th><th>Payload</th></tr>";
  for (const auto& event : service.latest) {
    // The name is read from the full payload, since JSON cut short would no longer parse. The
    // payload is shortened before it is escaped, so the cut can't fall inside an entity such as
    // &amp;.
    html += "<tr><td class=\"num\">" + std::to_string(event.id) + "</td><td class=\"when\">" +
            FormatReceived(event.receivedAtMs) + "</td><td>" +
            EscapeHtml(EventName(event.payload)) + "</td><td><code>" +
            EscapeHtml(Shortened(event.payload)) + "</code></td></tr>";
  }
  html += "</table></div></div></section>";
}

}  // namespace

// Makes text fit for element content and for quoted attribute values, as both kinds of quote are
// replaced. The loop reads only the source, so the ampersands it inserts are not escaped again:
// <a> becomes &lt;a&gt;. Calling it twice on the same text would show the entities themselves on
// the page.
std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string RenderStatusPage(const StatusPageData& data) {
  std::string html;
  html.reserve(16 * 1024);
  html += "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">";
  html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";
  html += "<title>Halvex services host</title><style>";
  // The style sheet goes in unescaped: browsers don't decode entities inside a style element, so
  // escaped quotes would break the font names.
  html += kStyle;
  html += "</style></head><body><header><h1>Halvex services host</h1><p>";
  html += EscapeHtml(data.baseUrl) + " &middot; " + EscapeHtml(data.generatedAt);
  html += "</p></header><main>";
  AppendRemoteSection(html, data.remoteConfig);
  for (const auto& service : data.services) {
    AppendServiceSection(html, service);
  }
  html += "</main></body></html>\n";
  return html;
}

}  // namespace services
