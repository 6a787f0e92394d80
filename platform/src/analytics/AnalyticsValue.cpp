/*
 * Converts analytics values and lists to JSON. The array form gives each entry its own name/value
 * object and so keeps order and repeated names, while the object form uses the names as keys.
 */
#include "platform/analytics/AnalyticsValue.hpp"

#include <nlohmann/json.hpp>

namespace platform {

nlohmann::json ToJson(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> nlohmann::json {
        using T = std::decay_t<decltype(v)>;
        // An unset value becomes JSON null.
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else {
          return v;
        }
      },
      value);
}

nlohmann::json ToJson(const AnalyticsFields& fields) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& [name, value] : fields)
    out.push_back({{"name", name}, {"value", ToJson(value)}});
  return out;
}

nlohmann::json ToJson(const AnalyticsTexts& texts) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& [name, value] : texts) out.push_back({{"name", name}, {"value", value}});
  return out;
}

// Starts from an explicit object so that empty fields give {} and not null.
nlohmann::json ToJsonObject(const AnalyticsFields& fields) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [name, value] : fields) out[name] = ToJson(value);
  return out;
}

}  // namespace platform
