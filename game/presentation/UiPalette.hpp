#pragma once

#include "engine/render/Color.hpp"

// The colours of the game's interface, in one place so that every panel speaks the same
// language. Scene builders and panels take their colours from here (through UiKit's defaults or
// by name); a colour that only one drawing uses (an icon's own shades) may stay with it.
struct UiPalette {
  UiPalette() = delete;

  // Surfaces: cards and panels, the read-out plates with their dark rim.
  static constexpr engine::Color kPanel{0.10f, 0.12f, 0.19f, 0.97f};
  static constexpr engine::Color kCard{0.14f, 0.17f, 0.25f, 0.97f};
  static constexpr engine::Color kPlateFace{0.17f, 0.20f, 0.30f, 1.0f};
  static constexpr engine::Color kPlateRim{0.04f, 0.05f, 0.08f, 0.95f};
  // The status strip across the top of the field: its gradient and its bright lower edge.
  static constexpr engine::Color kStripTop{0.06f, 0.07f, 0.12f, 1.0f};
  static constexpr engine::Color kStripBottom{0.12f, 0.14f, 0.23f, 1.0f};
  static constexpr engine::Color kStripEdge{0.98f, 0.74f, 0.22f, 1.0f};
  // Full-screen veils behind a panel: the level-end card, and the stronger one of a choice that
  // stops play.
  static constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.62f};
  static constexpr engine::Color kDimStrong{0.0f, 0.0f, 0.0f, 0.7f};
  // Bars: the dark trough and the experience fill's gradient.
  static constexpr engine::Color kBarBack{0.05f, 0.06f, 0.10f, 0.85f};
  static constexpr engine::Color kBarFill{0.42f, 0.95f, 0.52f, 1.0f};
  static constexpr engine::Color kBarFillDark{0.12f, 0.62f, 0.30f, 1.0f};
  // Money and rewards.
  static constexpr engine::Color kGold{1.0f, 0.80f, 0.20f, 1.0f};
  static constexpr engine::Color kGoldLight{1.0f, 0.88f, 0.38f, 1.0f};
  static constexpr engine::Color kCoinRim{0.80f, 0.52f, 0.06f, 1.0f};
  static constexpr engine::Color kGem{0.45f, 1.0f, 0.60f, 1.0f};
  static constexpr engine::Color kEmptyStar{0.25f, 0.28f, 0.38f, 1.0f};
  // The badge of a button paid for by watching an advertisement.
  static constexpr engine::Color kAdBadge{0.55f, 0.35f, 0.95f, 1.0f};
  // Buttons: go on (face, its light top, its dark base) and try again.
  static constexpr engine::Color kPlayGreen{0.30f, 0.78f, 0.36f, 1.0f};
  static constexpr engine::Color kPlayGreenLight{0.52f, 0.92f, 0.48f, 1.0f};
  static constexpr engine::Color kPlayGreenDark{0.12f, 0.46f, 0.20f, 1.0f};
  static constexpr engine::Color kRetryRed{0.90f, 0.36f, 0.30f, 1.0f};
  static constexpr engine::Color kRetryRedDark{0.55f, 0.14f, 0.14f, 1.0f};
  // Text: captions and numbers, secondary lines, the drop shadow of titles.
  static constexpr engine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color kSoftText{0.82f, 0.86f, 0.95f, 1.0f};
  static constexpr engine::Color kTitleShadow{0.02f, 0.02f, 0.05f, 0.75f};
};
