#include "bot/ThumbSteering.hpp"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "bot/BotSkill.hpp"

namespace {

constexpr double kDt = 1.0 / 60.0;

// A thumb on a field where the cannon follows the finger one to one: returns the finger motion
// of every frame from `from` to `to` seconds with the target at `targetX` from `jumpAt` on.
struct Field {
  ThumbSteering thumb;
  float canonX = 500.0f;
  explicit Field(const BotSkill& skill) : thumb(skill, 7u) {}

  float Frame(double now, std::optional<float> targetX) {
    const float step = thumb.Step(ThumbSteering::View{now, kDt, targetX, canonX, 80.0f, 1.0f});
    canonX += step;
    return step;
  }
};

TEST(BotSkillTest, NamesGiveTheirSkillsAndNothingElse) {
  struct Case {
    const char* name;
    std::optional<BotSkill::Level> level;
  };
  for (const Case& c :
       {Case{"casual", BotSkill::Level::Casual}, Case{"skilled", BotSkill::Level::Skilled},
        Case{"perfect", BotSkill::Level::Perfect}, Case{"Casual", std::nullopt},
        Case{"", std::nullopt}, Case{"expert", std::nullopt}}) {
    const auto skill = BotSkill::FromName(c.name);
    ASSERT_EQ(skill.has_value(), c.level.has_value()) << c.name;
    if (skill) {
      EXPECT_EQ(skill->level, *c.level) << c.name;
      EXPECT_EQ(skill->name, c.name);
    }
  }
  // A person is slower and less exact than the perfect bot, a casual player more so.
  const BotSkill casual = BotSkill::Casual();
  const BotSkill skilled = BotSkill::Skilled();
  EXPECT_GT(casual.reaction, skilled.reaction);
  EXPECT_GT(skilled.reaction, 0.0);
  EXPECT_LT(casual.fingerSpeed, skilled.fingerSpeed);
  EXPECT_GT(casual.aimNoise, skilled.aimNoise);
}

TEST(ThumbSteeringTest, TheThumbActsOnWhatItSawAReactionAgoAtALimitedSpeed) {
  BotSkill skill = BotSkill::Casual();
  // Attention kept and no aim or motion error: what is left is the delay and the speed.
  skill.lapsesPerMinute = 0.0;
  skill.aimNoise = skill.drift = skill.motorShare = skill.motorPixels = 0.0f;
  Field field(skill);
  double now = 0.0;
  // The target sits under the cannon: nothing to do.
  for (; now < 1.0; now += kDt) EXPECT_EQ(field.Frame(now, 500.0f), 0.0f) << now;
  // It jumps 300 pixels to the right: the thumb cannot know before a reaction time has passed.
  double firstMove = -1.0;
  float fastest = 0.0f;
  for (; now < 4.0; now += kDt) {
    const float step = field.Frame(now, 800.0f);
    if (step != 0.0f && firstMove < 0.0) firstMove = now;
    fastest = std::max(fastest, std::abs(step));
  }
  ASSERT_GT(firstMove, 0.0) << "the thumb never moved";
  EXPECT_GE(firstMove, 1.0 + skill.reaction - kDt);
  EXPECT_LE(fastest, skill.fingerSpeed * kDt + 1e-3f);
  // It gets there in the end, within what the player tolerates.
  EXPECT_NEAR(field.canonX, 800.0f, 80.0f * skill.tolerance);
}

TEST(ThumbSteeringTest, TheSameSeedMovesTheSameWay) {
  Field a(BotSkill::Casual());
  Field b(BotSkill::Casual());
  double now = 0.0;
  for (int i = 0; i < 600; ++i, now += kDt) {
    const float target = 300.0f + 200.0f * std::sin(static_cast<float>(now));
    ASSERT_EQ(a.Frame(now, target), b.Frame(now, target)) << i;
  }
  EXPECT_NE(a.canonX, 500.0f);
}

}  // namespace
