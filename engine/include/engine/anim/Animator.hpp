#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

// A small state machine of timed clips, driven by named triggers and bools:
//
//   Animator& anim = cannon.AddComponent<Animator>();
//   anim.AddClip({"Idle", 1.0f, true});
//   anim.AddClip({"Fire", 0.2f, false, "Idle", {{0.2f, "End"}}, [&](float u) { Recoil(u); }});
//   anim.AddTriggerTransition("", "Fire", "Fire");
//   ...
//   anim.SetTrigger("Fire");
//
// It animates through callbacks: each frame the playing clip's `sample` gets its normalised time,
// and events fire as the clip passes their times (an event at the clip's length is an end
// event). The first clip added is the entry clip. Transitions are checked in the order they were
// added, whenever a parameter changes and every frame: a trigger stays set until a transition
// consumes it (or ResetTrigger), and restarts its target clip even when it is already playing;
// a bool transition enters its clip only when another clip is playing. A non-looping clip that
// ends goes on to its `next` clip, or holds its last frame.
//
// Time is the game clock by default (frozen at time scale 0) or the real clock. Callbacks may
// change parameters, play clips or destroy the object (but not add clips); a clip change stops
// the events of the clip that was left. Looping clips fire their end events and then their
// start (time 0) events at every wrap; a step over several whole laps fires the events of one
// lap for all of them, so the cost of a step never grows with its length.
class Animator : public Component {
 public:
  struct ClipEvent {
    float time = 0.0f;  // seconds from the clip's start
    std::string name{};
    std::function<void()> callback{};  // may be empty: OnClipEvent still hears it
  };
  struct Clip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::string next{};  // entered when a non-looping clip ends; empty: hold the end
    std::vector<ClipEvent> events{};
    std::function<void(float normalizedTime)> sample{};
  };
  enum class Condition : std::uint8_t { Trigger, BoolTrue, BoolFalse };
  struct Transition {
    std::string from{};  // empty: from any clip
    std::string parameter{};
    Condition condition = Condition::Trigger;
    std::string to{};
  };

  Animator& AddClip(Clip clip);
  Animator& AddTransition(Transition transition);
  Animator& AddTriggerTransition(std::string from, std::string trigger, std::string to);
  Animator& AddBoolTransition(std::string from, std::string parameter, bool value, std::string to);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // Enters a clip by name at its start (an unknown name is a programming error).
  void Play(std::string_view clip);

  void SetTimeKind(TimeKind time) { time_ = time; }
  TimeKind GetTimeKind() const { return time_; }
  void SetSpeed(float speed) { speed_ = speed; }
  float Speed() const { return speed_; }

  // The playing clip's name (empty before any clip exists), its time in seconds and as a
  // fraction of its length.
  const std::string& CurrentClip() const;
  float ClipTime() const { return clipTime_; }
  float NormalizedTime() const;

  // Every event of every clip, after the event's own callback: (clip name, event name).
  Event<void(std::string_view, std::string_view)> OnClipEvent;

 protected:
  void Update() override;

 private:
  struct Parameter {
    std::string name;
    bool value = false;
    bool trigger = false;
  };

  void EnsureEntered();
  void Enter(int clip);
  void EvaluateTransitions();
  // Fires the events of the current clip with times in (from, to]; false when a callback left
  // the clip.
  bool FireEvents(float from, float to);
  void Advance(float dt);
  int FindClip(std::string_view name) const;
  Parameter& Param(std::string_view name);
  const Parameter* FindParam(std::string_view name) const;

  std::vector<Clip> clips_;
  std::vector<Transition> transitions_;
  std::vector<Parameter> parameters_;
  int current_ = -1;
  float clipTime_ = 0.0f;
  bool finished_ = false;
  std::uint64_t entries_ = 0;  // counts clip entries, so callbacks can tell a change happened
  TimeKind time_ = TimeKind::Game;
  float speed_ = 1.0f;
  bool evaluating_ = false;
};

}  // namespace engine
