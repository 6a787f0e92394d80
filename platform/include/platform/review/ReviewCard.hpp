#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Text;
}  // namespace engine

namespace platform {

// The store's review card as the stand-in shows it in a window: a small card over everything
// (kSortOrder, above the house advertisements) on a dim veil that takes every touch, with
// "Enjoying <app>?", five stars and "Not now". It closes itself `seconds` of real time after it
// opened, on a tap on a star or on "Not now", or on Back (Escape on a desktop), which answers as
// "Not now"; `onClosed` then runs once, with how it closed and the stars tapped (0 unless rated).
// Update runs on real time, so the card counts down while the game is paused. Back is read in
// LateUpdate, after every Update of its frame: the app stands aside while the card holds the focus
// (see StandInReview::CardShown), so the press that closes the card reaches nothing under it.
//
// Owned by its object, which the stand-in creates (persistent) and destroys once it has closed.
class ReviewCard final : public engine::Component {
 public:
  static constexpr int kSortOrder = 30100;
  static constexpr int kStarCount = 5;

  enum class Outcome { Open, Rated, NotNow, TimedOut };

  // Shows the card for `appName`, closing by itself after `seconds` of real time.
  void Open(const std::string& appName, double seconds,
            std::function<void(Outcome, int stars)> onClosed);

  // Forgets `onClosed` (its owner is going); the card then closes without telling anyone.
  void Detach() { onClosed_ = nullptr; }

  // The card's own buttons, as a tap on them does.
  void TapStar(int stars);
  void TapNotNow();

  Outcome State() const { return outcome_; }
  std::string Title() const;
  engine::GameObject* StarButton(int stars) const;
  engine::GameObject* NotNowButton() const { return notNow_.Get(); }

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Close(Outcome outcome, int stars);

  std::array<engine::GameObjectHandle, kStarCount> stars_;
  engine::GameObjectHandle notNow_;
  engine::Handle<engine::Text> title_;
  std::function<void(Outcome, int)> onClosed_;
  double closesAt_ = 0.0;
  Outcome outcome_ = Outcome::Open;
};

}  // namespace platform
