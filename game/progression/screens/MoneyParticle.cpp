/*
 * Animates a currency reward flying to its counter and credits it on arrival. StartCurrencyFly
 * starts the CurrencyFlyIE routine, which looks up the counter and the template once, then
 * launches the copies one after another. The credit is made in the path tween's completion
 * callback, not in the routine, and a flag shared by the callbacks keeps it to one. Because the
 * routine sleeps between copies, scene objects are held as handles and resolved again after each
 * wait.
 */
#include "progression/screens/MoneyParticle.hpp"

#include <memory>
#include <string>
#include <utility>

#include "core/flow/ObjectManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/save/HalvUtil.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Haptics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "progression/screens/CanvasManager.hpp"

namespace {

// Where a copy at depth `z` should end: under the counter's pivot on screen when the counter is
// an interface element laid out by a canvas, else the counter's own world position.
glm::vec3 TargetPoint(engine::Transform& target, const engine::Camera* uiCamera, float z) {
  auto* rect = target.gameObject().GetComponent<engine::RectTransform>();
  if (rect == nullptr || rect->GetCanvas() == nullptr || uiCamera == nullptr) {
    return target.Position();
  }
  const glm::vec2 screen = rect->PivotScreenPosition();
  // Depth is measured from the camera along z: a copy at z = 0 with the camera at z = -10 gives
  // 10, which keeps the end point on the copy's plane for a camera facing along +z.
  const float depth = z - uiCamera->transform().Position().z;
  return uiCamera->ScreenToWorldPoint({screen.x, screen.y, depth});
}

}  // namespace

void MoneyParticle::OnEnable() {
  moneyParentObject_ = &world().CreateObject("MoneyParent");
}

void MoneyParticle::StartCurrencyFly(CurrencyType currencyType, int addCurrency,
                                     glm::vec3 currencyStartPos, float scaleFactor,
                                     bool convertToUI, std::function<void()> onComplete) {
  StartRoutine(CurrencyFlyIE(currencyType, addCurrency, currencyStartPos, scaleFactor, convertToUI,
                             std::move(onComplete), nullptr));
}

engine::Routine MoneyParticle::CurrencyFlyIE(CurrencyType currencyType, int addCurrency,
                                             glm::vec3 currencyStartPos, float scaleFactor,
                                             bool convertToUI, std::function<void()> onComplete,
                                             std::function<void()> onFirstMoneyReached) {
  CanvasManager* canvas = CanvasManager::Instance();
  // Held as a handle because the canvas may be destroyed during one of the waits below; a raw
  // pointer would then dangle.
  const engine::Handle<engine::GameObject> canvasObject =
      canvas != nullptr ? &canvas->gameObject() : nullptr;
  ObjectManager* objects = ObjectManager::Instance();
  const engine::Handle<engine::Camera> uiCamera =
      objects != nullptr ? objects->OrthoCamera : engine::Handle<engine::Camera>();
  engine::Transform* target = ActionManager::GetCurrencyPlaceTR.Invoke(currencyType);
  const engine::GameObjectHandle targetObject = target != nullptr ? &target->gameObject() : nullptr;

  engine::Prefab prefab;
  for (const CurrencyParticleStruct& entry : currencyParticles) {
    if (entry.currenyType == currencyType) {
      prefab = entry.particlePrefab;
      break;
    }
  }
  // Leaving here skips onComplete as well as the credit, so a caller must not rely on the callback
  // for a currency that has no entry.
  if (!prefab.Valid()) co_return;

  // Shared by the five copies' arrival callbacks, which may outlive this routine's frame.
  auto credited = std::make_shared<bool>(false);
  auto firstReached = std::make_shared<std::function<void()>>(std::move(onFirstMoneyReached));

  for (int i = 0; i < kParticleCount; ++i) {
    engine::GameObject* parent = moneyParentObject_.Get();
    engine::GameObject* copy =
        prefab.Instantiate(parent != nullptr ? &parent->transform() : nullptr);
    if (copy != nullptr) {
      copy->SetName(std::to_string(i));
      engine::Transform& tr = copy->transform();
      tr.SetPosition(currencyStartPos);
      // Copies start at 70% of their final size: with scaleFactor 2 they begin at 1.4 and the
      // scale tween below grows them to 2.
      const glm::vec3 scale(0.7f * scaleFactor);
      tr.SetLocalScale(scale);

      glm::vec3 start = currencyStartPos;
      engine::Camera* mainCamera = engine::Camera::Main();
      engine::GameObject* canvasRoot = canvasObject.Get();
      if (convertToUI && mainCamera != nullptr && uiCamera.Get() != nullptr &&
          canvasRoot != nullptr) {
        const glm::vec3 screen = mainCamera->WorldToScreenPoint(tr.Position());
        start = uiCamera->ScreenToWorldPoint(screen);
        // Position and scale are written again after the change of parent, so the copy starts from
        // the converted point at its intended size.
        tr.SetParent(&canvasRoot->transform(), false);
        copy->SetLayer(kUILayer);
        tr.SetPosition(start);
        tr.SetLocalScale(scale);
      }

      engine::GameObject* counter = targetObject.Get();
      // With no counter the path ends where it began, so the copy makes a small loop and the
      // reward is still credited.
      const glm::vec3 end =
          counter != nullptr ? TargetPoint(counter->transform(), uiCamera.Get(), start.z) : start;
      // From (0, 0, 0) to (4, 2, 0) the copy dips to (0.5, -0.5, 0), passes (2.5, 1, 0), which is
      // the midpoint shifted by 0.5 in x, and then reaches the counter.
      const glm::vec3 mid = (start + end) * 0.5f + glm::vec3(0.5f, 0.0f, 0.0f);
      std::vector<glm::vec3> path = {start, start + glm::vec3(0.5f, -0.5f, 0.0f), mid, end};

      engine::Tweens::Scale(tr, glm::vec3(scaleFactor), 0.75f);
      engine::Tweens::Rotate(tr, glm::vec3(0.0f), 0.75f);
      const engine::GameObjectHandle flying = copy;
      // The credit depends on this tween completing, so it is the one put on real time.
      engine::Tweens::Path(tr, std::move(path), 1.0f, 10)
          .SetEase(engine::Ease::InOutSine)
          .SetTime(engine::TimeKind::Real)
          .OnComplete([flying, credited, firstReached, currencyType, addCurrency] {
            engine::Haptics::Play(engine::HapticPreset::Soft);
            // The first arrival credits the full amount: a reward of 50 adds 50, not 250. Later
            // arrivals only play the haptic and destroy their copy.
            if (!*credited) {
              *credited = true;
              HalvUtil::ChangeCurrency(currencyType, addCurrency);
              if (*firstReached) (*firstReached)();
            }
            if (engine::GameObject* done = flying.Get()) done->world().Destroy(*done);
          });
    }
    co_await engine::WaitForSecondsRealtime(0.1f);
  }
  // The fifth copy starts at about 0.4 s and lands at about 1.4 s, while this wait ends at about 2
  // s, so onComplete normally runs after every landing.
  co_await engine::WaitForSecondsRealtime(1.5f);
  if (onComplete) onComplete();
  co_await engine::NextFrame();
}
