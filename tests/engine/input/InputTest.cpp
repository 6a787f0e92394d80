/*
 * Checks how queued touch, key and SDL window events turn into the state that the static Input
 * queries report for one frame. Events are handed to the input system first and show only after
 * the next RunFrame, so the tests repeat the order inject, run, query. A table of touch phases is
 * checked frame by frame through a snapshot of the first touch and the pointer; the later tests
 * feed built SDL events through the window transform, finger numbering, key mapping and loss of
 * focus.
 */
#include "engine/input/Input.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include "engine/core/Engine.hpp"

namespace engine {
namespace {

constexpr float kFrame = 0.25f;

class InputTest : public ::testing::Test {
 protected:
  // AddSystem returns a reference into the engine, so the engine must be declared before the
  // reference: members are built in the order of their declaration.
  InputTest() : input(engine.AddSystem<Input>()) {}

  Engine engine;
  Input& input;
};

// What one frame shows about finger 0 and the primary pointer.
struct FrameView {
  int touches;
  // Empty when there is no touch, which keeps that case apart from a touch in some phase.
  std::optional<TouchPhase> phase;
  glm::vec2 position;
  glm::vec2 delta;
  bool down;
  bool held;
  bool up;

  // Compares the floats exactly, which works because the table uses small whole numbers that a
  // float holds without rounding.
  friend bool operator==(const FrameView&, const FrameView&) = default;
  // GoogleTest finds this operator and prints both snapshots in readable form when a frame does
  // not match.
  friend std::ostream& operator<<(std::ostream& os, const FrameView& v) {
    os << "{touches " << v.touches << ", phase "
       << (v.phase ? std::to_string(static_cast<int>(*v.phase)) : std::string("none")) << ", at ("
       << v.position.x << ", " << v.position.y << "), delta (" << v.delta.x << ", " << v.delta.y
       << "), down " << v.down << ", held " << v.held << ", up " << v.up << "}";
    return os;
  }
};

FrameView View() {
  // The pointer position is the fallback for frames without a touch, where the delta stays zero; a
  // touch replaces both below.
  FrameView v{Input::TouchCount(),          std::nullopt,
              Input::MousePosition(),       {0, 0},
              Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
              Input::GetMouseButtonUp(0)};
  // GetTouch takes an index in the list of touches, not a finger id, so the count has to be
  // checked first.
  if (v.touches > 0) {
    const Touch t = Input::GetTouch(0);
    v.phase = t.phase;
    v.position = t.position;
    v.delta = t.deltaPosition;
  }
  return v;
}

struct Inject {
  TouchPhase phase;
  glm::vec2 position;
};

// The two lists run in parallel: entry f holds the events queued before frame f and the view
// expected after it. An empty inner list is a frame without new events.
struct PhaseCase {
  const char* name;
  std::vector<std::vector<Inject>> framesOfEvents;  // events queued before each frame
  std::vector<FrameView> expected;                  // what each frame shows
};

// InputTest is a plain fixture without a parameter, so the parameter interface is mixed in here to
// make GetParam available.
class InputPhaseTest : public InputTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(InputPhaseTest, FrameByFrame) {
  const PhaseCase& c = GetParam();
  // The loop below indexes both lists by the length of the second, so a row with unequal lengths
  // must stop here.
  ASSERT_EQ(c.framesOfEvents.size(), c.expected.size());
  for (std::size_t f = 0; f < c.expected.size(); ++f) {
    for (const Inject& e : c.framesOfEvents[f]) input.InjectTouch(e.phase, e.position);
    engine.RunFrame(kFrame);
    EXPECT_EQ(View(), c.expected[f]) << "frame " << f + 1;
  }
}

using P = TouchPhase;
// In the first row the move from (100, 200) to (110, 230) gives the delta (10, 30), and a release
// at (120, 230) still reports the last step of (10, 0). An ended touch stays visible for one frame
// with up set; in the frame after, the count is 0 but the pointer keeps its last position.
INSTANTIATE_TEST_SUITE_P(
    Phases, InputPhaseTest,
    ::testing::Values(PhaseCase{"PressHoldMoveRelease",
                                {{{P::Began, {100, 200}}},
                                 {},
                                 {{P::Moved, {110, 230}}},
                                 {},
                                 {{P::Ended, {120, 230}}},
                                 {}},
                                {{1, P::Began, {100, 200}, {0, 0}, true, true, false},
                                 {1, P::Stationary, {100, 200}, {0, 0}, false, true, false},
                                 {1, P::Moved, {110, 230}, {10, 30}, false, true, false},
                                 {1, P::Stationary, {110, 230}, {0, 0}, false, true, false},
                                 {1, P::Ended, {120, 230}, {10, 0}, false, false, true},
                                 {0, std::nullopt, {120, 230}, {0, 0}, false, false, false}}},
                      // Several moves in one frame add up; a press and a release before one frame
                      // are shown over two frames.
                      PhaseCase{
                          "MovesAddUpAndAQuickTapTakesTwoFrames",
                          {{{P::Began, {0, 0}}, {P::Moved, {5, 0}}},
                           {{P::Moved, {8, 1}}, {P::Moved, {10, 4}}},
                           {},
                           {{P::Began, {50, 50}}, {P::Ended, {50, 50}}},
                           {},
                           {}},
                          {{1, P::Began, {5, 0}, {5, 0}, true, true, false},
                           {1, P::Moved, {10, 4}, {5, 4}, false, true, false},
                           {1, P::Stationary, {10, 4}, {0, 0}, false, true, false},
                           // The old touch is still down, so the new press of finger 0 is ignored.
                           {1, P::Ended, {50, 50}, {40, 46}, false, false, true},
                           {0, std::nullopt, {50, 50}, {0, 0}, false, false, false},
                           {0, std::nullopt, {50, 50}, {0, 0}, false, false, false}}},
                      PhaseCase{"TapInOneFrame",
                                {{{P::Began, {7, 9}}, {P::Ended, {7, 9}}}, {}, {}},
                                {{1, P::Began, {7, 9}, {0, 0}, true, true, false},
                                 {1, P::Ended, {7, 9}, {0, 0}, false, false, true},
                                 {0, std::nullopt, {7, 9}, {0, 0}, false, false, false}}},
                      PhaseCase{"CanceledTouch",
                                {{{P::Began, {1, 1}}}, {{P::Canceled, {1, 1}}}, {}},
                                {{1, P::Began, {1, 1}, {0, 0}, true, true, false},
                                 {1, P::Canceled, {1, 1}, {0, 0}, false, false, true},
                                 {0, std::nullopt, {1, 1}, {0, 0}, false, false, false}}},
                      PhaseCase{"StrayMoveAndReleaseWithoutAPressAreIgnored",
                                {{{P::Moved, {3, 3}}, {P::Ended, {3, 3}}}, {}},
                                {{0, std::nullopt, {0, 0}, {0, 0}, false, false, false},
                                 {0, std::nullopt, {0, 0}, {0, 0}, false, false, false}}}),
    [](const ::testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.name); });

TEST_F(InputTest, PrimaryPointerIsFingerZeroOnly) {
  // The last argument is the finger id. Finger 1 counts as a touch but must not press the primary
  // button, even while it is the only finger down.
  input.InjectTouch(TouchPhase::Began, {10, 10}, 1);
  engine.RunFrame(kFrame);
  EXPECT_EQ(Input::TouchCount(), 1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  input.InjectTouch(TouchPhase::Began, {20, 20}, 0);
  engine.RunFrame(kFrame);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);  // in the order they began
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), glm::vec2(20, 20));
  // The combined pointer state has to agree with the separate queries for the same frame.
  const PointerState pointer = Input::Pointer();
  EXPECT_TRUE(pointer.down && pointer.held && !pointer.up);
  EXPECT_EQ(pointer.position, glm::vec2(20, 20));
}

TEST_F(InputTest, KeysGoDownAndUpInSeparateFrames) {
  // Both events are queued before one frame. The release is held back to the next frame, as
  // otherwise a quick tap of the key would never be seen as held.
  input.InjectKey(Key::C, true);
  input.InjectKey(Key::C, false);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(Key::C));
  EXPECT_TRUE(Input::GetKey(Key::C));
  EXPECT_FALSE(Input::GetKeyUp(Key::C));
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  engine.RunFrame(kFrame);
  EXPECT_FALSE(Input::GetKeyDown(Key::C));
  EXPECT_FALSE(Input::GetKey(Key::C));
  EXPECT_TRUE(Input::GetKeyUp(Key::C));
  engine.RunFrame(kFrame);
  EXPECT_FALSE(Input::GetKeyUp(Key::C));
}

// No input system is added to this engine, so the static queries have nothing to read and must
// answer with zero or false.
TEST(InputWithoutSystemTest, QueriesReportNoInput) {
  Engine engine;
  engine.RunFrame(kFrame);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_EQ(Input::MousePosition(), glm::vec2(0, 0));
}

// ---- SDL window events ----

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  // SDL sets this to SDL_TOUCH_MOUSEID for mouse events it makes out of touches; the default of 0
  // stands for an ordinary mouse.
  e.button.which = which;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  // SDL gives finger coordinates as fractions of the window from 0 to 1, unlike the pixels of the
  // mouse events.
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  // SDL sets this to a nonzero value when a key press comes from holding the key down.
  e.key.repeat = repeat;
  return e;
}

TEST_F(InputTest, LeftMouseButtonIsFingerZeroWithYFlipped) {
  // Without a mapping function only y is flipped, from SDL's downward axis to an upward one: 1000
  // in a window 1920 high becomes 920.
  input.SetWindowTransform({1080, 1920});
  input.HandleSdlEvent(MouseMotion(100, 1000));  // hovering moves the pointer, presses nothing
  engine.RunFrame(kFrame);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_EQ(Input::MousePosition(), glm::vec2(100, 920));
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 1820));
  // A motion while the button is down drags the touch. Queued in the same frame as the press, it
  // moves the position to (140, 100), yet the frame still counts as the press.
  input.HandleSdlEvent(MouseMotion(140, 1820));
  engine.RunFrame(kFrame);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(140, 100));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 140, 1820));
  input.HandleSdlEvent(MouseMotion(500, 500));  // after the release: hover again
  engine.RunFrame(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The touch ended in this same frame, but the later hover has already moved the pointer: 1920 -
  // 500 = 1420.
  EXPECT_EQ(Input::MousePosition(), glm::vec2(500, 1420));
}

TEST_F(InputTest, WindowTransformMapsLetterboxedCoordinates) {
  // A 540 x 1200 window showing the 1080 x 1920 screen at half size, 120 px bars top and bottom.
  input.SetWindowTransform({540, 1200}, [](glm::vec2 w) {
    return glm::vec2(w.x * 2.0f, 1920.0f - (w.y - 120.0f) * 2.0f);
  });
  // The window point (270, 600) maps to x = 270 * 2 = 540 and y = 1920 - (600 - 120) * 2 = 960,
  // the middle of the screen.
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 600));
  // The fractions are scaled by the window size before the mapping: (0.5, 0.1) of 540 x 1200 is
  // (270, 120), just below the upper bar, so y comes out as 1920.
  input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 77, 0.5f, 0.1f));
  engine.RunFrame(kFrame);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(540, 960));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);  // finger 0 is the mouse
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(540, 1920));
}

TEST_F(InputTest, FingersGetTheLowestFreeIdAndTouchSynthesisedMouseIsIgnored) {
  input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 9001, 0.0f, 1.0f));
  // Counting this event as well would show one physical touch twice, as a finger and as the mouse.
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0, SDL_TOUCH_MOUSEID));
  input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 42, 1.0f, 1.0f));
  engine.RunFrame(kFrame);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(0, 0));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  input.HandleSdlEvent(FingerEvent(SDL_FINGERUP, 9001, 0.0f, 1.0f));
  // Two frames are needed: the first shows the touch as ended, and the second drops it from the
  // list.
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  engine.RunFrame(kFrame);
  ASSERT_EQ(Input::TouchCount(), 2);
  // Finger 42 kept id 1 and moved to index 0, so the new finger is second in the list although its
  // id is lower.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the freed id is reused
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, SdlKeysMapAndRepeatsAreIgnored) {
  input.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_F12));
  input.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
  engine.RunFrame(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(Key::F12));
  EXPECT_TRUE(Input::GetKeyDown(Key::Left));
  // The repeat must not count as a new press, but the key has to stay held.
  input.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_F12, 1));
  engine.RunFrame(kFrame);
  EXPECT_FALSE(Input::GetKeyDown(Key::F12));
  EXPECT_TRUE(Input::GetKey(Key::F12));
  // A release and a press of different keys can show in the same frame; only events of one key are
  // spread over two.
  input.HandleSdlEvent(KeyEvent(SDL_KEYUP, SDLK_F12));
  input.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_c));
  engine.RunFrame(kFrame);
  EXPECT_TRUE(Input::GetKeyUp(Key::F12));
  EXPECT_TRUE(Input::GetKeyDown(Key::C));
}

TEST_F(InputTest, LosingFocusCancelsPressesAndReleasesKeys) {
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
  input.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
  engine.RunFrame(kFrame);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No button or key release is sent here, so the focus event alone has to end both presses. The
  // touch ends as canceled, which lets callers tell it from a normal release.
  input.HandleSdlEvent(focus);
  engine.RunFrame(kFrame);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  // The mouse is no longer held: a motion is a hover, not a drag.
  input.HandleSdlEvent(MouseMotion(300, 300));
  // This frame also drops the canceled touch. A count above 0 would mean that it lingered or that
  // the motion was still taken for a drag.
  engine.RunFrame(kFrame);
  EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace engine
