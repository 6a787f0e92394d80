/*
 * Holds back the logo's start flag until the end of a frame, by way of a routine, and passes the
 * clip's closing event on to the boot event hub.
 */
#include "sdk/SDKLogoAnimationEventHandler.hpp"

#include "engine/anim/Animator.hpp"
#include "sdk/SDKActions.hpp"

namespace {

// The routine goes on after the call that starts it has returned, so it takes a handle and
// resolves it only after the wait; an animator destroyed by then is skipped.
engine::Routine StartAtEndOfFrame(engine::Handle<engine::Animator> animator) {
  co_await engine::WaitForEndOfFrame();
  if (engine::Animator* logo = animator.Get()) logo->SetBool("Start", true);
}

}  // namespace

void SDKLogoAnimationEventHandler::Awake() {
  logoAnimator = GetComponent<engine::Animator>();
}

void SDKLogoAnimationEventHandler::Start() {
  StartRoutine(StartAtEndOfFrame(logoAnimator));
}

void SDKLogoAnimationEventHandler::OnLogoAnimationCompleted() {
  SDKActions::OnSDKLogoAnimationCompleted.Invoke();
}
