// The level settings funnel and the cross-promotion funnel: remote texts turned into records. The
// converting forms always give a usable table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.hpp"
#include "engine/core/Console.hpp"
#include "sdk/RemoteManagerStaticMethods.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Console::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = fuzz::Text(data, size);
  const auto levels = RemoteManagerStaticMethods::ConvertLevelDatas(text);
  fuzz::Require(!levels.empty());
  std::string error;
  RemoteManagerStaticMethods::TryConvertLevelDatas(text, &error);
  RemoteManagerStaticMethods::ConvertCPFunnel(text);
  std::string cpError;
  RemoteManagerStaticMethods::TryConvertCPFunnel(text, &cpError);
  return 0;
}
