/*
 * Records a timed list of touch and key steps through chained calls, then replays it into an
 * Input. Each builder call stamps its step with the cursor time, and Add moves the cursor to that
 * step's end, so calls follow one another without explicit times. Advance plays steps strictly in
 * the order they were added, so a step whose start lies earlier than its predecessor's still waits
 * its turn. Where each finger rests is remembered between steps, which lets drags and releases
 * need no start position.
 */
#include "engine/input/TouchScript.hpp"

#include <algorithm>
#include <cassert>

#include <glm/common.hpp>

#include "engine/input/Input.hpp"

namespace engine {

TouchScript& TouchScript::Add(Step step) {
  assert(step.finger >= 0 && step.finger < kFingers);
  steps_.push_back(step);
  // At(1).Press(a).DragTo(b, 0.5).Release() gives a press at 1.0, a drag from 1.0 to 1.5 and a
  // release at 1.5.
  cursor_ = step.start + step.duration;
  return *this;
}

glm::vec2& TouchScript::FingerAt(int finger) {
  // Clamping keeps the index inside the array even in builds where the assert in Add is compiled
  // out.
  return fingerPositions_[std::clamp(finger, 0, kFingers - 1)];
}

TouchScript& TouchScript::At(float seconds) {
  cursor_ = std::max(seconds, 0.0f);
  return *this;
}

TouchScript& TouchScript::Wait(float seconds) {
  cursor_ += std::max(seconds, 0.0f);
  return *this;
}

TouchScript& TouchScript::Press(glm::vec2 position, int finger) {
  return Add({Kind::Press, cursor_, 0.0f, position, finger});
}

TouchScript& TouchScript::DragTo(glm::vec2 position, float seconds, int finger) {
  return Add({Kind::Drag, cursor_, std::max(seconds, 0.0f), position, finger});
}

TouchScript& TouchScript::Release(int finger) {
  return Add({Kind::Release, cursor_, 0.0f, glm::vec2(0.0f), finger});
}

TouchScript& TouchScript::Cancel(int finger) {
  return Add({Kind::Cancel, cursor_, 0.0f, glm::vec2(0.0f), finger});
}

TouchScript& TouchScript::Tap(glm::vec2 position, int finger) {
  return Press(position, finger).Release(finger);
}

TouchScript& TouchScript::KeyDown(Key key) {
  Step step{Kind::KeyDown, cursor_};
  step.key = key;
  return Add(step);
}

TouchScript& TouchScript::KeyUp(Key key) {
  Step step{Kind::KeyUp, cursor_};
  step.key = key;
  return Add(step);
}

TouchScript& TouchScript::PressKey(Key key) {
  return KeyDown(key).KeyUp(key);
}

void TouchScript::Advance(float time, Input& input) {
  // One call can play several steps, so a long frame catches up on everything already due.
  while (next_ < steps_.size() && steps_[next_].start <= time) {
    const Step& step = steps_[next_];
    glm::vec2& finger = FingerAt(step.finger);
    switch (step.kind) {
      case Kind::Press:
        finger = step.position;
        input.InjectTouch(TouchPhase::Began, finger, step.finger);
        break;
      case Kind::Drag: {
        // The start point is captured once. The stored finger position stays there until the drag
        // ends, and one flag is enough because steps never overlap.
        if (!dragging_) {
          dragging_ = true;
          dragFrom_ = finger;
        }
        const float end = step.start + step.duration;
        if (time < end) {
          // Here start <= time < end, so the duration is above zero and u lies in [0, 1). A drag
          // of 0.5 s begun at 1.0 has u = 0.5 at time 1.25.
          const float u = (time - step.start) / step.duration;
          input.InjectTouch(TouchPhase::Moved, glm::mix(dragFrom_, step.position, u), step.finger);
          return;  // the drag goes on next frame; later steps wait for it
        }
        dragging_ = false;
        finger = step.position;
        input.InjectTouch(TouchPhase::Moved, finger, step.finger);
        break;
      }
      case Kind::Release:
        input.InjectTouch(TouchPhase::Ended, finger, step.finger);
        break;
      case Kind::Cancel:
        input.InjectTouch(TouchPhase::Canceled, finger, step.finger);
        break;
      case Kind::KeyDown:
        input.InjectKey(step.key, true);
        break;
      case Kind::KeyUp:
        input.InjectKey(step.key, false);
        break;
    }
    ++next_;
  }
}

}  // namespace engine
