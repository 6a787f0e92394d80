#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

// Helpers shared by the fuzz targets: each target is one LLVMFuzzerTestOneInput over the bytes
// libFuzzer hands it, and aborts (a finding) when a reader breaks a promise it makes.
namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Parses without exceptions; a discarded value when the bytes are not JSON.
inline nlohmann::json Json(std::string_view text) {
  return nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

// A broken promise: libFuzzer records the input that got here.
inline void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace fuzz
