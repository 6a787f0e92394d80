/*
 * Turns the base's remaining health at the moment of a win into one to three lit stars.
 */
#include "scenes/StarRating.hpp"

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "enemies/BaseManager.hpp"
#include "engine/ui/Text.hpp"

int StarRating::StarsFor(int health, int maxHealth) {
  // Without this a maximum of 0 would pass the next test and earn three stars.
  if (maxHealth <= 0) return 1;
  if (health >= maxHealth) return 3;
  // Doubling avoids a rounded half: 5 of 11 gives 10 and one star, 6 gives 12 and two.
  return 2 * health >= maxHealth ? 2 : 1;
}

void StarRating::Show(int count) {
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (engine::Text* star = stars[i].Get()) {
      star->SetColor(static_cast<int>(i) < count ? lit : dim);
    }
  }
}

void StarRating::Start() {
  if (GameManager* game = GameManager::Instance()) game->GameWin.Add(this, &StarRating::OnGameWin);
}

void StarRating::OnGameWin() {
  const BaseManager* base =
      ActionManager::BaseManager.Empty() ? nullptr : ActionManager::BaseManager.Invoke();
  Show(base != nullptr ? StarsFor(base->currentHealth, base->maxHealth) : 1);
}
