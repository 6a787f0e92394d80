#pragma once

#include <string>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerState.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"
#include "support/EngineFixture.hpp"

namespace ui_testing {

// An engine with a UISystem fed from `pointer_`, a 1080 x 1920 screen (canvas scale 1) and one
// canvas; helpers build elements and play pointer gestures one frame per step.
class UiFixture : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ui_ = &Eng().AddSystem<engine::UISystem>();
    ui_->SetPointerSource([this] { return pointer_; });
    ui_->SetScreenSize({1080.0f, 1920.0f});
    canvasObject_ = &engine::GameObject::Create("Canvas");
    canvas_ = &canvasObject_->AddComponent<engine::Canvas>();
  }

  // A fixed-size element under `parent` (the canvas by default): anchors and pivot at the
  // centre, so `centre` is its offset from the parent's centre.
  engine::RectTransform& Element(const std::string& name, glm::vec2 centre, glm::vec2 size,
                                 engine::GameObject* parent = nullptr) {
    engine::GameObject& object =
        engine::GameObject::Create(name, &(parent ? parent : canvasObject_)->transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition(centre);
    rect.SetSizeDelta(size);
    return rect;
  }
  // An element with an Image (a raycast target).
  engine::Image& ImageAt(const std::string& name, glm::vec2 centre, glm::vec2 size,
                         engine::GameObject* parent = nullptr) {
    return Element(name, centre, size, parent).gameObject().AddComponent<engine::Image>();
  }

  // Screen point of a canvas offset from the screen centre (canvas scale 1).
  static glm::vec2 Screen(glm::vec2 fromCentre) { return glm::vec2(540.0f, 960.0f) + fromCentre; }

  void Press(glm::vec2 screen) {
    pointer_ = engine::PointerState{screen, true, true, false};
    Frames(1);
    pointer_.down = false;
  }
  void Move(glm::vec2 screen) {
    pointer_.position = screen;
    Frames(1);
  }
  void Release(glm::vec2 screen) {
    pointer_ = engine::PointerState{screen, false, false, true};
    Frames(1);
    pointer_.up = false;
  }
  void Tap(glm::vec2 screen) {
    Press(screen);
    Release(screen);
  }

  engine::UISystem* ui_ = nullptr;
  engine::GameObject* canvasObject_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
  engine::PointerState pointer_;
};

}  // namespace ui_testing
