#pragma once

#include <functional>

#include "engine/core/Component.hpp"

// The object "AudioPool" under which idle sources wait, kept across scene loads. Every frame it
// lets the audio manager return the sources whose time is up (`onFrame`) and watches the time
// scale: when game time stops or starts again it tells the pool (`onTimeScaleChanged`), whoever
// changed it.
class AudioPoolHolder final : public engine::Component {
 public:
  std::function<void()> onTimeScaleChanged;
  std::function<void()> onFrame;

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool stopped_ = false;
};
