#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/World.hpp"
#include "support/EngineFixture.hpp"

namespace {

using testing_support::EngineFixture;

std::vector<std::string>* gLog = nullptr;

// Records every lifecycle call as "name:Callback".
class Recorder : public engine::Component {
 public:
  explicit Recorder(std::string name) : name_(std::move(name)) {}
  std::function<void()> onUpdate;
  std::function<void()> onAwake;
  std::function<void()> onStart;

 protected:
  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake();
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart();
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { gLog->push_back(name_ + ":" + what); }
  std::string name_;
};

// Overrides nothing; used to check that sibling components still get their calls.
class Sibling : public engine::Component {
 public:
  int awakeSawRecorder = -1;

 protected:
  void Awake() override { awakeSawRecorder = GetComponent<Recorder>() != nullptr ? 1 : 0; }
};

class LifecycleTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gLog = &log_;
  }
  void TearDown() override {
    EngineFixture::TearDown();
    gLog = nullptr;
  }
  std::vector<std::string> Take() { return std::exchange(log_, {}); }
  std::vector<std::string> log_;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, FirstFrameRunsAwakeEnableStartThenFixedUpdateLate) {
  auto& go = engine::GameObject::Create("a");
  go.AddComponent<Recorder>("a");
  EXPECT_EQ(Take(), (Calls{"a:Awake", "a:OnEnable"}));
  // 0.02 s frames give exactly one physics step per frame.
  Frames(1, 0.02f);
  EXPECT_EQ(Take(), (Calls{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  Frames(1, 0.02f);
  EXPECT_EQ(Take(), (Calls{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
  auto& spawner = engine::GameObject::Create("spawner");
  auto& rec = spawner.AddComponent<Recorder>("s");
  bool spawned = false;
  Take();
  rec.onUpdate = [&] {
    if (spawned) return;
    spawned = true;
    engine::GameObject::Create("b").AddComponent<Recorder>("b");
  };
  Frames(1, 0.01f);  // no physics step this frame
  EXPECT_EQ(Take(), (Calls{"s:Start", "s:Update", "b:Awake", "b:OnEnable", "s:LateUpdate"}));
  Frames(1, 0.01f);  // 0.02 s accumulated: one physics step
  EXPECT_EQ(Take(), (Calls{"b:Start", "s:FixedUpdate", "b:FixedUpdate", "s:Update", "b:Update",
                           "s:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  auto& go = engine::GameObject::Create("a");
  go.SetActive(false);
  go.AddComponent<Recorder>("a");
  Frames(2, 0.01f);
  EXPECT_TRUE(Take().empty());
  go.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a:Awake", "a:OnEnable"}));
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a:OnDisable", "a:OnEnable"}));
}

// A component that is awake but inactive (an idle pooled copy) at the start point leaves the
// start list; it must still start once, before its first update, whichever way it comes back.
TEST_F(LifecycleTest, ComponentInactiveAtItsStartPointStartsOnceWhenItComesBack) {
  struct Case {
    const char* name;
    bool viaComponent;  // disable the component instead of deactivating the object
  };
  for (const Case& c : {Case{"object", false}, Case{"component", true}}) {
    SCOPED_TRACE(c.name);
    auto& go = engine::GameObject::Create("a");
    auto& rec = go.AddComponent<Recorder>("a");
    auto off = [&] { c.viaComponent ? rec.SetEnabled(false) : go.SetActive(false); };
    auto on = [&] { c.viaComponent ? rec.SetEnabled(true) : go.SetActive(true); };
    off();
    Take();
    Frames(3, 0.01f);
    EXPECT_TRUE(Take().empty());
    // Back and away again between two frames: no start yet, and it stays owed.
    on();
    off();
    Frames(1, 0.01f);
    EXPECT_EQ(Take(), (Calls{"a:OnEnable", "a:OnDisable"}));
    on();
    Frames(1, 0.02f);
    EXPECT_EQ(Take(),
              (Calls{"a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    off();
    on();
    Frames(1, 0.02f);
    EXPECT_EQ(Take(),
              (Calls{"a:OnDisable", "a:OnEnable", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    World().Destroy(go);
    Frames(1, 0.01f);
    Take();
  }
}

// Phases call components in the order they were added, however late one of them starts (a
// pooled copy taken for the first time, a panel shown later), and when one starts while another
// that overrides nothing has left the phase lists.
TEST_F(LifecycleTest, ComponentStartingLateKeepsItsPlaceInThePhaseOrder) {
  for (int late = 0; late < 3; ++late) {
    SCOPED_TRACE(late);
    const std::vector<std::string> names = {"a", "b", "c"};
    std::vector<engine::GameObject*> objects;
    for (const std::string& name : names) {
      auto& go = engine::GameObject::Create(name);
      if (objects.size() == static_cast<std::size_t>(late)) go.SetActive(false);
      go.AddComponent<Recorder>(name);
      go.AddComponent<Sibling>();
      objects.push_back(&go);
    }
    Frames(2, 0.01f);
    Take();
    objects[static_cast<std::size_t>(late)]->SetActive(true);
    Take();
    Frames(1, 0.01f);
    Calls expected = {names[static_cast<std::size_t>(late)] + ":Start"};
    for (const std::string& name : names) expected.push_back(name + ":Update");
    for (const std::string& name : names) expected.push_back(name + ":LateUpdate");
    EXPECT_EQ(Take(), expected);
    Frames(1, 0.02f);
    expected.clear();
    for (const char* phase : {":FixedUpdate", ":Update", ":LateUpdate"}) {
      for (const std::string& name : names) expected.push_back(name + phase);
    }
    EXPECT_EQ(Take(), expected);
    for (engine::GameObject* go : objects) World().Destroy(*go);
    Frames(1, 0.01f);
    Take();
  }
}

// One destroyed at once from its Start never reaches a phase; those starting beside it do.
TEST_F(LifecycleTest, ComponentDestroyedInItsStartIsNeverUpdated) {
  auto& a = engine::GameObject::Create("a");
  a.AddComponent<Recorder>("a");
  auto& b = engine::GameObject::Create("b");
  b.AddComponent<Recorder>("b").onStart = [&] { World().DestroyImmediate(b); };
  engine::GameObject::Create("c").AddComponent<Recorder>("c");
  Take();
  Frames(1, 0.01f);
  EXPECT_EQ(Take(), (Calls{"a:Start", "b:Start", "b:OnDisable", "b:OnDestroy", "c:Start",
                           "a:Update", "c:Update", "a:LateUpdate", "c:LateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndDisabledComponentSkipsUpdate) {
  auto& parent = engine::GameObject::Create("p");
  auto& child = engine::GameObject::Create("c", &parent.transform());
  auto& rec = child.AddComponent<Recorder>("c");
  Frames(1, 0.01f);
  Take();
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_EQ(Take(), (Calls{"c:OnDisable"}));
  Frames(1, 0.01f);
  EXPECT_TRUE(Take().empty());
  parent.SetActive(true);
  rec.SetEnabled(false);
  EXPECT_EQ(Take(), (Calls{"c:OnEnable", "c:OnDisable"}));
  Frames(1, 0.01f);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndHandlesReportIt) {
  auto& victim = engine::GameObject::Create("v");
  auto& child = engine::GameObject::Create("vc", &victim.transform());
  child.AddComponent<Recorder>("vc");
  victim.AddComponent<Recorder>("v");
  auto& killer = engine::GameObject::Create("k").AddComponent<Recorder>("k");
  engine::Handle<engine::GameObject> victimHandle(victim);
  engine::Handle<Recorder> childRecorder(child.GetComponent<Recorder>());
  bool killed = false;
  killer.onUpdate = [&] {
    if (killed) return;
    killed = true;
    World().Destroy(victim);
    // Still alive for the rest of the frame.
    EXPECT_TRUE(victimHandle.IsAlive());
    EXPECT_TRUE(victim.IsDestroying());
  };
  Frames(1, 0.01f);
  EXPECT_FALSE(victimHandle.IsAlive());
  EXPECT_FALSE(childRecorder.IsAlive());
  const Calls calls = Take();
  // Both run their OnDisable before either runs OnDestroy, parent first.
  const Calls tail(calls.end() - 4, calls.end());
  EXPECT_EQ(tail, (Calls{"v:OnDisable", "vc:OnDisable", "v:OnDestroy", "vc:OnDestroy"}));
  EXPECT_EQ(World().ObjectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
  auto& go = engine::GameObject::Create("a");
  auto& rec = go.AddComponent<Recorder>("a");
  go.AddComponent<Sibling>();
  engine::Handle<Recorder> h(rec);
  World().Destroy(rec);
  Frames(1, 0.01f);
  EXPECT_FALSE(h.IsAlive());
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
  EXPECT_NE(go.GetComponent<Sibling>(), nullptr);
}

TEST_F(LifecycleTest, TemplateInstantiationRunsAwakeAfterTheWholeTreeExists) {
  Eng().prefabs().Register("Pair", [](engine::Transform* parent) -> engine::GameObject& {
    auto& root = engine::GameObject::Create("root", parent);
    auto& sibling = root.AddComponent<Sibling>();
    (void)sibling;
    root.AddComponent<Recorder>("r");
    return root;
  });
  engine::GameObject* made = Eng().prefabs().Get("Pair").Instantiate();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name(), "Pair");
  EXPECT_EQ(made->GetComponent<Sibling>()->awakeSawRecorder, 1);
  EXPECT_EQ(Take(), (Calls{"r:Awake", "r:OnEnable"}));
  EXPECT_FALSE(Eng().prefabs().Get("Missing").Valid());
  EXPECT_TRUE(console_.Contains(engine::Console::Kind::Error, "Missing"));
}

TEST_F(LifecycleTest, LookupsFollowTreeOrderAndActivity) {
  auto& root = engine::GameObject::Create("root");
  auto& a = engine::GameObject::Create("a", &root.transform());
  auto& b = engine::GameObject::Create("b", &root.transform());
  auto& a1 = engine::GameObject::Create("a1", &a.transform());
  Recorder& rb = b.AddComponent<Recorder>("b");
  Recorder& ra1 = a1.AddComponent<Recorder>("a1");
  Recorder& rroot = root.AddComponent<Recorder>("root");
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&rroot, &ra1, &rb}));
  a.SetActive(false);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&rroot, &rb}));
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 3u);
  // The list-free walk visits the same components in the same order.
  for (const bool includeInactive : {false, true}) {
    std::vector<Recorder*> visited;
    root.ForEachComponentInChildren<Recorder>([&](Recorder& r) { visited.push_back(&r); },
                                              includeInactive);
    EXPECT_EQ(visited, root.GetComponentsInChildren<Recorder>(includeInactive)) << includeInactive;
  }
  EXPECT_EQ(World().FindObjectsOfType<Recorder>().size(), 2u);
  EXPECT_EQ(World().FindObjectsOfType<Recorder>(true).size(), 3u);
  EXPECT_EQ(a1.GetComponentInParent<Recorder>(), &ra1);
  EXPECT_EQ(a.GetComponentInParent<Recorder>(), &rroot);
  EXPECT_EQ(root.transform().Find("a/a1"), &a1.transform());
  EXPECT_EQ(root.transform().Find("a/zz"), nullptr);
}

// An interface some components implement, as contact handlers find one another.
class Touchable {
 public:
  virtual ~Touchable() = default;
  virtual void Touch() = 0;
};
class TouchRecorder : public Recorder, public Touchable {
 public:
  using Recorder::Recorder;
  std::function<void()> onTouch;
  int touches = 0;
  void Touch() override {
    ++touches;
    if (onTouch) onTouch();
  }
};

TEST_F(LifecycleTest, ForEachComponentWalksOneObjectsMatchesSafelyAsTheListGrows) {
  auto& object = engine::GameObject::Create("other");
  auto& first = object.AddComponent<TouchRecorder>("first");
  object.AddComponent<Recorder>("plain");
  auto& second = object.AddComponent<TouchRecorder>("second");
  engine::GameObject::Create("child", &object.transform()).AddComponent<TouchRecorder>("child");

  // Every match on the object itself, in list order, through the interface; children are not
  // walked. A handler that adds components (here two, growing the list past its capacity) does
  // not break the walk, and a touchable it adds is visited in its turn.
  TouchRecorder* added = nullptr;
  first.onTouch = [&] {
    for (int i = 0; i < 8; ++i) object.AddComponent<Recorder>("filler");
    added = &object.AddComponent<TouchRecorder>("added");
  };
  std::vector<Touchable*> visited;
  object.ForEachComponent<Touchable>([&](Touchable& t) {
    visited.push_back(&t);
    t.Touch();
  });
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(visited, (std::vector<Touchable*>{&first, &second, added}));

  // Returning false ends the walk.
  first.onTouch = nullptr;
  int calls = 0;
  object.ForEachComponent<TouchRecorder>([&](TouchRecorder& t) {
    ++calls;
    return &t != &first;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(second.touches, 1);
}

}  // namespace
