#pragma once

#include <glm/vec2.hpp>

#include "engine/render/RenderBackend.hpp"

namespace engine {

// A back end that draws nothing. Draws() is false, so the RenderSystem collects renderers but
// builds no draw lists: the cost-free choice for tests and benchmarks of game logic.
class NullBackend final : public RenderBackend {
 public:
  explicit NullBackend(glm::vec2 logicalSize = {1080.0f, 1920.0f}) : logicalSize_(logicalSize) {}

  bool Draws() const override { return false; }
  glm::vec2 LogicalSize() const override { return logicalSize_; }
  Letterbox CurrentLetterbox() const override { return Letterbox::Fit(logicalSize_, logicalSize_); }
  void BeginFrame(const Color&) override {}
  void Submit(DrawList&) override {}
  void EndFrame() override {}
  bool ReadPixels(PixelImage&) const override { return false; }
  bool SaveScreenshot(const std::filesystem::path&) const override { return false; }

 private:
  glm::vec2 logicalSize_;
};

}  // namespace engine
