/*
 * Plays one pooled text pop at a time. The label and camera are looked up when the copy is
 * created, Pop then starts a scale tween and a rise tween together, and the end of the rise hands
 * the copy back to the pool.
 */
#include "enemies/GhostText.hpp"

#include "core/hub/ActionManager.hpp"
#include "core/types/PoolType.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/TweenHandle.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/TextRenderer.hpp"

void GhostText::OnObjectInstantiate() {
  text = gameObject().GetComponentInChildren<engine::TextRenderer>(true);
  if (engine::Camera* camera = engine::Camera::Main()) mainCam = &camera->gameObject();
}

void GhostText::OnObjectGetFromPool() {
  // A reused copy starts clean: nothing of its last pop keeps moving it.
  engine::Tweens::KillTarget(gameObject());
}

void GhostText::OnObjectReturnToPool() {
  engine::Tweens::KillTarget(gameObject());
}

void GhostText::Pop(std::string_view message, glm::vec3 spawnPos, float range, float scale) {
  if (engine::TextRenderer* label = text.Get()) label->SetText(message);
  engine::Transform& t = transform();
  t.SetLocalScale(glm::vec3(kStartScale));
  engine::Tweens::Scale(t, kScaleShare * scale, kScaleSeconds).SetEase(engine::Ease::OutBack);
  // Set before the rise is created, because that move is relative: from y 1 with a range of 2 it
  // ends at y 3.
  t.SetPosition(spawnPos);
  engine::Tweens::MoveY(t, range, kRiseSeconds)
      .SetRelative()
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([this] { ReturnToPool(); });
}

void GhostText::ReturnToPool() {
  ActionManager::ReturnItemToPool.Invoke(&gameObject(), PoolType::GhostText);
}

void GhostText::FixedUpdate() {
  const engine::GameObject* camera = mainCam.Get();
  if (camera == nullptr) return;
  engine::Transform& t = transform();
  // Aiming along the camera's forward, not at the camera itself, keeps the text parallel to the
  // view wherever it stands.
  t.LookAt(t.Position() + camera->transform().Forward());
}
