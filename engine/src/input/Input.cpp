/*
 * Turns SDL events, injected events and scripted touches into per-frame input state that game code
 * polls through static queries. Events go through Queue; BeginFrame clears the previous frame's
 * presses and releases, then feeds the queue to Apply in order, stopping at the first event that
 * has to wait for a later frame. The left mouse button is treated as finger 0, so clicks and taps
 * share one path. BeginFrame must run once per frame before the queries are read, and the queries
 * answer with empty values while no Input exists.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include "engine/core/Time.hpp"

namespace engine {
namespace {

Input* gCurrent = nullptr;

bool Ended(const Touch& t) {
  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

std::size_t KeyIndex(Key key) {
  return static_cast<std::size_t>(key);
}

Key KeyFromSdl(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) {
    // Relies on Key listing A to Z in order without gaps, as SDL does: SDLK_c becomes Key::A + 2.
    // Digits and F1 to F12 work alike.
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  }
  if (code >= SDLK_0 && code <= SDLK_9) {
    return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  }
  if (code >= SDLK_F1 && code <= SDLK_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  }
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // Android's Back is read as Escape
      return Key::Escape;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::Unknown;
  }
}

// SDL numbers mouse buttons 1 left, 2 middle, 3 right; ours are 0 left, 1 right, 2 middle.
int ButtonFromSdl(std::uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

Input::Input() {
  assert(gCurrent == nullptr && "only one Input may exist at a time");
  gCurrent = this;
  touches_.reserve(10);
  queue_.reserve(64);
}

Input::~Input() {
  if (gCurrent == this) gCurrent = nullptr;
}

Input* Input::Current() {
  return gCurrent;
}

int Input::TouchCount() {
  return gCurrent != nullptr ? static_cast<int>(gCurrent->touches_.size()) : 0;
}

Touch Input::GetTouch(int index) {
  assert(index >= 0 && index < TouchCount() && "touch index out of range");
  // With asserts compiled out, a bad index yields a default Touch instead of reading outside the
  // list.
  if (index < 0 || index >= TouchCount()) return Touch{};
  return gCurrent->touches_[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) {
  if (gCurrent == nullptr || button < 0 || button >= kButtons) return false;
  return button == 0 ? gCurrent->primaryDown_ : gCurrent->buttonDown_[button];
}

bool Input::GetMouseButton(int button) {
  if (gCurrent == nullptr || button < 0 || button >= kButtons) return false;
  if (button != 0) return gCurrent->buttonHeld_[button];
  const Touch* primary = gCurrent->Find(0);
  // On the frame the touch lifts it is still listed but already ended, so this is false while
  // GetMouseButtonUp(0) is true.
  return primary != nullptr && !Ended(*primary);
}

bool Input::GetMouseButtonUp(int button) {
  if (gCurrent == nullptr || button < 0 || button >= kButtons) return false;
  return button == 0 ? gCurrent->primaryUp_ : gCurrent->buttonUp_[button];
}

glm::vec2 Input::MousePosition() {
  return gCurrent != nullptr ? gCurrent->pointer_ : glm::vec2(0);
}

bool Input::GetKeyDown(Key key) {
  return gCurrent != nullptr && gCurrent->keyDown_[KeyIndex(key)];
}
bool Input::GetKey(Key key) {
  return gCurrent != nullptr && gCurrent->keyHeld_[KeyIndex(key)];
}
bool Input::GetKeyUp(Key key) {
  return gCurrent != nullptr && gCurrent->keyUp_[KeyIndex(key)];
}

PointerState Input::Pointer() {
  return PointerState{MousePosition(), GetMouseButtonDown(0), GetMouseButton(0),
                      GetMouseButtonUp(0)};
}

void Input::SetWindowTransform(glm::vec2 windowSize, WindowToScreen toScreen) {
  windowSize_ = windowSize;
  toScreen_ = std::move(toScreen);
}

glm::vec2 Input::WindowToScreenPoint(glm::vec2 windowPoint) const {
  if (toScreen_) return toScreen_(windowPoint);
  // Window y grows downwards and screen y grows upwards: in a 600 high window, y = 100 becomes
  // 500.
  return {windowPoint.x, windowSize_.y - windowPoint.y};
}

void Input::InjectTouch(TouchPhase phase, glm::vec2 position, int fingerId) {
  Event e{Event::Type::TouchMove, fingerId, position};
  switch (phase) {
    case TouchPhase::Began:
      e.type = Event::Type::TouchDown;
      break;
    case TouchPhase::Moved:
      e.type = Event::Type::TouchMove;
      break;
    case TouchPhase::Stationary:
      return;
    case TouchPhase::Ended:
      e.type = Event::Type::TouchUp;
      break;
    case TouchPhase::Canceled:
      e.type = Event::Type::TouchCancel;
      break;
  }
  Queue(e);
}

void Input::InjectKey(Key key, bool down) {
  // Apply uses the key as an array index, so values that name no key are stopped here.
  if (key == Key::Unknown || key == Key::Count) return;
  Event e{down ? Event::Type::KeyDown : Event::Type::KeyUp};
  e.key = key;
  Queue(e);
}

void Input::Play(TouchScript script) {
  script_ = std::move(script);
  // Script time is measured from here on RealTime, so the game's time scale does not slow it.
  scriptStart_ = Time::RealTime();
}

// Maps SDL's finger ids to small ones. Only a finger-down may allocate; motion or release of an
// unknown finger gives -1 and is dropped by the caller.
int Input::FingerFor(std::int64_t sdlFinger, bool allocate) {
  for (const FingerLink& link : fingers_) {
    if (link.sdlFinger == sdlFinger) return link.finger;
  }
  if (!allocate) return -1;
  // The lowest id not used by a touch on screen, the held mouse or another finger still down.
  int id = 0;
  auto used = [this](int candidate) {
    // Id 0 is kept for a held left mouse button even before its press has been applied to
    // touches_.
    if (Find(candidate) != nullptr || (candidate == 0 && mouseLeftHeld_)) return true;
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [candidate](const FingerLink& l) { return l.finger == candidate; });
  };
  while (used(id)) ++id;
  fingers_.push_back({sdlFinger, id});
  return id;
}

void Input::HandleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL can synthesize mouse events from touches; those fingers are handled below, so taking
      // both would count them twice.
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      const int button = ButtonFromSdl(event.button.button);
      if (button < 0) return;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const glm::vec2 p = WindowToScreenPoint(
          {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      if (button == 0) {
        mouseLeftHeld_ = down;
        Queue({down ? Event::Type::TouchDown : Event::Type::TouchUp, 0, p});
      } else {
        // The finger field carries the button number, 1 or 2, for these events.
        Queue({down ? Event::Type::ButtonDown : Event::Type::ButtonUp, button, p});
      }
      return;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      const glm::vec2 p = WindowToScreenPoint(
          {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      // Without a held left button there is no touch to move, so only the pointer follows.
      Queue({mouseLeftHeld_ ? Event::Type::TouchMove : Event::Type::Hover, 0, p});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, 0 to 1, so they are scaled to
      // window units first.
      const glm::vec2 p =
          WindowToScreenPoint({event.tfinger.x * windowSize_.x, event.tfinger.y * windowSize_.y});
      const int finger = FingerFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (finger < 0) return;
      if (event.type == SDL_FINGERDOWN) {
        Queue({Event::Type::TouchDown, finger, p});
      } else if (event.type == SDL_FINGERMOTION) {
        Queue({Event::Type::TouchMove, finger, p});
      } else {
        Queue({Event::Type::TouchUp, finger, p});
        // The link goes at once, while the touch itself stays in touches_ until its release has
        // been shown.
        std::erase_if(fingers_, [&](const FingerLink& l) { return l.finger == finger; });
      }
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat != 0) return;
      InjectKey(KeyFromSdl(event.key.keysym.sym), event.type == SDL_KEYDOWN);
      return;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelEverything();
      return;
    default:
      return;
  }
}

// Losing focus drops every press: the release would never arrive.
void Input::CancelEverything() {
  for (const Touch& t : touches_) Queue({Event::Type::TouchCancel, t.fingerId, t.position});
  // Presses still waiting in the queue may not be in touches_ yet and need a cancel too. The count
  // is fixed up front so the added cancels are not scanned, and each event is copied because
  // growing queue_ could invalidate a reference.
  const std::size_t queued = queue_.size();
  for (std::size_t i = 0; i < queued; ++i) {
    const Event e = queue_[i];
    if (e.type == Event::Type::TouchDown) Queue({Event::Type::TouchCancel, e.finger, e.position});
  }
  for (std::size_t k = 0; k < kKeys; ++k) {
    if (keyHeld_[k]) InjectKey(static_cast<Key>(k), false);
  }
  // Starts at 1: button 0 lives in touches_ as finger 0 and is already cancelled above.
  for (int b = 1; b < kButtons; ++b) {
    if (buttonHeld_[b]) Queue({Event::Type::ButtonUp, b, pointer_});
  }
  // Later motion of a finger still down finds no link and is ignored until it is pressed again.
  fingers_.clear();
  mouseLeftHeld_ = false;
}

Touch* Input::Find(int finger) {
  for (Touch& t : touches_) {
    if (t.fingerId == finger) return &t;
  }
  return nullptr;
}

// Returns true when the event is used up or ignored, false when it must wait. BeginFrame stops at
// a false, so later events wait behind it and keep their order. One frame can thus show a press or
// a release of the same input, but not both.
bool Input::Apply(const Event& e) {
  switch (e.type) {
    case Event::Type::TouchDown: {
      Touch* t = Find(e.finger);
      if (t != nullptr) return !Ended(*t);  // a new press of a finger that just lifted waits
      touches_.push_back(Touch{e.finger, e.position, glm::vec2(0.0f), TouchPhase::Began});
      if (e.finger == 0) {
        primaryDown_ = true;
        pointer_ = e.position;
      }
      return true;
    }
    case Event::Type::TouchMove: {
      Touch* t = Find(e.finger);
      if (t == nullptr || Ended(*t)) return true;
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      // A touch that began this frame keeps Began even if it also moved; the movement shows in
      // deltaPosition.
      if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
      if (e.finger == 0) pointer_ = e.position;
      return true;
    }
    case Event::Type::TouchUp:
    case Event::Type::TouchCancel: {
      Touch* t = Find(e.finger);
      if (t == nullptr || Ended(*t)) return true;
      // Down and up arriving together show as Began in one frame, Ended in the next, and are gone
      // in the third.
      if (t->phase == TouchPhase::Began) return false;  // show the press for a frame first
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = e.type == Event::Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      if (e.finger == 0) {
        primaryUp_ = true;
        pointer_ = e.position;
      }
      return true;
    }
    case Event::Type::Hover:
      pointer_ = e.position;
      return true;
    case Event::Type::KeyDown: {
      const std::size_t k = KeyIndex(e.key);
      // Released earlier this frame: the new press waits so that keyUp_ and keyDown_ are not both
      // set.
      if (keyUp_[k]) return false;
      if (!keyHeld_[k]) keyHeld_[k] = keyDown_[k] = true;
      return true;
    }
    case Event::Type::KeyUp: {
      const std::size_t k = KeyIndex(e.key);
      if (keyDown_[k]) return false;
      if (keyHeld_[k]) {
        keyHeld_[k] = false;
        keyUp_[k] = true;
      }
      return true;
    }
    case Event::Type::ButtonDown: {
      if (buttonUp_[e.finger]) return false;
      if (!buttonHeld_[e.finger]) buttonHeld_[e.finger] = buttonDown_[e.finger] = true;
      return true;
    }
    case Event::Type::ButtonUp: {
      if (buttonDown_[e.finger]) return false;
      if (buttonHeld_[e.finger]) {
        buttonHeld_[e.finger] = false;
        buttonUp_[e.finger] = true;
      }
      return true;
    }
  }
  return true;
}

void Input::BeginFrame() {
  // Must come before the phase reset, which would turn ended touches back into Stationary ones.
  std::erase_if(touches_, Ended);
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  primaryDown_ = primaryUp_ = false;
  keyDown_.fill(false);
  keyUp_.fill(false);
  buttonDown_.fill(false);
  buttonUp_.fill(false);

  if (script_) {
    // Runs before the queue is drained, so events the script injects now can take effect this
    // frame.
    script_->Advance(static_cast<float>(Time::RealTime() - scriptStart_), *this);
    if (script_->Finished()) script_.reset();
  }

  std::size_t applied = 0;
  while (applied < queue_.size() && Apply(queue_[applied])) ++applied;
  // What Apply refused, and everything behind it, stays for the next frame.
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
}

}  // namespace engine
