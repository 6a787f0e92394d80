#include "bot/AutoplayBot.hpp"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/flow/GameManager.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/StandardSystems.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/NullBackend.hpp"
#include "game/GameTestFixture.hpp"
#include "scenes/GameScenes.hpp"

namespace {

// The real game, headless and undrawn, played by the bot through the touch input.
class AutoplayBotTest : public game_testing::GameTest {
 protected:
  // Plays `levels` attempts from a fresh save with `seed`; returns the report's JSON.
  nlohmann::json Play(int levels, std::uint32_t seed, BotSkill skill = BotSkill::Perfect()) {
    CloseEngine();
    std::filesystem::remove_all(DataDir());
    std::filesystem::create_directories(DataDir());
    OpenEngine();
    engine::Random::Reset();
    engine::Random::InitState(seed);
    engine::Random::UseSeededUniqueIds(seed);
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    engine::StandardSystems::Install(Eng(), std::make_unique<engine::NullBackend>());
    auto& bot = Eng().AddSystem<AutoplayBot>(AutoplayBot::Options{levels, seed, {}, skill});
    GameScenes::Register(Eng(), DataDir());
    engine::Console::Capture log;
    EXPECT_TRUE(Eng().scenes().LoadSceneNow(GameScenes::kBootBuildIndex));
    // Twenty minutes of game clock is far more than two levels need.
    for (int frame = 0; frame < 60 * 60 * 20 && !bot.Finished(); ++frame) Frames(1);
    EXPECT_TRUE(bot.Finished());
    // Playing, winning, losing and moving between levels is the normal flow: nothing in it is an
    // error (a level change used to fire one more volley after the hub was cleared).
    for (const engine::Console::Line& line : log.Lines()) {
      EXPECT_NE(line.kind, engine::Console::Kind::Error) << line.text;
    }
    return nlohmann::json::parse(bot.Report().ToJson());
  }

  void TearDown() override {
    engine::Random::Reset();
    GameTest::TearDown();
  }
};

TEST_F(AutoplayBotTest, PlaysThroughTheInputPathAndReportsEachAttempt) {
  const nlohmann::json report = Play(2, 7);
  ASSERT_EQ(report["levels"].size(), 2u);
  EXPECT_EQ(report["seed"], 7);
  int expectedLevel = 1;
  int interstitials = 0;
  double revenue = 0.0;
  for (const auto& level : report["levels"]) {
    EXPECT_EQ(level["level"], expectedLevel);
    EXPECT_TRUE(level["result"] == "win" || level["result"] == "fail");
    EXPECT_GT(level["game_seconds"].get<double>(), 0.0);
    EXPECT_GT(level["enemies_total"].get<int>(), 0);
    EXPECT_LE(level["enemies_destroyed"].get<int>(), level["enemies_total"].get<int>());
    if (level["result"] == "win") {
      EXPECT_EQ(level["enemies_destroyed"], level["enemies_total"]);
      ++expectedLevel;  // next raises the stored level; retry keeps it
    } else {
      EXPECT_EQ(level["base_health"], 0);
    }
    // The bot kills barrels, so experience flows and perks are taken.
    EXPECT_FALSE(level["perks"].empty());
    interstitials += level["ads"]["interstitials"].get<int>();
    revenue += level["ads"]["revenue_usd"].get<double>();
  }
  // Two levels take more than one pacing period: coffee breaks came, each with its interstitial.
  EXPECT_GE(interstitials, 1);
  EXPECT_GT(revenue, 0.0);
  EXPECT_EQ(report["summary"]["ads"]["interstitials"], interstitials);
  EXPECT_NEAR(report["summary"]["ads"]["revenue_usd"].get<double>(), revenue, 1e-6);
}

TEST_F(AutoplayBotTest, WaitsThroughTheBootWithoutMakingAGameOfItsOwn) {
  engine::Assets::SetRoot(BS_ASSETS_DIR);
  engine::StandardSystems::Install(Eng(), std::make_unique<engine::NullBackend>());
  auto& bot = Eng().AddSystem<AutoplayBot>(AutoplayBot::Options{1, 1, {}, BotSkill::Perfect()});
  GameScenes::Register(Eng(), DataDir());
  ASSERT_TRUE(Eng().scenes().LoadSceneNow(GameScenes::kBootBuildIndex));
  Frames(30);
  ASSERT_EQ(Eng().scenes().ActiveScene()->BuildIndex(), GameScenes::kBootBuildIndex);
  EXPECT_EQ(World().FindObjectOfType<GameManager>(), nullptr);
  EXPECT_FALSE(bot.Finished());
}

TEST_F(AutoplayBotTest, TheSameSeedGivesTheSameRun) {
  const nlohmann::json first = Play(1, 11);
  const nlohmann::json second = Play(1, 11);
  EXPECT_EQ(first.dump(), second.dump());
  EXPECT_EQ(first["skill"], "perfect");
}

// The human skills draw from a generator of their own, seeded with the run: still reproducible.
TEST_F(AutoplayBotTest, ACasualPlayerIsReproducibleToo) {
  const nlohmann::json first = Play(1, 5, BotSkill::Casual());
  const nlohmann::json second = Play(1, 5, BotSkill::Casual());
  EXPECT_EQ(first.dump(), second.dump());
  EXPECT_EQ(first["skill"], "casual");
  EXPECT_GT(first["levels"][0]["enemies_destroyed"].get<int>(), 0) << "a casual player still aims";
}

}  // namespace
