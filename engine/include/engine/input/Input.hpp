#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.hpp"
#include "engine/input/TouchScript.hpp"
#include "engine/ui/PointerState.hpp"

union SDL_Event;

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, in screen pixels (origin bottom-left, y up).
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// The keys the game and its debug tools read.
// clang-format off
enum class Key : std::uint8_t {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Return, Escape, Backspace, Tab,
  Left, Right, Up, Down,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
// clang-format on

// Touch, pointer and keyboard input, sampled once per frame (BeginFrame) so every reader in a
// frame sees the same state.
//
// Sources feed one queue: SDL events from the window's event pump (HandleSdlEvent; the left
// mouse button is finger 0, SDL's touch-synthesised mouse events are ignored), injected touches
// and keys (InjectTouch / InjectKey), and a TouchScript played on real time. At BeginFrame the
// previous frame's Ended and Canceled touches disappear, the others become Stationary with a
// zero delta, then the queued events apply in order. A touch that begins and ends (or a key
// pressed and released) before one frame shows Began in that frame and Ended in the next, so no
// press is lost; the queue holds the rest back a frame.
//
// The primary pointer is finger 0: GetMouseButtonDown(0) in the frame it begins, GetMouseButton(0)
// while it is down (not in its Ended frame), GetMouseButtonUp(0) in the frame it ends. Buttons
// 1 (right) and 2 (middle) come from the mouse only.
//
// Queries are static and read the Input of the running Engine; with none they report no input.
class Input final : public EngineSystem {
 public:
  // Maps a window point (SDL's coordinates: origin top-left, y down) to screen pixels.
  using WindowToScreen = std::function<glm::vec2(glm::vec2 windowPoint)>;

  Input();
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  static Input* Current();

  static int TouchCount();
  // Touches in the order they began; index must be below TouchCount().
  static Touch GetTouch(int index);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Where the primary pointer is, or was last (a hovering mouse moves it too).
  static glm::vec2 MousePosition();
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  // The primary pointer as the interface reads it.
  static PointerState Pointer();

  // Window events from the application's event pump; call before the frame they belong to.
  void HandleSdlEvent(const SDL_Event& event);
  // `windowSize` is the window's size in the units of SDL's mouse events (finger events arrive
  // normalised to it). An empty mapping flips y over the window height and keeps the scale.
  void SetWindowTransform(glm::vec2 windowSize, WindowToScreen toScreen = nullptr);
  glm::vec2 WindowToScreenPoint(glm::vec2 windowPoint) const;

  // Queues a touch event in screen pixels. Stationary queues nothing (a touch that does not move
  // becomes Stationary by itself).
  void InjectTouch(TouchPhase phase, glm::vec2 position, int fingerId = 0);
  void InjectKey(Key key, bool down);
  // Plays `script` on real time from now (replacing any script still playing), through the same
  // queue as every other source.
  void Play(TouchScript script);
  bool IsScriptPlaying() const { return script_.has_value(); }

  void BeginFrame() override;

 private:
  struct Event {
    enum class Type : std::uint8_t {
      TouchDown,
      TouchMove,
      TouchUp,
      TouchCancel,
      Hover,
      KeyDown,
      KeyUp,
      ButtonDown,
      ButtonUp
    };
    Type type;
    int finger = 0;  // touches; mouse button for Button events
    glm::vec2 position{0.0f};
    Key key = Key::Unknown;
  };
  static constexpr int kButtons = 3;
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

  void Queue(const Event& event) { queue_.push_back(event); }
  // False when the event must wait for the next frame.
  bool Apply(const Event& event);
  Touch* Find(int finger);
  int FingerFor(std::int64_t sdlFinger, bool allocate);
  void CancelEverything();

  std::vector<Touch> touches_;
  std::vector<Event> queue_;
  glm::vec2 pointer_{0.0f};
  bool primaryDown_ = false;
  bool primaryUp_ = false;
  std::array<bool, kButtons> buttonHeld_{};
  std::array<bool, kButtons> buttonDown_{};
  std::array<bool, kButtons> buttonUp_{};
  std::array<bool, kKeys> keyHeld_{};
  std::array<bool, kKeys> keyDown_{};
  std::array<bool, kKeys> keyUp_{};

  // Window source.
  glm::vec2 windowSize_{1080.0f, 1920.0f};
  WindowToScreen toScreen_;
  bool mouseLeftHeld_ = false;
  struct FingerLink {
    std::int64_t sdlFinger;
    int finger;
  };
  std::vector<FingerLink> fingers_;

  std::optional<TouchScript> script_;
  double scriptStart_ = 0.0;
};

}  // namespace engine
