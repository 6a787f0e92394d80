#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The swinging-arrow multiplier of an end panel's card: five cells whose widths are the arrow's
// true bands at the row (the arrow turns about a point kArrowRadius below the row, so a band of
// angles covers the row between -R tan of its edges), a needle that rides under them, the claim
// button with its two-line rich-text label and the backdrop, wired to a
// DynamicRewardedController on the card. `getButton` (the panel's own next or retry button,
// which changes the level) is the controller's decline button.
class RewardMultiplierPanel {
 public:
  RewardMultiplierPanel() = delete;

  static constexpr float kArrowRadius = 600.0f;
  static constexpr float kRotationBorder = 30.0f;

  // The scale row is centred `rowY` above the card's centre; the claim button below it.
  static void Build(engine::Transform& card, float rowY, engine::GameObject& getButton,
                    bool nextLevel);
};
