#include "scenes/FieldCamera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "presentation/ScreenReservation.hpp"
#include "scenes/FieldLayout.hpp"

void FieldCamera::Start() {
  ScreenReservation::Changed.Add(this, &FieldCamera::Fit);
  // The room may have changed while the scene was being built, after the builder's fit.
  Fit();
}

void FieldCamera::OnDestroy() {
  ScreenReservation::Changed.Remove(this, &FieldCamera::Fit);
}

void FieldCamera::Fit() {
  const FieldLayout layout = FieldLayout::Current();
  const float z = transform().Position().z;
  transform().SetPosition({layout.cameraPosition.x, layout.cameraPosition.y, z});
  if (auto* camera = GetComponent<engine::Camera>()) {
    camera->SetOrthographicSize(layout.orthographicSize);
  }
}
