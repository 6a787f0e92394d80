/*
 * Raises the new-part event three times and checks that the parts are taken from the pool,
 * parented to the cannon's stack, flown into place and carried along when the cannon moves.
 */
#include "combat/CanonPartsController.hpp"

#include <gtest/gtest.h>

#include "combat/CanonController.hpp"
#include "game/combat/CombatTestFixture.hpp"

namespace {

using combat_testing::CombatTest;

class CanonPartsTest : public CombatTest {};

TEST_F(CanonPartsTest, EachNewPrimaryPerkStacksAPartAboveTheLastOne) {
  BuildScene();
  CanonController& canon = BuildCanon({2.0f, CombatTemplates::kCanonHeight, 0.0f});
  StartGame();
  auto* parts = canon.GetComponent<CanonPartsController>();
  ASSERT_NE(parts, nullptr);
  engine::Transform& stack = parts->partsParent->transform();

  for (int i = 0; i < 3; ++i) {
    // The parts are raised at the world origin while the cannon stands at x = 2, so the flight has
    // a distance to cover.
    ActionManager::OnCreateNewCanonPart.Invoke(glm::vec3(0.0f), powers_.Perk(UpgradeType::Angle));
  }
  ASSERT_EQ(parts->canonParts.size(), 3u);
  EXPECT_EQ(TakenCount(PoolType::CanonPart), 3u);
  for (const auto& part : parts->canonParts) {
    ASSERT_TRUE(part.IsAlive());
    EXPECT_EQ(part->transform().Parent(), &stack);
  }
  // They start where the panel raised them (the world origin) and fly in over 0.6 s.
  engine::Transform& third = parts->canonParts[2]->transform();
  EXPECT_NEAR(third.Position().x, 0.0f, 1e-4f);
  Seconds(0.3);
  // The third part rests at 2 * 0.85 = 1.7 above the stack's origin; halfway through the flight it
  // must not be there yet.
  EXPECT_GT(glm::distance(third.LocalPosition(), glm::vec3(0.0f, 1.7f, 0.0f)), 0.05f);
  // This brings the total to 0.65 s, just past the 0.6 s flight.
  Seconds(0.35);
  for (int k = 0; k < 3; ++k) {
    const glm::vec3 local =
        parts->canonParts[static_cast<std::size_t>(k)]->transform().LocalPosition();
    EXPECT_NEAR(local.x, 0.0f, 1e-4f);
    EXPECT_NEAR(local.y, 0.85f * static_cast<float>(k), 1e-4f);
  }
  // They ride with the cannon.
  canon.transform().SetPosition({-1.0f, CombatTemplates::kCanonHeight, 0.0f});
  EXPECT_NEAR(third.Position().x, stack.Position().x, 1e-4f);
}

}  // namespace
