#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// A parameter value as the analytics services take it: none (null), a 64-bit integer, a double
// or a text.
using AnalyticsValue = std::variant<std::monostate, std::int64_t, double, std::string>;
// Named values in the order they were given.
using AnalyticsFields = std::vector<std::pair<std::string, AnalyticsValue>>;
// Named texts in the order they were given (Adjust's callback parameters).
using AnalyticsTexts = std::vector<std::pair<std::string, std::string>>;

// The JSON forms: a value as null, number or string; fields and texts as an array of
// {"name", "value"} objects, which keeps their order and a name given twice.
nlohmann::json ToJson(const AnalyticsValue& value);
nlohmann::json ToJson(const AnalyticsFields& fields);
nlohmann::json ToJson(const AnalyticsTexts& texts);
// Fields as one JSON object (a dictionary: a later name given twice wins).
nlohmann::json ToJsonObject(const AnalyticsFields& fields);

}  // namespace platform
