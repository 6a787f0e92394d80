/*
 * Writes an enemy's health into its world text, once at spawn and again after each hit. Awake
 * finds the text, OnEnemyInit shows the spawn value and subscribes, and OnGetHit then handles
 * every change. Without a text both paths do nothing.
 */
#include "enemies/EnemyHealthText.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "enemies/EnemyBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/TextRenderer.hpp"
#include "util/Saturating.hpp"

void EnemyHealthText::Awake() {
  // A text assigned beforehand is kept; the search only fills an empty handle.
  if (!healthText) healthText = gameObject().GetComponentInChildren<engine::TextRenderer>(true);
}

void EnemyHealthText::OnEnemyInit(EnemyBase& enemy, float maxLevel) {
  // A whole number shows without a fraction (40); anything else as its shortest form.
  if (maxLevel == std::trunc(maxLevel)) {
    // Writes large whole numbers in full, where "%.7g" would switch to an exponent from 10000000
    // up.
    Show("%.0f", static_cast<double>(maxLevel));
  } else {
    Show("%.7g", static_cast<double>(maxLevel));
  }
  enemy.OnGetDamage.Add(this, &EnemyHealthText::OnGetHit);
}

void EnemyHealthText::OnGetHit(float currentHealth) {
  // A whole number: integer formatting prints what "%.0f" would, without printf (every hit).
  engine::TextRenderer* text = healthText.Get();
  if (text == nullptr) return;
  char buffer[16];
  // Rounding up keeps a living enemy from showing 0: 0.4 left shows 1. The buffer holds any 32-bit
  // integer, which needs at most 11 characters, so the result's error code is not checked.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer,
                                 Saturating::TruncToInt(std::ceil(currentHealth)));
  text->SetText(std::string_view(buffer, static_cast<std::size_t>(end.ptr - buffer)));
}

void EnemyHealthText::Show(const char* format, double value) {
  engine::TextRenderer* text = healthText.Get();
  if (text == nullptr) return;
  char buffer[32];
  const int length = std::snprintf(buffer, sizeof buffer, format, value);
  // A negative length means formatting failed, and the old text then stays.
  if (length > 0) text->SetText(std::string_view(buffer, static_cast<std::size_t>(length)));
}
