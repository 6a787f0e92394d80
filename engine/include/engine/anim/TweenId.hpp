#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// The id a tween is grouped by for Kill / Pause / Play / IsTweening: a text ("speed_mult_tween")
// or an object's address (a component that owns its tweens passes `this`). An address id is only
// compared, never followed, so it may outlive the object it names. A default id is "none" and
// matches nothing.
class TweenId {
 public:
  TweenId() = default;
  TweenId(const char* text) : text_(text != nullptr ? text : "") {}
  TweenId(std::string text) : text_(std::move(text)) {}
  TweenId(std::string_view text) : text_(text) {}
  template <typename T>
  requires(!std::same_as<std::remove_cv_t<T>, char>) TweenId(const T* object)
      : object_(static_cast<const void*>(object)) {}

  bool IsNone() const { return object_ == nullptr && text_.empty(); }
  const std::string& Text() const { return text_; }
  const void* Object() const { return object_; }

  // Two ids match when they are equal and not none.
  bool Matches(const TweenId& other) const { return !IsNone() && *this == other; }
  friend bool operator==(const TweenId&, const TweenId&) = default;

 private:
  std::string text_;
  const void* object_ = nullptr;
};

}  // namespace engine
