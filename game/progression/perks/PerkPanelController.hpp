#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class PerkData;

// One choice button of the perk panel: shows a perk (icon, title, description and the level
// taking it reaches, "level 3") and takes it when clicked.
//
// Taking: the perk's level rises by one in the upgrade level store, the panel records the perk
// (ActionManager::PerkPanelManager, ObtainThePerk), then ActionManager::Upgrade is raised with
// fromOffer false, so every handler already sees the new level; the panel's own handler closes
// it. A click with no perk on the button does nothing.
//
// Authored in the scene: button, the texts and the icon image; upgradeGlyph (the text over a
// shape icon) is optional.
class PerkPanelController final : public engine::Component {
 public:
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Text> descriptionText;
  engine::Handle<engine::Text> titleText;
  engine::Handle<engine::Image> upgradeImage;
  engine::Handle<engine::Text> upgradeGlyph;
  // "level " and the level the perk reaches when taken.
  engine::Handle<engine::Text> maxText;
  // The perk shown; an asset of the catalogue, which outlives the scene.
  PerkData* currentPerkData = nullptr;

  // Adds OnButtonClick to the button's click listeners (called once by the panel).
  void Init();
  void SetButton(PerkData* perkData);
  void OnButtonClick();
};
