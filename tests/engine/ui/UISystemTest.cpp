/*
 * Checks which graphic lies under a point, in what order graphics are drawn, and which component
 * receives the pointer events that follow. Most tests build overlapping elements around the middle
 * of the screen, ask for the top-most hit, change one thing and ask again. The answer to a hit
 * test is kept between calls, so many cases are about a change reaching the next question. Later
 * tests record events to follow their way from the hit graphic up to a handler, and the last one
 * feeds touches through the engine's input instead of the fixture's pointer.
 */
#include "engine/ui/UISystem.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/UiRevision.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/Text.hpp"

namespace {

using glm::vec2;

class UISystemTest : public ui_testing::UiFixture {};

TEST_F(UISystemTest, PointerOverUiOnlyWhereAnActiveRaycastTargetIs) {
  engine::Image& panel = ImageAt("Panel", {0, 0}, {400, 400});
  engine::Image& hidden = ImageAt("Hidden", {0, 600}, {200, 200});
  hidden.gameObject().SetActive(false);
  engine::Image& decoration = ImageAt("Decoration", {0, -600}, {200, 200});
  decoration.SetRaycastTarget(false);
  engine::Image& disabled = ImageAt("Disabled", {-400, 0}, {100, 100});
  disabled.SetEnabled(false);
  auto& label = Element("Label", {400, 0}, {100, 100}).gameObject().AddComponent<engine::Text>();
  label.SetText("label");
  // Under an inactive parent, an active child is not hit either.
  engine::Image& orphan = ImageAt("Orphan", {0, 0}, {50, 50}, &hidden.gameObject());

  struct Case {
    std::string name;
    vec2 point;
    bool over;
  };
  // Orphan's position is relative to Hidden, so it too lies around (0, 600), and the inactive
  // object case covers both. The panel reaches 200 units from the centre: 200 is still a hit, 201
  // is not.
  const std::vector<Case> cases = {
      {"inside the panel", Screen({0, 0}), true},
      {"on the panel's edge", Screen({200, 200}), true},
      {"just outside the panel", Screen({201, 0}), false},
      {"inactive object", Screen({0, 600}), false},
      {"raycast target off", Screen({0, -600}), false},
      {"disabled image", Screen({-400, 0}), false},
      {"text (not a target by default)", Screen({400, 0}), false},
      {"empty screen", {5, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ui_->IsPointerOverUI(c.point), c.over);
  }
  EXPECT_FALSE(label.RaycastTarget());
  // The label must be off as a target without any call, which is what its row in the table relies
  // on.
  EXPECT_EQ(ui_->Raycast(Screen({0, 0})), &panel);
  (void)orphan;

  // Turning things on changes the answer at once.
  hidden.gameObject().SetActive(true);
  EXPECT_TRUE(ui_->IsPointerOverUI(Screen({0, 600})));
  label.SetRaycastTarget(true);
  EXPECT_TRUE(ui_->IsPointerOverUI(Screen({400, 0})));
  // Disabling the canvas takes all its graphics out of hit tests, although the panel itself is
  // still active and enabled.
  canvas_->SetEnabled(false);
  EXPECT_FALSE(ui_->IsPointerOverUI(Screen({0, 0})));
}

TEST_F(UISystemTest, PointerOverUiUsesThisFramesPointer) {
  ImageAt("Panel", {0, 0}, {400, 400});
  Press(Screen({0, 0}));
  EXPECT_TRUE(ui_->IsPointerOverUI());
  Move({5, 5});
  EXPECT_FALSE(ui_->IsPointerOverUI());
}

// Asks the question in its Update, before the interface system's own hook of the frame.
class OverUiProbe final : public engine::Component {
 public:
  explicit OverUiProbe(const engine::UISystem& ui) : ui_(ui) {}
  std::vector<bool> answers;

 protected:
  // One answer is stored per frame, so the list shows what each frame's update saw.
  void Update() override { answers.push_back(ui_.IsPointerOverUI()); }

 private:
  const engine::UISystem& ui_;
};

TEST_F(UISystemTest, ComponentsSeeThisFramesPointerInTheirUpdate) {
  ImageAt("Panel", {0, 0}, {400, 400});
  auto& probe = engine::GameObject::Create("Probe").AddComponent<OverUiProbe>(*ui_);
  // Each of the three calls runs a frame, which gives three answers. If the pointer were read
  // after the components' updates, each answer would be a frame late and the first would be false.
  Press(Screen({0, 0}));
  Move({5, 5});
  Move(Screen({0, 0}));
  const std::vector<bool> expected = {true, false, true};
  EXPECT_EQ(probe.answers, expected);
}

TEST_F(UISystemTest, CanvasGroupThatDoesNotBlockRaycastsHidesItsSubtreeFromHits) {
  engine::Image& back = ImageAt("Back", {0, 0}, {600, 600});
  engine::Image& front = ImageAt("Front", {0, 0}, {300, 300});
  engine::Image& frontChild = ImageAt("FrontChild", {0, 0}, {100, 100}, &front.gameObject());
  auto& group = front.gameObject().AddComponent<engine::CanvasGroup>();

  EXPECT_EQ(ui_->Raycast(Screen({0, 0})), &frontChild);
  // The group sits on Front and covers its child too, so the hit falls through both to Back. Once
  // the group is disabled its setting no longer counts, and the child is hit again.
  group.SetBlocksRaycasts(false);
  EXPECT_EQ(ui_->Raycast(Screen({0, 0})), &back);
  group.SetEnabled(false);
  EXPECT_EQ(ui_->Raycast(Screen({0, 0})), &frontChild);
}

// The last hit test is kept per point; every kind of change that can alter the answer must
// reach the next hit test at that point. Each case asks once (filling the kept answer), changes
// one thing and asks again.
TEST_F(UISystemTest, KeptHitTestAnswerNeverOutlivesAChange) {
  // Each case gets a new scene, and the pointers are valid for that round of the loop alone.
  struct Scene {
    engine::GameObject* root = nullptr;
    engine::Image* back = nullptr;
    engine::GameObject* holder = nullptr;  // carries a CanvasGroup, holds Front
    engine::CanvasGroup* group = nullptr;
    engine::Image* front = nullptr;
    engine::Canvas* overlay = nullptr;  // a second canvas below this one (sort order -1)
    engine::Image* overlayImage = nullptr;
  };
  // The table is built before any scene exists, so a case can name the expected graphic just by
  // its role; the switch in the loop turns the role into a pointer.
  enum class Expect { kBack, kFront, kOverlay, kNewcomer, kNothing };
  struct Case {
    std::string name;
    std::function<engine::Graphic*(Scene&)> change;  // returns a newly made graphic, if any
    Expect expected;
    vec2 point = Screen({0, 0});
  };
  // Back spans -150..150 around the centre and Front spans -20..80 on x, so Front covers the
  // centre but not x 120. Shrunk to 10 units, Front spans 25..35 and no longer reaches the centre.
  const std::vector<Case> cases = {
      {"nothing changed", [](Scene&) { return nullptr; }, Expect::kFront},
      {"another point", [](Scene&) { return nullptr; }, Expect::kBack, Screen({120, 0})},
      {"front moved away",
       [](Scene& s) {
         s.front->rectTransform().SetAnchoredPosition({400, 0});
         return nullptr;
       },
       Expect::kBack},
      {"front shrunk",
       [](Scene& s) {
         s.front->rectTransform().SetSizeDelta({10, 10});
         return nullptr;
       },
       Expect::kBack},
      {"front scaled down",
       [](Scene& s) {
         s.front->transform().SetLocalScale({0.01f, 0.01f, 1.0f});
         return nullptr;
       },
       Expect::kBack},
      {"front hidden",
       [](Scene& s) {
         s.front->gameObject().SetActive(false);
         return nullptr;
       },
       Expect::kBack},
      {"holder hidden",
       [](Scene& s) {
         s.holder->SetActive(false);
         return nullptr;
       },
       Expect::kBack},
      {"front disabled",
       [](Scene& s) {
         s.front->SetEnabled(false);
         return nullptr;
       },
       Expect::kBack},
      {"front no longer a target",
       [](Scene& s) {
         s.front->SetRaycastTarget(false);
         return nullptr;
       },
       Expect::kBack},
      {"group stops blocking",
       [](Scene& s) {
         s.group->SetBlocksRaycasts(false);
         return nullptr;
       },
       Expect::kBack},
      {"holder moved below back",
       [](Scene& s) {
         // As first sibling the holder comes before Back in tree order, so Back is drawn over
         // everything the holder contains.
         s.holder->transform().SetAsFirstSibling();
         return nullptr;
       },
       Expect::kBack},
      {"front moved to the canvas below",
       [](Scene& s) {
         // Sort order beats tree position: on the overlay, at -1, Front lies below everything on
         // this canvas.
         s.front->transform().SetParent(&s.overlay->transform(), false);
         return nullptr;
       },
       Expect::kBack},
      {"canvas order changed",
       [](Scene& s) {
         s.overlay->SetSortOrder(1);
         return nullptr;
       },
       Expect::kOverlay},
      {"this canvas disabled",
       [](Scene& s) {
         // Root is a direct child of the canvas object, so its parent carries the canvas to
         // disable. That leaves the overlay's small image as the one graphic at the point.
         s.root->transform().Parent()->gameObject().GetComponent<engine::Canvas>()->SetEnabled(
             false);
         return nullptr;
       },
       Expect::kOverlay},
      {"new element on top",
       [](Scene& s) -> engine::Graphic* {
         // A new object becomes Root's last child, after the holder, and so lies above Front.
         engine::GameObject& object = engine::GameObject::Create("Newcomer", &s.root->transform());
         auto& rect = object.AddComponent<engine::RectTransform>();
         rect.SetSizeDelta({50, 50});
         return &object.AddComponent<engine::Image>();
       },
       Expect::kNewcomer},
      {"screen size changed",
       [this](Scene&) {
         // The point was worked out when the table was built and stays at pixel (540, 960). On the
         // doubled screen the centre is (1080, 1920) and the scale 2, so the point is now (-270,
         // -480) units from the centre, beyond Back's 150. Root reaches that far but has no
         // graphic.
         ui_->SetScreenSize({2160.0f, 3840.0f});
         return nullptr;
       },
       Expect::kNothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These two undo what the cases about the screen size and the disabled canvas change;
    // otherwise later rounds would start from a different screen.
    ui_->SetScreenSize({1080.0f, 1920.0f});
    canvas_->SetEnabled(true);
    Scene s;
    s.root = &Element("Root", {0, 0}, {1000, 1000}).gameObject();
    s.back = &ImageAt("Back", {0, 0}, {300, 300}, s.root);
    s.holder = &Element("Holder", {0, 0}, {300, 300}, s.root).gameObject();
    s.group = &s.holder->AddComponent<engine::CanvasGroup>();
    // Off the holder's centre, so that it shrinks away from the point about its pivot.
    s.front = &ImageAt("Front", {30, 0}, {100, 100}, s.holder);
    engine::GameObject& overlayObject = engine::GameObject::Create("Overlay");
    s.overlay = &overlayObject.AddComponent<engine::Canvas>();
    s.overlay->SetSortOrder(-1);
    s.overlayImage = &ImageAt("OverlayImage", {0, 0}, {20, 20}, &overlayObject);

    // The first question fills the kept answer and the second may be served from it. Without them
    // the change would meet an empty store and prove nothing.
    ASSERT_EQ(ui_->Raycast(Screen({0, 0})), s.front);
    ASSERT_EQ(ui_->Raycast(Screen({0, 0})), s.front) << "asking again changes nothing";
    engine::Graphic* const made = c.change(s);
    engine::Graphic* expected = nullptr;
    switch (c.expected) {
      case Expect::kBack:
        expected = s.back;
        break;
      case Expect::kFront:
        expected = s.front;
        break;
      case Expect::kOverlay:
        expected = s.overlayImage;
        break;
      case Expect::kNewcomer:
        expected = made;
        break;
      case Expect::kNothing:
        expected = nullptr;
        break;
    }
    // If nothing was made, a hit test that finds nothing would match the null pointer and the case
    // would pass wrongly.
    if (c.expected == Expect::kNewcomer) {
      ASSERT_NE(made, nullptr);
    }
    EXPECT_EQ(ui_->Raycast(c.point), expected);
    EXPECT_EQ(ui_->IsPointerOverUI(c.point), expected != nullptr);

    // Both trees must be gone before the next round, or the old Back, Front and overlay image
    // would lie among the new ones and could take the hit.
    s.root->SetActive(false);
    overlayObject.SetActive(false);
    engine::World::Current().Destroy(*s.root);
    engine::World::Current().Destroy(overlayObject);
    Frames(1);
  }
}

// A destroyed graphic is never given back, and world objects moving and turning leave the kept
// answer alone while interface elements turning do not.
TEST_F(UISystemTest, KeptHitTestAnswerFollowsDestructionAndOnlyInterfaceTurns) {
  engine::Image& back = ImageAt("Back", {0, 0}, {300, 300});
  engine::Image& front = ImageAt("Front", {0, 0}, {100, 100});
  ASSERT_EQ(ui_->Raycast(Screen({0, 0})), &front);
  engine::World::Current().Destroy(front.gameObject());
  Frames(1);
  EXPECT_EQ(ui_->Raycast(Screen({0, 0})), &back);

  engine::GameObject& prop = engine::GameObject::Create("Prop");
  // The revision works as a change counter: as long as the number stands still, no change that
  // matters to the interface was reported. The prop has no parent, so moving, turning and scaling
  // it must not raise the number.
  const std::uint64_t before = engine::UiRevision::Current();
  prop.transform().SetLocalPosition({3, 4, 0});
  prop.transform().SetLocalEulerAngles({0, 0, 30});
  prop.transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(engine::UiRevision::Current(), before) << "a world object's motion";
  back.rectTransform().SetAnchoredPosition(back.rectTransform().AnchoredPosition());
  EXPECT_EQ(engine::UiRevision::Current(), before) << "a layout value set to what it was";
  back.transform().SetLocalEulerAngles({0, 0, 45});
  EXPECT_NE(engine::UiRevision::Current(), before) << "an element turning";
}

// Hit tests place a child inside its parent's frame even when the parent itself is no target.
TEST_F(UISystemTest, TargetsBelowObjectsThatAreNoTargetsAreHitWhereTheyAre) {
  engine::Image& holder = ImageAt("Holder", {300, 300}, {200, 200});
  holder.SetRaycastTarget(false);
  engine::RectTransform& bare = Element("Bare", {-300, -300}, {200, 200});
  engine::Image& inHolder = ImageAt("InHolder", {50, 0}, {40, 40}, &holder.gameObject());
  engine::Image& inBare = ImageAt("InBare", {0, -50}, {40, 40}, &bare.gameObject());
  engine::Image& deep = ImageAt("Deep", {0, 0}, {20, 20}, &inBare.gameObject());
  // Deep lies on the very point that should hit InBare, so the hit test must look past a graphic
  // in front that is no target.
  deep.SetRaycastTarget(false);

  struct Case {
    std::string name;
    vec2 point;
    const engine::Graphic* hit;
  };
  // Child positions add to the parent's: InHolder is at (300 + 50, 300) and InBare at (-300, -300
  // - 50). The points 50 units to the other side lie inside the parents but outside the children,
  // so they must hit nothing.
  const std::vector<Case> cases = {
      {"the child of a non-target image", Screen({350, 300}), &inHolder},
      {"the non-target image around it", Screen({250, 300}), nullptr},
      {"the child of a bare element", Screen({-300, -350}), &inBare},
      {"the bare element around it", Screen({-300, -250}), nullptr},
      {"where the child would be without its parent's offset", Screen({50, 0}), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ui_->Raycast(c.point), c.hit);
  }
  // Drawing still visits the graphics that are no targets, in tree order.
  const std::vector<engine::Graphic*> expected = {&holder, &inHolder, &inBare, &deep};
  EXPECT_EQ(ui_->DrawOrder(), expected);
}

TEST_F(UISystemTest, TopMostFollowsSortOrderThenTreeOrder) {
  engine::Image& first = ImageAt("First", {0, 0}, {300, 300});
  engine::Image& second = ImageAt("Second", {0, 0}, {300, 300});
  EXPECT_EQ(ui_->Raycast(Screen({0, 0})), &second) << "later siblings are on top";

  engine::Image& child = ImageAt("Child", {0, 0}, {100, 100}, &first.gameObject());
  EXPECT_EQ(ui_->Raycast(Screen({0, 0})), &second)
      << "a child stays below its parent's later sibling";
  // Moving First to the end takes its child along, so both now come after Second and the child is
  // the last of the three.
  first.transform().SetAsLastSibling();
  EXPECT_EQ(ui_->Raycast(Screen({0, 0})), &child) << "children draw above their parent";

  // Between canvases the sort order decides, whatever the creation order.
  engine::GameObject& overlayObject = engine::GameObject::Create("Overlay");
  auto& overlay = overlayObject.AddComponent<engine::Canvas>();
  overlay.SetSortOrder(-1);
  engine::Image& popup = ImageAt("Popup", {0, 0}, {50, 50}, &overlayObject);
  EXPECT_EQ(ui_->Raycast(Screen({0, 0})), &child);
  overlay.SetSortOrder(5);
  EXPECT_EQ(ui_->Raycast(Screen({0, 0})), &popup);

  // Within a canvas a parent comes just before its children; the canvas with the higher sort order
  // follows as a whole.
  const std::vector<engine::Graphic*> expected = {&second, &first, &child, &popup};
  EXPECT_EQ(ui_->DrawOrder(), expected);
}

// A canvas inside another canvas's tree is walked once, as its own root in its sort order; a
// canvas disabled and enabled again goes after the others of its sort order.
TEST_F(UISystemTest, NestedAndReEnabledCanvasesKeepTheirPlaceInTheOrder) {
  engine::Image& base = ImageAt("Base", {0, 0}, {300, 300});
  engine::GameObject& nestedObject = Element("Nested", {0, 0}, {300, 300}).gameObject();
  auto& nested = nestedObject.AddComponent<engine::Canvas>();
  engine::Image& inner = ImageAt("Inner", {0, 0}, {100, 100}, &nestedObject);
  engine::Image& after = ImageAt("After", {200, 200}, {50, 50});
  // The nested canvas (sort order 0, enabled later) comes after the whole first canvas.
  EXPECT_EQ(ui_->DrawOrder(), (std::vector<engine::Graphic*>{&base, &after, &inner}));
  EXPECT_EQ(ui_->Raycast(Screen({0, 0})), &inner);

  nested.SetSortOrder(-1);
  EXPECT_EQ(ui_->DrawOrder(), (std::vector<engine::Graphic*>{&inner, &base, &after}));
  EXPECT_EQ(ui_->Raycast(Screen({0, 0})), &base);

  nested.SetSortOrder(0);
  // Switching the canvas off and on changes no sort order, but it moves the canvas behind the
  // nested one among those with order 0. Inner therefore drops from last to first in the drawing
  // order.
  canvas_->SetEnabled(false);
  canvas_->SetEnabled(true);
  // The outer canvas is now the later one of sort order 0; its walk skips the nested canvas.
  EXPECT_EQ(ui_->DrawOrder(), (std::vector<engine::Graphic*>{&inner, &base, &after}));
  nestedObject.SetActive(false);
  EXPECT_EQ(ui_->DrawOrder(), (std::vector<engine::Graphic*>{&base, &after}));
  EXPECT_EQ(ui_->Raycast(Screen({0, 0})), &base);
}

// Records the events it receives, for routing tests.
class Recorder final : public engine::Component, public engine::PointerHandler {
 public:
  void OnPointerDown(const engine::PointerEvent& e) override { Log("down", e); }
  void OnDrag(const engine::PointerEvent& e) override { Log("drag", e); }
  void OnPointerUp(const engine::PointerEvent& e) override { Log("up", e); }
  void OnPointerClick(const engine::PointerEvent& e) override { Log("click", e); }
  void OnPointerEnter(const engine::PointerEvent& e) override { Log("enter", e); }
  void OnPointerExit(const engine::PointerEvent& e) override { Log("exit", e); }

  std::vector<std::string> events;
  engine::PointerEvent last;

 private:
  // The event is copied, so a test can still read its positions after the frame that sent it.
  void Log(const char* what, const engine::PointerEvent& e) {
    events.emplace_back(what);
    last = e;
  }
};

TEST_F(UISystemTest, EventsGoToTheNearestHandlerAboveTheHitGraphic) {
  engine::Image& panel = ImageAt("Panel", {0, 0}, {400, 400});
  auto& panelRecorder = panel.gameObject().AddComponent<Recorder>();
  // The icon has no handler of its own: its presses go to the panel.
  ImageAt("Icon", {0, 0}, {100, 100}, &panel.gameObject());

  // The point is within the icon, which reaches 50 units from the centre, so the icon is the
  // graphic hit and the panel gets the events by way of the parent chain.
  Press(Screen({10, 10}));
  Move(Screen({30, 10}));
  Move(Screen({30, 10}));  // no movement, no drag
  Release(Screen({30, 10}));
  // Enter comes before down because a press is also the pointer's arrival, and exit closes the
  // list after the click. The second move to the same point adds no second drag.
  const std::vector<std::string> expected = {"enter", "down", "drag", "up", "click", "exit"};
  EXPECT_EQ(panelRecorder.events, expected);
  EXPECT_EQ(panelRecorder.last.pressPosition, Screen({10, 10}));
  EXPECT_EQ(panelRecorder.last.position, Screen({30, 10}));
}

TEST_F(UISystemTest, DisabledHandlerPassesEventsToItsParent) {
  engine::Image& panel = ImageAt("Panel", {0, 0}, {400, 400});
  auto& panelRecorder = panel.gameObject().AddComponent<Recorder>();
  engine::Image& icon = ImageAt("Icon", {0, 0}, {100, 100}, &panel.gameObject());
  auto& iconRecorder = icon.gameObject().AddComponent<Recorder>();

  Tap(Screen({0, 0}));
  EXPECT_EQ(std::count(iconRecorder.events.begin(), iconRecorder.events.end(), "click"), 1);
  // The nearest handler takes the press for itself: the panel must not see it as well while the
  // icon's recorder is enabled.
  EXPECT_TRUE(std::find(panelRecorder.events.begin(), panelRecorder.events.end(), "down") ==
              panelRecorder.events.end());

  iconRecorder.SetEnabled(false);
  // Clearing comes after the disabling, so whatever the disabling itself may send is not mistaken
  // for part of the tap.
  iconRecorder.events.clear();
  Tap(Screen({0, 0}));
  EXPECT_TRUE(iconRecorder.events.empty());
  EXPECT_EQ(std::count(panelRecorder.events.begin(), panelRecorder.events.end(), "click"), 1);
}

TEST_F(UISystemTest, ReleaseAfterTheHandlerWasDeactivatedSendsNothing) {
  engine::Image& panel = ImageAt("Panel", {0, 0}, {400, 400});
  auto& recorder = panel.gameObject().AddComponent<Recorder>();
  Press(Screen({0, 0}));
  // The handler disappears between press and release. The list is cleared after that, so the test
  // looks at the release alone and not at events sent by the deactivation.
  panel.gameObject().SetActive(false);
  recorder.events.clear();
  Release(Screen({0, 0}));
  EXPECT_TRUE(recorder.events.empty());
}

// The default pointer source is the engine's Input, whichever of the two systems was added
// first.
class UiInputTest : public testing_support::EngineFixture {};

TEST_F(UiInputTest, TouchesFromInputPressAndClickButtons) {
  // The interface system is added before the input it reads from, so it cannot depend on finding
  // the input when it is added itself. No render system is present, so the screen size has to be
  // set by hand.
  auto& ui = Eng().AddSystem<engine::UISystem>();
  auto& input = Eng().AddSystem<engine::Input>();
  ui.SetScreenSize({1080, 1920});
  engine::GameObject& canvas = engine::GameObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& object = engine::GameObject::Create("Button", &canvas.transform());
  object.AddComponent<engine::RectTransform>().SetSizeDelta({200, 100});
  object.AddComponent<engine::Image>();
  auto& button = object.AddComponent<engine::Button>();
  int clicks = 0;
  button.OnClick().Add([&] { ++clicks; });

  input.InjectTouch(engine::TouchPhase::Began, {540, 960});
  Frames(1);
  EXPECT_TRUE(button.IsPressed());
  EXPECT_TRUE(ui.IsPointerOverUI());
  input.InjectTouch(engine::TouchPhase::Moved, {560, 970});
  // The touch ends at (560, 970), away from where it began but still on the button, which spans x
  // 440..640 and y 910..1010, so the movement does not cancel the click.
  input.InjectTouch(engine::TouchPhase::Ended, {560, 970});
  Frames(2);
  EXPECT_EQ(clicks, 1);

  input.InjectTouch(engine::TouchPhase::Began, {540, 960});
  // At y 1500 the finger is far above the button's top edge at 1010. The press began on the
  // button, but a click also needs the release to be on it.
  input.InjectTouch(engine::TouchPhase::Moved, {540, 1500});
  Frames(1);
  input.InjectTouch(engine::TouchPhase::Ended, {540, 1500});
  Frames(2);
  EXPECT_EQ(clicks, 1) << "released off the button";
}

}  // namespace
