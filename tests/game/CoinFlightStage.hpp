#pragma once

#include <glm/vec3.hpp>

#include "core/types/CurrencyType.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "progression/screens/MoneyParticle.hpp"
#include "progression/screens/StatusBarFieldsController.hpp"

namespace game_testing {

// What a coin flight needs in a test world: a coin template "Coin", a gold counter at `counterAt`
// on a status bar, and the flight (the scene's MoneyParticle) that knows both.
inline MoneyParticle& MakeCoinFlight(engine::Engine& eng, glm::vec3 counterAt = glm::vec3(0.0f)) {
  eng.prefabs().Register("Coin", [](engine::Transform* parent) -> engine::GameObject& {
    return engine::GameObject::Create("Coin", parent);
  });
  engine::GameObject& counter = engine::GameObject::Create("Counter");
  counter.transform().SetPosition(counterAt);
  engine::GameObject::Create("StatusBar")
      .AddComponent<StatusBarFieldsController>()
      .statusBarFields = {{CurrencyType::Gold, &counter}};
  auto& flight = engine::GameObject::Create("MoneyParticle").AddComponent<MoneyParticle>();
  flight.currencyParticles = {{CurrencyType::Gold, eng.prefabs().Get("Coin")}};
  return flight;
}

}  // namespace game_testing
