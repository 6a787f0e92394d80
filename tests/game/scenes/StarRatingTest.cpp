/*
 * Checks how a base's remaining health becomes one to three stars, and that showing a count lights
 * that many star texts from the first on and dims the others.
 */
#include "scenes/StarRating.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameTestFixture.hpp"

namespace {

struct RatingCase {
  int health;
  int maxHealth;
  int stars;
};

class StarsForTest : public ::testing::TestWithParam<RatingCase> {};

TEST_P(StarsForTest, OneStarPerShareOfTheBaseLeft) {
  EXPECT_EQ(StarRating::StarsFor(GetParam().health, GetParam().maxHealth), GetParam().stars);
}

// Full health gives 3 stars and at least half gives 2: 5 of 10 sits on the edge, 4 of 10 falls to
// 1. The count stops at 1 even for 0 health, and a maximum of 0 gives 1 as well.
INSTANTIATE_TEST_SUITE_P(Bases, StarsForTest,
                         ::testing::Values(RatingCase{5, 5, 3}, RatingCase{30, 30, 3},
                                           RatingCase{4, 5, 2}, RatingCase{5, 10, 2},
                                           RatingCase{4, 10, 1}, RatingCase{1, 5, 1},
                                           RatingCase{0, 5, 1}, RatingCase{3, 0, 1}));

class StarRatingTest : public game_testing::GameTest {};

TEST_F(StarRatingTest, ShowLightsTheFirstStarsAndDimsTheRest) {
  engine::GameObject& canvas = engine::GameObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& rating = canvas.AddComponent<StarRating>();
  rating.lit = engine::Color::kWhite;
  rating.dim = engine::Color::kBlack;
  std::array<engine::Text*, 3> texts{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] =
        &engine::GameObject::Create("Star", &canvas.transform()).AddComponent<engine::Text>();
    rating.stars[i] = texts[i];
  }
  // Counting down on one object proves that Show also dims: index 2, lit by Show(3), must be black
  // after Show(2).
  for (const int count : {3, 2, 1}) {
    rating.Show(count);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i]->GetColor(),
                static_cast<int>(i) < count ? engine::Color::kWhite : engine::Color::kBlack)
          << count << " stars, star " << i;
    }
  }
}

}  // namespace
