#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/TweenHandle.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class GameManager;
class MoneyParticle;

// The end panel's swinging-arrow multiplier. While the panel is enabled the arrow swings over
// five cells (x2 x3 x5 x3 x2) on the physics step, on real time, and the claim label follows the
// cell under it: "<size=40>CLAIM</size>\n" + earned coins x that cell. The get button (declining)
// grows in after 1 s. A claim whose advertisement (or ticket) is ready stops the arrow and marks
// the cell (pulsing, "#7D22BE"); when it pays, the level's earned coins become the paid amount
// (ActionManager::TotalEarnedMoney), the coins fly to the counter (x100 scale) and the level
// changes 2 s later: the next one when nextLevel, else the same one again. Declining or an
// advertisement that does not pay changes the level at once without payment.
//
// Authored in the panel: arrowPivotTransform, multiplierTexts (five, each with a
// DynamicRewardMultiplier), baseImage, dynamicRWButton (with DynamicRWButton and a Button),
// getButton, dynamicRWButtonText, nextLevel. rotationBorder must be at least 14.5 degrees for
// every cell to be reachable; 30 is authored.
class DynamicRewardedController final : public engine::Component {
 public:
  static constexpr std::array<int, 5> kMultipliers = {2, 3, 5, 3, 2};
  static constexpr const char* kSwingId = "Dynamic";
  static constexpr float kSwingDelaySeconds = 0.25f;
  static constexpr float kGetButtonDelaySeconds = 1.0f;
  static constexpr float kGetButtonGrowSeconds = 0.25f;
  static constexpr float kLevelChangeSeconds = 2.0f;
  static constexpr float kCoinScaleFactor = 100.0f;
  static constexpr const char* kChosenColor = "#7D22BE";

  float arrowSpeed = 80.0f;
  float rotationBorder = 30.0f;
  float animationTime = 0.5f;
  engine::Handle<engine::RectTransform> arrowPivotTransform;
  float stopPoint = 0.0f;
  std::vector<engine::Handle<engine::Text>> multiplierTexts;
  engine::Handle<engine::Image> baseImage;
  engine::Handle<engine::RectTransform> dynamicRWButton;
  engine::Handle<engine::RectTransform> getButton;
  engine::Handle<engine::Text> dynamicRWButtonText;
  engine::Handle<GameManager> gameManager;
  engine::Handle<MoneyParticle> moneyParticle;
  int rewardMoney = 0;
  int lastIndex = 0;
  bool nextLevel = true;

  void HasRewardedProcess();
  void OnRewardedComplete();
  void OnRewardedSkipped();
  void GetButton();
  void StartDynamicAnimation();
  void CheckStopPoint();
  void SetMultipliers();
  void SetDynamicRWButtonText();
  void ControlDynamicRWButton(bool interactable, bool active);
  void ControlGetButton(bool interactable, bool active);

  // The cell index of an arrow angle (degrees, already normalised), by the bands
  // 14.5 / 5 / -3.75 / -13.75.
  static int CellIndex(float angle);
  // The multiplier of the cell at `index`, 1 when it has none.
  int MultiplierAt(int index) const;
  // The cell paid by the last successful claim, none before.
  bool Paid() const { return paid_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ChangeLevel();
  static int EarnedMoney();
  int PaidMoney() const { return paidMoney_; }

  glm::vec3 getButtonScale_{1.0f};
  bool getButtonScaleRecorded_ = false;
  engine::TweenHandle firstSwing_;  // the first half swing, which has no id
  bool paid_ = false;
  int paidMoney_ = 0;
  engine::RoutineId levelChange_;
};
