/*
 * Plays one clip at a time, firing its timed events and calling its sample function with
 * normalized time. Transitions test named trigger and bool parameters and choose the next clip;
 * they are evaluated when a parameter is set and at the start of each Update, before time
 * advances. Callbacks may switch clips in the middle of any of this. Every entry therefore raises
 * entries_, and code that has run callbacks compares the counter to learn whether its clip is
 * still the one playing. Clips have to be added before the transitions that lead to them.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/core/Time.hpp"

namespace engine {
namespace {

// Before every event time, so that events at 0 fire on entry and at every wrap.
constexpr float kBeforeStart = -1.0f;
// Transitions that lead into one another are followed this many steps in one evaluation.
constexpr int kMaxChainedTransitions = 8;

}  // namespace

Animator& Animator::AddClip(Clip clip) {
  assert(FindClip(clip.name) < 0 && "clip names must be unique");
  clip.length = std::max(clip.length, 0.0f);
  // Event times are kept within 0 to length, the range the passes in Advance cover; one placed
  // later would never be reached.
  for (ClipEvent& e : clip.events) e.time = std::clamp(e.time, 0.0f, clip.length);
  // FireEvents walks the list in order, so sorting makes events fire by time; those at the same
  // time keep the order they were given in.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  clips_.push_back(std::move(clip));
  return *this;
}

Animator& Animator::AddTransition(Transition transition) {
  assert(FindClip(transition.to) >= 0 && "a transition must lead to a known clip");
  transitions_.push_back(std::move(transition));
  return *this;
}

Animator& Animator::AddTriggerTransition(std::string from, std::string trigger, std::string to) {
  return AddTransition({std::move(from), std::move(trigger), Condition::Trigger, std::move(to)});
}

Animator& Animator::AddBoolTransition(std::string from, std::string parameter, bool value,
                                      std::string to) {
  return AddTransition({std::move(from), std::move(parameter),
                        value ? Condition::BoolTrue : Condition::BoolFalse, std::move(to)});
}

int Animator::FindClip(std::string_view name) const {
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Finds the parameter or adds it. A name holds one kind at a time: the latest SetTrigger,
// ResetTrigger or SetBool decides whether it is a trigger or a bool.
Animator::Parameter& Animator::Param(std::string_view name) {
  for (Parameter& p : parameters_) {
    if (p.name == name) return p;
  }
  parameters_.push_back({std::string(name)});
  return parameters_.back();
}

const Animator::Parameter* Animator::FindParam(std::string_view name) const {
  for (const Parameter& p : parameters_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Transitions are tried at once. A trigger that none of them takes stays set until a later
// evaluation uses it or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
  Parameter& p = Param(name);
  p.trigger = true;
  p.value = true;
  EvaluateTransitions();
}

void Animator::ResetTrigger(std::string_view name) {
  Parameter& p = Param(name);
  p.trigger = true;
  p.value = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = FindParam(name);
  return p != nullptr && p->trigger && p->value;
}

void Animator::SetBool(std::string_view name, bool value) {
  Parameter& p = Param(name);
  p.trigger = false;
  p.value = value;
  EvaluateTransitions();
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = FindParam(name);
  return p != nullptr && !p->trigger && p->value;
}

void Animator::Play(std::string_view clip) {
  const int index = FindClip(clip);
  assert(index >= 0 && "unknown clip");
  if (index >= 0) Enter(index);
}

const std::string& Animator::CurrentClip() const {
  static const std::string kNone;
  return current_ >= 0 ? clips_[static_cast<std::size_t>(current_)].name : kNone;
}

float Animator::NormalizedTime() const {
  if (current_ < 0) return 0.0f;
  const float length = clips_[static_cast<std::size_t>(current_)].length;
  // A clip without length counts as complete, which also avoids dividing by zero.
  return length > 0.0f ? clipTime_ / length : 1.0f;
}

// With nothing played yet, the first clip added is the starting one.
void Animator::EnsureEntered() {
  if (current_ < 0 && !clips_.empty()) Enter(0);
}

void Animator::Enter(int clip) {
  current_ = clip;
  clipTime_ = 0.0f;
  finished_ = false;
  // Counts re-entry of the same clip too, which comparing clip indices would miss.
  ++entries_;
  const std::uint64_t entry = entries_;
  // A callback that entered another clip has already had that clip sampled, so this older entry
  // stops here.
  if (!FireEvents(kBeforeStart, 0.0f)) return;
  const Clip& c = clips_[static_cast<std::size_t>(current_)];
  if (c.sample && entries_ == entry) c.sample(0.0f);
}

void Animator::EvaluateTransitions() {
  // Entering a clip can run callbacks that change parameters; the outer pass sees them.
  if (evaluating_) return;
  evaluating_ = true;
  EnsureEntered();
  // The limit ends cycles, such as two clips whose bool transitions lead to each other while both
  // conditions hold.
  for (int step = 0; step < kMaxChainedTransitions; ++step) {
    bool fired = false;
    // Transitions are tried in the order they were added and the first match wins. An empty from
    // matches any clip.
    for (std::size_t i = 0; i < transitions_.size() && !fired; ++i) {
      const Transition& t = transitions_[i];
      if (!t.from.empty() && (current_ < 0 || CurrentClip() != t.from)) continue;
      Parameter* p = nullptr;
      for (Parameter& candidate : parameters_) {
        if (candidate.name == t.parameter) p = &candidate;
      }
      // A parameter that was never set is not in the list, so even a BoolFalse transition waits
      // for the first SetBool.
      if (p == nullptr) continue;
      const int target = FindClip(t.to);
      switch (t.condition) {
        case Condition::Trigger:
          if (!p->trigger || !p->value) continue;
          // Used up before Enter runs callbacks, so one SetTrigger drives one transition and a
          // trigger set again by a callback is not lost.
          p->value = false;
          break;
        case Condition::BoolTrue:
        case Condition::BoolFalse:
          if (p->trigger || p->value != (t.condition == Condition::BoolTrue)) continue;
          // A bool stays true after the move, so without this a transition from any clip would
          // restart its own target at every evaluation.
          if (target == current_) continue;
          break;
      }
      fired = true;
      Enter(target);
    }
    if (!fired) break;
  }
  evaluating_ = false;
}

// Fires the events after from, up to and including to, and returns false as soon as a callback has
// entered a clip. With the open start, an event at 0.1 fires in the step from 0 to 0.1 and not
// again in the step from 0.1 to 0.2.
bool Animator::FireEvents(float from, float to) {
  const std::uint64_t entry = entries_;
  const std::size_t clip = static_cast<std::size_t>(current_);
  const std::size_t count = clips_[clip].events.size();
  for (std::size_t i = 0; i < count; ++i) {
    const ClipEvent& e = clips_[clip].events[i];
    if (e.time <= from || e.time > to) continue;
    if (e.callback) e.callback();
    if (entries_ != entry) return false;
    OnClipEvent.Invoke(clips_[clip].name, clips_[clip].events[i].name);
    if (entries_ != entry) return false;
  }
  return true;
}

void Animator::Advance(float dt) {
  if (current_ < 0) return;
  const std::uint64_t entry = entries_;
  const Clip& c = clips_[static_cast<std::size_t>(current_)];
  float from = clipTime_;
  float to = clipTime_ + dt * speed_;
  if (!std::isfinite(to)) return;  // a step or speed beyond reason: the clip stays where it is
  if (c.loop && c.length > 0.0f && to >= c.length) {
    // The wrap is computed, not stepped, so a huge step costs no more than a small one. The
    // events fire for the end of the current lap and, when whole laps were skipped, for one
    // full lap standing for all of them; then for the start of the lap the clip lands in.
    const float laps = std::floor(to / c.length);
    float landed = to - laps * c.length;
    if (!(landed >= 0.0f && landed < c.length)) landed = 0.0f;  // rounding at the lap's end
    // For a length of 1 and a step from 0.8 to 3.3, laps is 3 and landed about 0.3: events fire
    // over 0.8 to 1, then one whole lap, then 0 to 0.3.
    if (!FireEvents(from, c.length)) return;
    if (laps >= 2.0f && !FireEvents(kBeforeStart, c.length)) return;
    if (!FireEvents(kBeforeStart, landed)) return;
    clipTime_ = landed;
    return;
  }
  if (c.loop && c.length > 0.0f) {
    if (!FireEvents(from, to)) return;
    clipTime_ = to;
    return;
  }
  // Clips that do not loop stop at their length. A looping clip of zero length also comes here and
  // finishes at once.
  to = std::min(to, c.length);
  if (!FireEvents(from, to) || entries_ != entry) return;
  clipTime_ = to;
  if (clipTime_ >= c.length && !finished_) {
    // Set before Play, because entering the next clip clears the flag again.
    finished_ = true;
    if (!c.next.empty()) Play(c.next);
  }
}

void Animator::Update() {
  EvaluateTransitions();
  const std::uint64_t entry = entries_;
  Advance(time_ == TimeKind::Game ? Time::DeltaTime() : Time::UnscaledDeltaTime());
  // A clip entered during Advance was sampled at 0 by Enter and starts moving in the next Update.
  if (current_ < 0 || entries_ != entry) return;
  const Clip& c = clips_[static_cast<std::size_t>(current_)];
  if (c.sample) c.sample(NormalizedTime());
}

}  // namespace engine
