/*
 * Reads a flat JSON file into a list of keys with optional texts and a compact JSON body of the
 * same content. Numbers and booleans become texts, and null stays null. A failure sets an error
 * that gives the file's name without its folder.
 */
#include "server/RemoteConfigFile.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "server/JsonNesting.hpp"

namespace services {

RemoteConfigDocument ReadRemoteConfig(const std::filesystem::path& file) {
  RemoteConfigDocument document;
  std::error_code ec;
  // With the error code nothing is thrown; a folder or a failed lookup counts as missing too.
  if (!std::filesystem::is_regular_file(file, ec)) {
    document.error = file.filename().string() + " is missing";
    return document;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail bit on `text`, not on `in`, so it passes this check.
  if (!in || in.bad()) {
    document.error = file.filename().string() + " cannot be read";
    return document;
  }
  // A flat object nests one level; anything deeper is refused below, so the limit only keeps
  // the parser's recursion in bounds.
  if (NestsDeeperThan(text.str(), kMaxJsonNesting)) {
    document.error = file.filename().string() + ": a value is an object or array, not a text";
    return document;
  }
  const auto parsed = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded()) {
    document.error = file.filename().string() + " is not valid JSON";
    return document;
  }
  if (!parsed.is_object()) {
    document.error = file.filename().string() + " is not a JSON object";
    return document;
  }
  nlohmann::ordered_json answer = nlohmann::ordered_json::object();
  for (const auto& [key, value] : parsed.items()) {
    if (value.is_structured()) {
      document.error = file.filename().string() + ": the value of \"" + key +
                       "\" is an object or array, not a text";
      // Drops the pairs gathered so far, so an error does not come with half a list.
      document.values.clear();
      return document;
    }
    if (value.is_null()) {
      document.values.emplace_back(key, std::nullopt);
      answer[key] = nullptr;
    } else {
      // dump would put quotes around a string, so it serves only the rest: 3 becomes "3", true
      // becomes "true".
      std::string valueText = value.is_string() ? value.get<std::string>() : value.dump();
      // Has to copy before the next line moves the text away.
      answer[key] = valueText;
      document.values.emplace_back(key, std::move(valueText));
    }
  }
  document.body = answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return document;
}

}  // namespace services
