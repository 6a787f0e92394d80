#pragma once

#include "core/flow/Singleton.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

// The game canvas: keeps the level number ("Lv.7") and the compact money ("$1.5K") shown, can
// throw confetti on a win, and sizes the space kept for the banner. One per scene load.
//
// On its first frame it fills the level text, subscribes the money text to
// ActionManager::OnMoneyChanged and fills it, and, when confettiOnGameWin is set, subscribes
// Confetti to GameManager::GameWin. Either text may be left unset. The banner and money-area
// operations are not called by the game; the scene may bind them.
class CanvasManager final : public Singleton<CanvasManager> {
 public:
  // Authored in the scene.
  engine::Handle<engine::Text> levelText;
  engine::Handle<engine::Text> moneyText;
  engine::GameObjectHandle confetti;
  engine::GameObjectHandle moneyArea;
  engine::Handle<engine::RectTransform> bannerArea;
  bool confettiOnGameWin = false;

  void InitializeLevelTexts();
  void SetMoneyText();
  void Confetti();
  void ActivateMoneyArea(bool active);
  // Shows the banner area at the height of the device class: 67 on a tablet, else 160 on a tall
  // phone and 150 on a classic one.
  void SetBannerSize();
  void BannerAreaAppLovin() { SetBannerSize(); }
  void BannerAreaIronSource() { SetBannerSize(); }

 protected:
  void Start() override;
};
