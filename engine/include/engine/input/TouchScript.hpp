#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Input;
enum class Key : std::uint8_t;

// A timed list of touches and key presses for headless runs, tests and the autoplay bot:
//
//   TouchScript().At(0.5f).Press({540, 300}).DragTo({900, 300}, 1.0f).Release();
//
// Steps follow one another from a cursor that starts at 0 seconds (after Input::Play): Press,
// Release, Cancel and key steps happen at the cursor, Wait and DragTo move it on. A drag moves the
// finger in a straight line, one move per frame while it lasts, and lands exactly on its end.
// Positions are screen pixels (origin bottom-left, y up).
class TouchScript {
 public:
  // Puts the cursor at `seconds` from the start.
  TouchScript& At(float seconds);
  TouchScript& Wait(float seconds);
  TouchScript& Press(glm::vec2 position, int finger = 0);
  TouchScript& DragTo(glm::vec2 position, float seconds, int finger = 0);
  TouchScript& Release(int finger = 0);
  TouchScript& Cancel(int finger = 0);
  // Press and release at the cursor (Input shows the release a frame after the press).
  TouchScript& Tap(glm::vec2 position, int finger = 0);
  TouchScript& KeyDown(Key key);
  TouchScript& KeyUp(Key key);
  TouchScript& PressKey(Key key);

  // Queues into `input` what is due `time` seconds after the start. Called by Input each frame.
  void Advance(float time, Input& input);
  bool Finished() const { return next_ >= steps_.size(); }
  // Seconds from the start to the end of the last step.
  float Length() const { return cursor_; }

 private:
  enum class Kind : std::uint8_t { Press, Drag, Release, Cancel, KeyDown, KeyUp };
  struct Step {
    Kind kind;
    float start;
    float duration = 0.0f;
    glm::vec2 position{0.0f};
    int finger = 0;
    Key key{};
  };
  static constexpr int kFingers = 10;

  TouchScript& Add(Step step);
  glm::vec2& FingerAt(int finger);

  std::vector<Step> steps_;
  float cursor_ = 0.0f;
  std::size_t next_ = 0;
  bool dragging_ = false;
  glm::vec2 dragFrom_{0.0f};
  glm::vec2 fingerPositions_[kFingers]{};
};

}  // namespace engine
