#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace platform {
class InAppReview;
}  // namespace platform

class GameManager;

// Asks the store's in-app review once per installation, `rate_us_request_delay` seconds of real
// time after a level has started. The flag "rate_us_request_pref" is stored when the delay ends,
// before the flow starts, so an error never brings the request back. Only one request is pending
// at a time: level starts within one delay schedule nothing more (a pending request ends with
// its scene, and the next level start schedules it again). Errors are logged as "Rate Error 0 : "
// (request) or "Rate Error 1 : " (launch) with the code's name. Scene component.
class RateUsRequest final : public engine::Component {
 public:
  // The review service used by every instance; a stand-in until something else is installed.
  static void SetReview(std::shared_ptr<platform::InAppReview> review);
  static platform::InAppReview& Review();

  // Starts the review routine at once.
  void AndroidRequestRate();
  bool Pending() const { return static_cast<bool>(pending_); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnGameStart();

  engine::Handle<GameManager> gameManager_;
  engine::RoutineId pending_;
};
