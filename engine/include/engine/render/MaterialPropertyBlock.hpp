#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Color.hpp"

namespace engine {

// Per-renderer overrides of material properties, so that many renderers can share one material
// and still show their own colour. A property set here wins over the material's value for that
// renderer; properties not set here come from the material. A value type: the renderer keeps a
// copy (SetPropertyBlock), so changing a block after handing it over has no effect until it is
// set again.
class MaterialPropertyBlock {
 public:
  void SetColor(std::string_view property, const Color& color);
  std::optional<Color> GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  std::optional<float> GetFloat(std::string_view property) const;
  bool IsEmpty() const { return colors_.empty() && floats_.empty(); }
  void Clear();

  bool operator==(const MaterialPropertyBlock&) const = default;

 private:
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
