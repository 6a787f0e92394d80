/*
 * Builds the progression part of the game scene: the services behind upgrades and perks, the
 * experience bar, the perk choice panel, the permanent upgrade cards, the perk offer and the
 * rewarded button. Each builder lays out elements through UiKit, adds a controller component and
 * stores pointers to the finished elements in its public fields. Those fields are filled after
 * AddComponent, so a controller that reads them on waking relies on waking after its builder has
 * returned. Fixed captions are bound to a TextName through SceneText, while texts that depend on
 * data start empty or with a placeholder for the controller to write.
 */
#include "scenes/ProgressionScene.hpp"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "core/registry/ScriptableAssets.hpp"
#include "core/save/GameDataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/TweenController.hpp"
#include "presentation/UiKit.hpp"
#include "presentation/UiPalette.hpp"
#include "presentation/audio/SoundFeedback.hpp"
#include "progression/offers/PerkOffer.hpp"
#include "progression/offers/RewardedButton.hpp"
#include "progression/offers/RewardedItemData.hpp"
#include "progression/perks/CurveAsset.hpp"
#include "progression/perks/PerkData.hpp"
#include "progression/perks/PerkDataHolder.hpp"
#include "progression/perks/PerkLevelDefaults.hpp"
#include "progression/perks/PerkPanelController.hpp"
#include "progression/perks/PerkPanelManager.hpp"
#include "progression/perks/UpgradeManager.hpp"
#include "progression/screens/PermaUpgradeButtonData.hpp"
#include "progression/screens/UpgradeButton.hpp"
#include "progression/tokens/ExperienceManager.hpp"
#include "scenes/SceneText.hpp"
#include "sdk/TextName.hpp"

namespace {

using engine::GameObject;
using glm::vec2;

// One choice card of the perk panel: icon with its glyph on the left, title and level on the
// top line, the description below.
PerkPanelController& PerkButton(int index, engine::Transform& panel, float y) {
  // Names count from 1 while `index` counts from 0, so index 0 becomes "PerkButton1". The card is
  // anchored to the middle of the panel and `y` is the offset of its centre from there.
  GameObject& card = UiKit::Element("PerkButton" + std::to_string(index + 1), panel, {0.5f, 0.5f},
                                    {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {960, 290});
  UiKit::Paint(card, UiPalette::kCard, engine::ImageShape::RoundedRectangle, 40);
  auto& button = card.AddComponent<engine::Button>();
  button.SetPressedScale(0.96f);
  card.AddComponent<SoundFeedback>().audioType = AudioType::PerkChosen;
  auto& controller = card.AddComponent<PerkPanelController>();
  controller.button = &button;

  GameObject& icon = UiKit::Element("Icon", card.transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                    {36, 0}, {200, 200});
  // The icon and its glyph are decoration on top of a button, so the circle is taken out of hit
  // testing and a press on it still reaches the card.
  controller.upgradeImage = &UiKit::Paint(icon, UiPalette::kText, engine::ImageShape::Circle, 100,
                                          /*raycastTarget=*/false);
  controller.upgradeGlyph = &UiKit::Label(UiKit::Fill("Glyph", icon.transform()), "", 112,
                                          engine::TextAlign::Center, true);

  // The columns of the 960 wide card are worked out by hand. The icon covers 36 to 236, the title
  // 270 to 690 and the level 704 to 924. Widening the title by more than 14 makes it run into the
  // level.
  GameObject& title =
      UiKit::Element("Title", card.transform(), {0, 1}, {0, 1}, {0, 1}, {270, -30}, {420, 80});
  auto& titleText = UiKit::Label(title, "", 54, engine::TextAlign::Left, true);
  titleText.SetBestFit(true);
  titleText.SetBestFitSizes(30, 54);
  // Without wrapping, a long title has to shrink, down to size 30, instead of breaking into a
  // second line over the description. The description further down does wrap, and shrinks to no
  // less than 24.
  titleText.SetWrap(false);
  controller.titleText = &titleText;

  GameObject& level =
      UiKit::Element("Level", card.transform(), {1, 1}, {1, 1}, {1, 1}, {-36, -36}, {220, 64});
  // Despite its name, maxText is the label for the card's level. The text given here is a
  // placeholder.
  controller.maxText =
      &UiKit::Label(level, "level 1", 40, engine::TextAlign::Right, true, UiPalette::kGold);
  SceneText::FitToBox(level, 0.6f);

  // Starts at the title's left edge and, at 654 wide, ends at 924, level with the right edge of
  // the level label.
  GameObject& description = UiKit::Element("Description", card.transform(), {0, 0}, {0, 0}, {0, 0},
                                           {270, 26}, {654, 156});
  auto& descriptionText =
      UiKit::Label(description, "", 36, engine::TextAlign::Left, false, UiPalette::kSoftText);
  descriptionText.SetBestFit(true);
  descriptionText.SetBestFitSizes(24, 36);
  controller.descriptionText = &descriptionText;

  // Cards start hidden one by one, apart from the panel that holds them, so activating the panel
  // alone does not show a card.
  card.SetActive(false);
  return controller;
}

// One permanent-upgrade card: caption, "Lv. N", and the price (or the advertisement badge).
void UpgradeCard(std::shared_ptr<PermaUpgradeButtonData> data, engine::Transform& menu, float x) {
  // The name is read before `data` is moved into the component below. With no data the card is
  // still built and is named after Damage, and the component is handed the null pointer.
  const std::string name = std::string(PermaUpgradeButtonData::PermaUpgradeTypeName(
      data ? data->permaUpgradeType : PermaUpgradeType::Damage));
  GameObject& card = UiKit::Element("UpgradeButton" + name, menu, {0.5f, 0}, {0.5f, 0},
                                    {0.5f, 0.5f}, {x, 1020}, {300, 320});
  UiKit::Paint(card, UiPalette::kCard, engine::ImageShape::RoundedRectangle, 40);
  card.AddComponent<engine::Button>().SetPressedScale(0.95f);
  card.AddComponent<SoundFeedback>().audioType = AudioType::ButtonClick;
  auto& upgrade = card.AddComponent<UpgradeButton>();
  upgrade.permaUpgradeButtonData = std::move(data);
  // buttonSprite holds the whole card object, not an image.
  upgrade.buttonSprite = &card;

  GameObject& caption = UiKit::Element("Caption", card.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                       {0, -22}, {276, 70});
  auto& captionText =
      UiKit::Label(caption, "", 38, engine::TextAlign::Center, true, UiPalette::kSoftText);
  captionText.SetBestFit(true);
  captionText.SetBestFitSizes(22, 38);
  captionText.SetWrap(false);
  upgrade.upgradeNameText = &captionText;

  GameObject& level = UiKit::Element("Level", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0.5f, 0.5f}, {0, 18}, {276, 80});
  upgrade.levelText = &UiKit::Label(level, "Lv. 1", 60, engine::TextAlign::Center, true);
  upgrade.levelText->SetWrap(false);
  SceneText::FitToBox(level);
  // Max takes exactly the same place as Level and starts inactive. The two are meant as
  // alternatives, so whoever shows one has to hide the other.
  GameObject& max = UiKit::Element("Max", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0.5f, 0.5f}, {0, 18}, {276, 80});
  upgrade.maxText = &UiKit::Label(max, "", 60, engine::TextAlign::Center, true, UiPalette::kGold);
  SceneText::Localize(max, TextName::MAX_LEVEL);
  max.SetActive(false);

  // The price pill and the advertisement badge further down share one position and size in the
  // same way, with the price shown first.
  GameObject& price = UiKit::Element("Price", card.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                     {0, 24}, {240, 80});
  UiKit::Paint(price, UiPalette::kBarBack, engine::ImageShape::RoundedRectangle, 40, false);
  GameObject& coin = UiKit::Element("Coin", price.transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                                    {40, 0}, {48, 48});
  UiKit::Paint(coin, UiPalette::kGold, engine::ImageShape::Circle, 24, false);
  // The price coins pulse one after the other along the row of cards.
  auto& pulse = coin.AddComponent<TweenController>();
  pulse.type = MovementType::Scale;
  pulse.scale = {1.18f, 1.18f, 1.0f};
  pulse.tweenTime = 0.8f;
  pulse.ease = engine::Ease::InOutSine;
  // Turns the card's position into a delay: -340 gives 0, 0 gives 0.4 and 340 gives 0.8 seconds.
  // The formula assumes the leftmost card sits at -340. A card further left would get a negative
  // delay, so change it together with the positions in BuildUpgradeButtons.
  pulse.SetDelayTime(0.4f * (x + 340.0f) / 340.0f);
  // Stretched over the 240 wide pill, then narrowed by 70 and moved 30 to the right, which leaves
  // 65 to 235. The coin ends at 64, so the number is centred in the space beside it.
  GameObject& amount = UiKit::Element("PriceText", price.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                      {30, 0}, {-70, 0});
  upgrade.priceText = &UiKit::Label(amount, "0", 44, engine::TextAlign::Center, true);
  // Points at the whole pill, so hiding it takes the coin and the amount with it.
  upgrade.priceTransform = &price;

  GameObject& ad = UiKit::Element("AdIcon", card.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                  {0, 24}, {240, 80});
  UiKit::Paint(ad, UiPalette::kAdBadge, engine::ImageShape::RoundedRectangle, 40, false);
  UiKit::Label(
      UiKit::Element("Play", ad.transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {38, 0}, {48, 48}),
      "\u25B6", 36, engine::TextAlign::Center, true);
  GameObject& adCaption =
      UiKit::Element("Caption", ad.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {24, 0}, {-64, 0});
  UiKit::Label(adCaption, "", 40, engine::TextAlign::Center, true).SetWrap(false);
  SceneText::Localize(adCaption, TextName::GET_FREE_TEXT);
  // Hidden from the start, so a new card shows its price until the component decides otherwise.
  ad.SetActive(false);
  upgrade.adIcon = &ad;
}

}  // namespace

void ProgressionScene::BuildServices(GameDataManager& store) {
  // If the asset cannot be loaded, the store keeps the default levels it already had. They are
  // written before UpgradeManager is created, so it never exists beside a store that is still
  // waiting for them.
  if (auto defaults = ScriptableAssets::Load<PerkLevelDefaults>(kDefaultPerkLevels)) {
    store.defaultUpgradeData = defaults->upgradeData;
  }
  GameObject& upgrades = GameObject::Create("UpgradeManager");
  // BuildPerkPanel loads its holder under the same key, so the manager and the choice panel work
  // from one catalogue. A perk added to just one of two separate catalogues could be offered but
  // not applied.
  upgrades.AddComponent<UpgradeManager>(ScriptableAssets::Load<PerkDataHolder>(kCatalogue));
}

// Anchored to the top centre of the safe area, 138 units down. ExperienceManager sits on the bar
// itself and drives it through two references, the fill image and the label.
void ProgressionScene::BuildExperienceBar(engine::Transform& safeArea) {
  GameObject& bar = UiKit::Element("ExperienceBar", safeArea, {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                   {0, -138}, {880, 48});
  UiKit::Paint(bar, UiPalette::kBarBack, engine::ImageShape::RoundedRectangle, 24, false);
  GameObject& fill = UiKit::Fill("Fill", bar.transform());
  auto& fillImage =
      UiKit::Paint(fill, UiPalette::kBarFill, engine::ImageShape::RoundedRectangle, 24, false);
  UiKit::Graded(fillImage, UiPalette::kBarFillDark, UiPalette::kBarFill, /*vertical=*/false);
  // Progress is shown by the image's fill amount, not by resizing the element, so the rounded
  // shape and the gradient keep their full size. It starts empty, matching the "0/0" label.
  fillImage.SetFillAmount(0.0f);
  // A gem at the bar's left end says what fills it.
  GameObject& gem =
      UiKit::Element("Gem", bar.transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {72, 72});
  UiKit::Label(gem, "\u25C6", 72, engine::TextAlign::Center, true, UiPalette::kGem);
  GameObject& text = UiKit::Fill("ExperienceText", bar.transform());
  auto& label = UiKit::Label(text, "0/0", 36, engine::TextAlign::Center, true);

  auto& experience = bar.AddComponent<ExperienceManager>();
  experience.bar = &fillImage;
  // currentExpTest is the text label in the middle of the bar.
  experience.currentExpTest = &label;
  // Without the asset, the component keeps the curve it was constructed with.
  if (auto curve = ScriptableAssets::Load<CurveAsset>(kExperienceCurve)) {
    experience.experienceCurve = curve->curve;
  }
}

void ProgressionScene::BuildPerkPanel(engine::Transform& canvasRoot) {
  // The manager lives on a root that stays active, and the visible panel is a child that can be
  // switched off. If the manager sat on the panel, hiding the panel would switch the manager off
  // as well.
  GameObject& root = UiKit::Fill("PerkPanelManager", canvasRoot);
  auto& manager = root.AddComponent<PerkPanelManager>();
  manager.perkDataHolder = ScriptableAssets::Load<PerkDataHolder>(kCatalogue);
  manager.freeCoinData = ScriptableAssets::Load<PerkData>(kFreeCoinPerk);

  GameObject& panel = UiKit::Fill("PerkPanel", root.transform());
  UiKit::Paint(panel, UiPalette::kDimStrong, engine::ImageShape::Rectangle, 0);
  manager.buttonsParent = &panel;
  GameObject& heading = UiKit::Element("Heading", panel.transform(), {0.5f, 1}, {0.5f, 1},
                                       {0.5f, 1}, {0, -260}, {1000, 140});
  UiKit::Label(heading, "", 100, engine::TextAlign::Center, true, UiPalette::kGold);
  SceneText::Localize(heading, TextName::LEVEL_UP);
  GameObject& hint = UiKit::Element("Hint", panel.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                    {0, -400}, {1000, 80});
  UiKit::Label(hint, "", 48, engine::TextAlign::Center, false, UiPalette::kSoftText);
  SceneText::Localize(hint, TextName::CHOOSE_PERK);

  // Rows run from top to bottom, 320 apart: 290 for the card and a gap of 30. The array is sized
  // by kPerkButtonCount, so raising the count without adding a row compiles but leaves the new row
  // at 0, on top of the others.
  constexpr std::array<float, kPerkButtonCount> kRows = {280.0f, -40.0f, -360.0f};
  for (int i = 0; i < kPerkButtonCount; ++i) {
    // Stored in row order, so the first entry in perkButtons is the top card.
    manager.perkButtons.emplace_back(
        &PerkButton(i, panel.transform(), kRows[static_cast<std::size_t>(i)]));
  }
  // Hidden once everything has been built and wired up.
  panel.SetActive(false);
}

void ProgressionScene::BuildUpgradeButtons(engine::Transform& mainMenu) {
  // Each name is also the asset's file name inside kPermaUpgradesFolder, so renaming an asset
  // means changing it here too. Cards are 300 wide and 340 apart, which leaves 40 between them,
  // and the row spans 980 of the 1080 wide reference.
  constexpr std::array<std::pair<std::string_view, float>, 3> kCards = {
      {{"Damage", -340.0f}, {"BaseHealth", 0.0f}, {"CoinIncome", 340.0f}}};
  for (const auto& [name, x] : kCards) {
    auto data = ScriptableAssets::Load<PermaUpgradeButtonData>(std::string(kPermaUpgradesFolder) +
                                                               "/" + std::string(name));
    UpgradeCard(std::move(data), mainMenu, x);
  }
}

void ProgressionScene::BuildPerkOffer(engine::Transform& canvasRoot) {
  GameObject& root = UiKit::Fill("PerkOffer", canvasRoot);
  // The same split as in BuildPerkPanel: the component stays on the active root and the panel
  // below it is shown and hidden.
  auto& offer = root.AddComponent<PerkOffer>();

  GameObject& panel = UiKit::Fill("OfferPanel", root.transform());
  UiKit::Paint(panel, UiPalette::kDimStrong, engine::ImageShape::Rectangle, 0);
  offer.panelBody = &panel;
  // The dimmed panel fills the canvas behind the card and also catches presses, so the menu
  // underneath cannot be used while an offer is open.
  GameObject& card = UiKit::Element("Card", panel.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {0.5f, 0.5f}, {0, 60}, {900, 1000});
  UiKit::Paint(card, UiPalette::kCard, engine::ImageShape::RoundedRectangle, 48);

  GameObject& icon = UiKit::Element("Icon", card.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                    {0, -70}, {260, 260});
  offer.image = &UiKit::Paint(icon, UiPalette::kText, engine::ImageShape::Circle, 130, false);
  offer.iconGlyph = &UiKit::Label(UiKit::Fill("Glyph", icon.transform()), "", 150,
                                  engine::TextAlign::Center, true);
  GameObject& title = UiKit::Element("Title", card.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                     {0, -360}, {820, 110});
  auto& titleText = UiKit::Label(title, "", 76, engine::TextAlign::Center, true, UiPalette::kGold);
  titleText.SetBestFit(true);
  titleText.SetBestFitSizes(40, 76);
  titleText.SetWrap(false);
  offer.titleText = &titleText;
  GameObject& hint = UiKit::Element("Hint", card.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                    {0, -480}, {820, 90});
  UiKit::Label(hint, "", 48, engine::TextAlign::Center, false, UiPalette::kSoftText);
  SceneText::Localize(hint, TextName::OFFER_HINT);

  // The accept button: the video glyph just before the named caption, the two centred together.
  GameObject& accept = UiKit::CaptionButton("AcceptButton", card.transform(), {0, -170}, {620, 170},
                                            UiPalette::kPlayGreen, UiPalette::kPlayGreenDark, "");
  // "Face" and "Caption" are names given by UiKit::CaptionButton. The results are used directly,
  // so these strings have to follow any renaming there.
  engine::Transform& acceptFace = *accept.transform().Find("Face");
  GameObject& acceptCaption = acceptFace.Find("Caption")->gameObject();
  // Makes room for the video glyph. For a caption stretched over the face about its centre,
  // narrowing by 130 and moving 35 to the right brings the left edge in by 100 and the right edge
  // by 30.
  acceptCaption.GetComponent<engine::RectTransform>()->SetAnchoredPosition({35, 0});
  acceptCaption.GetComponent<engine::RectTransform>()->SetSizeDelta({-130, 0});
  SceneText::Localize(acceptCaption, TextName::GET_IT);
  GameObject& video = UiKit::Element("Video", acceptFace, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0, 0}, {50, 90});
  UiKit::ShadowedLabel(video, "\u25B6", 60);
  // Comes after the caption has been localized and the glyph has its label, because the pair is
  // centred together and its width depends on both texts.
  SceneText::LeadWithGlyph(video, acceptCaption, 18);
  offer.button = accept.GetComponent<engine::Button>();

  // A child of the panel, not of the card, since it sits below it: the card ends at -440 and this
  // button starts at -510.
  GameObject& decline = UiKit::Element("NoThanksButton", panel.transform(), {0.5f, 0.5f},
                                       {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -560}, {420, 100});
  decline.AddComponent<engine::Button>().SetPressedScale(0.95f);
  // Fully transparent paint draws nothing but gives the button a 420 by 100 area to press, larger
  // than the words themselves.
  UiKit::Paint(decline, engine::Color{0.0f, 0.0f, 0.0f, 0.0f}, engine::ImageShape::Rectangle, 0);
  GameObject& declineCaption = UiKit::Fill("Caption", decline.transform());
  UiKit::Label(declineCaption, "", 48, engine::TextAlign::Center, false, UiPalette::kSoftText)
      .SetWrap(false);
  SceneText::Localize(declineCaption, TextName::NO_THANKS);
  offer.noThanksButton = decline.GetComponent<engine::Button>();
  // Hidden separately from the panel, so opening the offer does not show the refusal by itself.
  // PerkOffer has to activate it through noThanksButton.
  decline.SetActive(false);
  panel.SetActive(false);
}

void ProgressionScene::BuildRewardedButton(engine::Transform& mainMenu) {
  // Centred 1262 above the bottom of the menu, so its lower edge is at 1207. The upgrade cards end
  // at 1180, which leaves a gap of 27. Moving either row means checking the other.
  GameObject& pill = UiKit::Element("RewardedButton", mainMenu, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f},
                                    {0, 1262}, {640, 110});
  // A corner radius of 55 is half the height of 110, which turns the ends into half circles.
  UiKit::Paint(pill, UiPalette::kAdBadge, engine::ImageShape::RoundedRectangle, 55);
  auto& pressable = pill.AddComponent<engine::Button>();
  pressable.SetPressedScale(0.95f);
  pill.AddComponent<SoundFeedback>().audioType = AudioType::ButtonClick;
  auto& rewarded = pill.AddComponent<RewardedButton>();
  rewarded.button = &pressable;
  rewarded.rewardedData = ScriptableAssets::Load<RewardedItemData>(kCompanionReward);

  GameObject& icon =
      UiKit::Element("Icon", pill.transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {86, 86});
  rewarded.rewardedIcon =
      &UiKit::Paint(icon, UiPalette::kText, engine::ImageShape::Circle, 43, false);
  rewarded.rewardedGlyph = &UiKit::Label(UiKit::Fill("Glyph", icon.transform()), "", 56,
                                         engine::TextAlign::Center, true);
  GameObject& play =
      UiKit::Element("Video", pill.transform(), {0, 0}, {0, 1}, {0, 0.5f}, {112, 0}, {44, 0});
  UiKit::Label(play, "\u25B6", 40, engine::TextAlign::Left, true);
  // The pill is 640 wide and divided by hand: icon 14 to 100, video glyph 112 to 156, caption 160
  // to 434, level box 450 to 620. The caption's width is the pill's width less 366, so a wider
  // level box needs a larger value there.
  GameObject& caption =
      UiKit::Element("Caption", pill.transform(), {0, 0}, {1, 1}, {0, 0.5f}, {160, 0}, {-366, 0});
  UiKit::Label(caption, "", 40, engine::TextAlign::Left, true).SetWrap(false);
  SceneText::Localize(caption, TextName::SUPPORT_CANNON);
  GameObject& level = UiKit::Element("Level", pill.transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f},
                                     {-20, 0}, {170, 84});
  UiKit::Paint(level, UiPalette::kBarBack, engine::ImageShape::RoundedRectangle, 42, false);
  // Written by the button ("GET", "Lv. N"): it shrinks to the box in a longer language.
  GameObject& levelLabel =
      UiKit::Element("Text", level.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-28, -8});
  rewarded.levelText =
      &UiKit::Label(levelLabel, "", 44, engine::TextAlign::Center, true, UiPalette::kGold);
  rewarded.levelText->SetWrap(false);
  SceneText::FitToBox(levelLabel);
}
