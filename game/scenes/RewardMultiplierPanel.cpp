/*
 * Builds the reward scale out of UI elements and hands their references to one
 * DynamicRewardedController. The cells come from angles projected onto a flat row, so the cell the
 * arrow points at on screen is the band its angle lies in. Each element is created under a common
 * root and then stored in the controller, whose claim text is written last, once its label is
 * wired.
 */
#include "scenes/RewardMultiplierPanel.hpp"

#include <array>
#include <cmath>
#include <string>

#include <glm/vec2.hpp>

#include "ads/DynamicRWButton.hpp"
#include "ads/DynamicRewardMultiplier.hpp"
#include "ads/DynamicRewardedController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/UiKit.hpp"
#include "presentation/UiPalette.hpp"

namespace {

using engine::GameObject;

constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr float kRowHeight = 110.0f;

// The x on the row where the arrow points at `angle` degrees (positive turns it left).
float RowX(float angle) {
  // The pivot lies kArrowRadius below the row, so the arrow crosses the row R * tan(angle) to the
  // side, and the minus sign puts positive angles on the left. With R = 600, 14.5 degrees gives
  // about -155 and -30 degrees about 346. Angles must stay well short of 90 degrees, where the
  // tangent grows without bound.
  return -RewardMultiplierPanel::kArrowRadius * std::tan(angle * kDegrees);
}

}  // namespace

void RewardMultiplierPanel::Build(engine::Transform& card, float rowY, GameObject& getButton,
                                  bool nextLevel) {
  // A zero-sized element at the card's centre, so the offsets of its children are measured from
  // that centre.
  GameObject& root =
      UiKit::Element("Multiplier", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& controller = root.AddComponent<DynamicRewardedController>();
  controller.nextLevel = nextLevel;
  // The same constant sets the outer cell edges; changing only one of them would part the arrow's
  // angles from the drawn cells.
  controller.rotationBorder = kRotationBorder;

  // RowX(-30) is about 346, so the plate is about 717 wide: the whole row plus 12 units on each
  // side.
  GameObject& base =
      UiKit::Element("Base", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, rowY},
                     {RowX(-kRotationBorder) * 2 + 24, kRowHeight + 24});
  controller.baseImage =
      &UiKit::Paint(base, UiPalette::kPlateRim, engine::ImageShape::RoundedRectangle, 30, false);

  // Band edges from the left: +border, 14.5, 5, -3.75, -13.75, -border.
  const std::array<float, 6> edges = {kRotationBorder, 14.5f,   5.0f,
                                      -3.75f,          -13.75f, -kRotationBorder};
  const std::array<engine::Color, 5> shades = {UiPalette::kBarBack, UiPalette::kCard,
                                               UiPalette::kAdBadge, UiPalette::kCard,
                                               UiPalette::kBarBack};
  for (std::size_t i = 0; i < 5; ++i) {
    const float left = RowX(edges[i]);
    const float right = RowX(edges[i + 1]);
    // Neighbours share an edge, and taking 6 off the width insets each cell by 3 on both sides.
    // Cell 2 covers about -52.5 to 39.3, so it is about 86 wide and centred near -6.6.
    GameObject& cell =
        UiKit::Element("Cell" + std::to_string(i), root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                       {0.5f, 0.5f}, {0.5f * (left + right), rowY}, {right - left - 6, kRowHeight});
    UiKit::Paint(cell, shades[i], engine::ImageShape::RoundedRectangle, 18, false);
    GameObject& label = UiKit::Fill("Text", cell.transform());
    auto& text = UiKit::Label(label, "X1", 46, engine::TextAlign::Center, true);
    text.SetWrap(false);
    label.AddComponent<DynamicRewardMultiplier>();
    // Filled from left to right, so index 0 is the band that starts at the positive border.
    controller.multiplierTexts.emplace_back(&text);
  }

  // The arrow's pivot, far below the row; only the needle under the row is drawn.
  GameObject& pivot = UiKit::Element("ArrowPivot", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0.5f, 0.5f}, {0, rowY - kArrowRadius}, {10, 10});
  controller.arrowPivotTransform = pivot.GetComponent<engine::RectTransform>();
  // The needle's bottom end sits 600 - 55 - 70 = 475 above the pivot. Being the pivot's child, it
  // swings along the arc when the pivot turns.
  GameObject& needle =
      UiKit::Element("Needle", pivot.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0},
                     {0, kArrowRadius - kRowHeight * 0.5f - 70}, {22, 110});
  UiKit::Paint(needle, UiPalette::kGoldLight, engine::ImageShape::RoundedRectangle, 11, false);
  GameObject& tip = UiKit::Element("Tip", needle.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
                                   {0, 0}, {44, 44});
  UiKit::Paint(tip, UiPalette::kGoldLight, engine::ImageShape::Circle, 22, false);

  GameObject& claimRow = UiKit::Element("ClaimRow", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {0.5f, 0.5f}, {0, rowY - 250}, {560, 170});
  GameObject& claim = UiKit::Element("ClaimButton", claimRow.transform(), {0, 0}, {1, 1},
                                     {0.5f, 0.5f}, {0, 0}, {0, 0});
  UiKit::Paint(claim, UiPalette::kAdBadge, engine::ImageShape::RoundedRectangle, 50);
  claim.AddComponent<engine::Button>().SetPressedScale(0.96f);
  auto& rw = claim.AddComponent<DynamicRWButton>();
  rw.rewardedController = &controller;
  controller.dynamicRWButton = claim.GetComponent<engine::RectTransform>();
  GameObject& glyph = UiKit::Element("Video", claim.transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                     {30, 0}, {90, 90});
  UiKit::Label(glyph, "\u25B6", 64, engine::TextAlign::Center, true);
  GameObject& label =
      UiKit::Element("Label", claim.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 0}, {-120, 0});
  controller.dynamicRWButtonText = &UiKit::Label(label, "", 64, engine::TextAlign::Center, true);
  // Must follow the wiring of the label, which starts out empty.
  controller.SetDynamicRWButtonText();

  controller.getButton = getButton.GetComponent<engine::RectTransform>();
}
