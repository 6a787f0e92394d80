/*
 * Plays sequences through a real Engine and checks, frame by frame, where their members put an
 * object, which callbacks run and when handles go inactive. Members sit on one timeline: Append
 * puts a tween after what is already there, Join runs it beside the previous one, and
 * InsertCallback names a time. RunFrame then moves the timeline on, and the tests read the
 * transform or a log after it. Later tests end sequences early, by id, by target or by destroying
 * a member's object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/TweenSystem.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;

// An eighth of a second is exact in binary, so two frames make exactly 0.25 and positions can be
// compared with ==.
constexpr float kFrame = 0.125f;

class TweenSequenceTest : public ::testing::Test {
 protected:
  TweenSequenceTest() : tweens(engine.AddSystem<TweenSystem>()), box(GameObject::Create("box")) {}

  Transform& tr() { return box.transform(); }
  glm::vec2 XY() const { return glm::vec2(box.transform().Position()); }

  // Moves x from 0 to 1, then y from 0 to 1, a quarter second each.
  TweenHandle Staircase(int* secondCompletes = nullptr) {
    // The ease is set on both members because the default is not linear. With kFrame the object
    // visits (0.5, 0), (1, 0), (1, 0.5) and (1, 1). The callback copies the pointer, so the
    // counter has to outlive the sequence.
    return Tweens::Sequence()
        .Append(Tweens::MoveX(tr(), 1.0f, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::MoveY(tr(), 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([=] {
          if (secondCompletes != nullptr) ++*secondCompletes;
        }));
  }

  // Each entry is taken after its frame, so the position before the first frame is not in the
  // result.
  std::vector<glm::vec2> Sample(int frames) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(kFrame);
      out.push_back(XY());
    }
    return out;
  }

  // Members are built in declaration order, and both references below are obtained in the
  // constructor while this engine exists, so it has to stay first.
  Engine engine;
  TweenSystem& tweens;
  GameObject& box;
};

TEST_F(TweenSequenceTest, PulseUpAndBackReadsTheSecondStartWhenItIsReached) {
  bool cleared = false;
  TweenHandle pulse = Tweens::Sequence()
                          .Append(Tweens::Scale(tr(), 1.5f, 0.25f).SetEase(Ease::Linear))
                          .Append(Tweens::Scale(tr(), 1.0f, 0.25f).SetEase(Ease::Linear))
                          .OnComplete([&] { cleared = true; });
  std::vector<float> xs;
  for (int i = 0; i < 4; ++i) {
    engine.RunFrame(kFrame);
    xs.push_back(tr().LocalScale().x);
  }
  // The second member has no start of its own and takes the scale it finds when its turn comes,
  // 1.5. Had it read the scale on creation, it would run from 1 to 1 and the third frame would
  // show 1.0.
  EXPECT_THAT(xs, ElementsAre(1.25f, 1.5f, 1.25f, 1.0f));
  EXPECT_TRUE(cleared);
  EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenSequenceTest, ARestartedPulseIsNotOverriddenByItsLaterMember) {
  // Both members animate the scale: on the restart the first one decides, not the second
  // member's start value.
  Tweens::Sequence()
      .Append(Tweens::Scale(tr(), 1.5f, 0.25f).SetEase(Ease::Linear))
      .Append(Tweens::Scale(tr(), 1.0f, 0.25f).SetEase(Ease::Linear))
      .SetLoops(2);
  std::vector<float> xs;
  for (int i = 0; i < 8; ++i) {
    engine.RunFrame(kFrame);
    xs.push_back(tr().LocalScale().x);
  }
  // The fourth frame lands on the loop boundary, where both members are rewound. If the second one
  // wrote last, it would put its own start there and the value would be 1.5 instead of 1.0.
  EXPECT_THAT(xs, ElementsAre(1.25f, 1.5f, 1.25f, 1.0f, 1.25f, 1.5f, 1.25f, 1.0f));
}

struct SequenceLoopCase {
  const char* name;
  int loops;
  LoopType type;
  // One position per kFrame frame. The length also sets how many frames run, so the list has to
  // reach the end of the last loop for the handle to be inactive.
  std::vector<glm::vec2> expected;
  // How often the second member's OnComplete runs. It counts arrivals at the end going forwards,
  // so two Restart loops give 2, while the way back of a Yoyo adds none.
  int secondCompletes;
};

class SequenceLoopTest : public TweenSequenceTest,
                         public ::testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(SequenceLoopTest, PositionsFrameByFrame) {
  const SequenceLoopCase& c = GetParam();
  int completes = 0;
  TweenHandle s = Staircase(&completes).SetLoops(c.loops, c.type);
  EXPECT_EQ(Sample(static_cast<int>(c.expected.size())), c.expected);
  // In RestartTwice the fourth frame already shows the rewound (0, 0), yet the completion passed
  // in that same frame still counts.
  EXPECT_EQ(completes, c.secondCompletes);
  EXPECT_FALSE(s.IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Loops, SequenceLoopTest,
    ::testing::Values(
        SequenceLoopCase{"Once", 1, LoopType::Restart, {{0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}}, 1},
        // The second loop starts from the rewound start, as a single tween does.
        SequenceLoopCase{
            "RestartTwice",
            2,
            LoopType::Restart,
            {{0.5f, 0}, {1, 0}, {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}},
            2},
        // Backwards, the last member unwinds first.
        SequenceLoopCase{
            "YoyoTwice",
            2,
            LoopType::Yoyo,
            {{0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {1, 0.5f}, {1, 0}, {0.5f, 0}, {0, 0}},
            1}),
    [](const ::testing::TestParamInfo<SequenceLoopCase>& info) {
      // The result becomes part of the test name, so each one has to be unique and made of
      // letters, digits or underscores.
      return std::string(info.param.name);
    });

TEST_F(TweenSequenceTest, AJumpBackwardsPastAMemberSetsItBackToItsStart) {
  Staircase().SetLoops(2, LoopType::Yoyo);
  // One frame covers both members and ends the first loop exactly.
  engine.RunFrame(0.5f);
  EXPECT_EQ(XY(), glm::vec2(1.0f, 1.0f));
  engine.RunFrame(0.4375f);  // back to 0.0625 on the timeline, past the whole second member
  // x is 0.0625 / 0.25 = 0.25. No frame landed inside the second member on the way back, so y is 0
  // only because a skipped member is still put back to its start.
  EXPECT_EQ(XY(), glm::vec2(0.25f, 0.0f));
}

TEST_F(TweenSequenceTest, CallbacksIntervalsAndJoinsKeepTheirPlaces) {
  std::vector<std::string> log;
  GameObject& other = GameObject::Create("other");
  Tweens::Sequence()
      .AppendCallback([&] { log.push_back("a"); })
      .Append(Tweens::MoveX(tr(), 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        log.push_back("moved");
      }))
      .Join(Tweens::Scale(other.transform(), 2.0f, 0.25f).SetEase(Ease::Linear))
      .AppendInterval(0.25f)
      .AppendCallback([&] { log.push_back("b"); })
      .InsertCallback(0.125f, [&] { log.push_back("mid"); })
      .OnComplete([&] { log.push_back("done"); });
  engine.RunFrame(kFrame);
  // Callbacks run by their place on the timeline, not by the order of the calls above: "a" at 0,
  // "mid" at 0.125, "moved" at 0.25 and "b" at 0.5. A callback exactly at the time reached runs in
  // that frame.
  EXPECT_THAT(log, ElementsAre("a", "mid"));
  // Halfway from 1 to 2 after one frame, so the joined tween started together with the move and
  // not after it.
  EXPECT_FLOAT_EQ(other.transform().LocalScale().x, 1.5f);
  engine.RunFrames(2, kFrame);
  EXPECT_THAT(log, ElementsAre("a", "mid", "moved"));
  engine.RunFrame(kFrame);
  // The joined tween adds no length, so the sequence ends at 0.25 + 0.25 = 0.5. A callback at the
  // very end still runs before OnComplete.
  EXPECT_THAT(log, ElementsAre("a", "mid", "moved", "b", "done"));
}

TEST_F(TweenSequenceTest, MemberDelayCountsInItsLength) {
  Tweens::Sequence()
      .Append(Tweens::MoveX(tr(), 1.0f, 0.25f).SetEase(Ease::Linear).SetDelay(0.25f))
      .Append(Tweens::MoveY(tr(), 1.0f, 0.25f).SetEase(Ease::Linear));
  // The first member fills 0.5 s, half of it delay, so y starts moving in the fifth frame.
  EXPECT_EQ(Sample(6),
            (std::vector<glm::vec2>{{0, 0}, {0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}}));
}

TEST_F(TweenSequenceTest, KillingTheSequenceKillsItsMembers) {
  std::vector<std::string> log;
  TweenHandle first = Tweens::MoveX(tr(), 1.0f, 0.25f).OnKill([&] { log.push_back("first"); });
  TweenHandle seq = Tweens::Sequence()
                        .Append(first)
                        .Append(Tweens::MoveY(tr(), 1.0f, 0.25f))
                        .SetId("panel")
                        .OnKill([&] { log.push_back("sequence"); });
  engine.RunFrame(kFrame);
  // A handle taken before the tween was appended goes on naming it inside the sequence.
  EXPECT_TRUE(first.IsActive());
  EXPECT_TRUE(Tweens::IsTweening("panel"));
  // The sequence counts as one, whatever it holds. Passing true completes it first, so y reaches 1
  // although the second member's turn had not come.
  EXPECT_EQ(Tweens::Kill("panel", true), 1);
  EXPECT_EQ(XY(), glm::vec2(1.0f, 1.0f));
  // Members report their end before the sequence that holds them.
  EXPECT_THAT(log, ElementsAre("first", "sequence"));
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, AMemberTargetDestroyedEndsTheSequenceSilently) {
  GameObject& icon = GameObject::Create("icon");
  int calls = 0;
  TweenHandle seq = Tweens::Sequence()
                        .Append(Tweens::MoveX(tr(), 1.0f, 0.25f))
                        .Append(Tweens::Scale(icon.transform(), 2.0f, 0.25f))
                        .OnUpdate([&] { ++calls; })
                        .OnKill([&] { ++calls; })
                        .OnComplete([&] { ++calls; });
  engine.RunFrame(kFrame);
  // Shows that the update callback works before the object goes, which gives the silence checked
  // later its meaning.
  EXPECT_EQ(calls, 1);
  // The icon belongs to the second member, whose turn has not come yet. Losing the target of a
  // waiting member ends the whole sequence too.
  engine.world().Destroy(icon);
  engine.RunFrame(kFrame);
  EXPECT_FALSE(seq.IsActive());
  // Read after the frame in which the object goes, because that frame may still make an update.
  const int atDeath = calls;
  engine.RunFrames(4, kFrame);
  EXPECT_EQ(calls, atDeath);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, KillTargetFindsTweensInsideSequences) {
  GameObject& icon = GameObject::Create("icon");
  TweenHandle seq = Tweens::Sequence()
                        .Append(Tweens::MoveX(tr(), 1.0f, 0.25f))
                        .Append(Tweens::Scale(icon.transform(), 2.0f, 0.25f));
  // The target is set on a member only, but the search reaches it there and ends the sequence as a
  // whole, counted once.
  EXPECT_EQ(Tweens::KillTarget(icon), 1);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, RealTimeSequenceRunsWhileTheGameIsStopped) {
  Time::SetTimeScale(0.0f);
  // The clock is set on the sequence alone, and both members follow it.
  Staircase().SetTime(TimeKind::Real);
  EXPECT_EQ(Sample(4), (std::vector<glm::vec2>{{0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}}));
}

}  // namespace
}  // namespace engine
