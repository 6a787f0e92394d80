/*
 * Assembles the coffee break's interface in code and wires it to the components that run it. Small
 * helpers make cards, buttons, the cup and the coin; BuildPanel places them under one root,
 * switches off the parts that wait for a break, and hands pointers to CoffeeBreakPanelTutorial and
 * InterstitialCoffeeBreak, both on that root. Siblings created later are drawn over earlier ones,
 * so the order of creation is also the layering: dim, break card, then the two tutorial panels.
 * BuildServices is separate and puts its components on objects outside the canvas.
 */
#include "scenes/CoffeeBreakScene.hpp"

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "ads/AdvertisementManager.hpp"
#include "ads/CoffeeBreakPanelTutorial.hpp"
#include "ads/CoffeeBreakRWButton.hpp"
#include "ads/InterstitialCoffeeBreak.hpp"
#include "ads/InterstitialListener.hpp"
#include "ads/RateUsRequest.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/UiKit.hpp"
#include "presentation/UiPalette.hpp"
#include "progression/screens/MoneyParticle.hpp"
#include "scenes/SceneText.hpp"
#include "sdk/LanguageInitializer.hpp"
#include "sdk/TextName.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ImageShape;
using glm::vec2;

const vec2 kCentre{0.5f, 0.5f};
// The coffee break's warm card and its cup, beside the shared palette.
const Color kCardRim{0.20f, 0.11f, 0.05f, 1.0f};
const Color kCardTop{0.99f, 0.93f, 0.82f, 1.0f};
const Color kCardBottom{0.95f, 0.82f, 0.64f, 1.0f};
const Color kRibbon{0.55f, 0.30f, 0.14f, 1.0f};
const Color kRibbonLight{0.74f, 0.45f, 0.22f, 1.0f};
const Color kBrownText{0.33f, 0.18f, 0.08f, 1.0f};
const Color kCupShade{0.86f, 0.84f, 0.82f, 1.0f};
const Color kCoffee{0.42f, 0.24f, 0.10f, 1.0f};
const Color kSteam{1.0f, 1.0f, 1.0f, 0.75f};
const Color kGiftText{0.93f, 0.55f, 0.05f, 1.0f};
const Color kTrack{0.45f, 0.28f, 0.15f, 0.35f};
const Color kNone{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Color kWhite = Color::kWhite;
constexpr Color kGold = UiPalette::kGold;
constexpr Color kGoldDark = UiPalette::kCoinRim;

// One point serves as both anchors and the pivot, so the position is an offset from the parent's
// middle and the size is absolute, whatever the parent measures.
GameObject& Centred(std::string name, engine::Transform& parent, vec2 position, vec2 size) {
  return UiKit::Element(std::move(name), parent, kCentre, kCentre, kCentre, position, size);
}

// Decoration: it takes no touches.
engine::Image& Decor(GameObject& object, const Color& color,
                     ImageShape shape = ImageShape::RoundedRectangle, float radius = 16.0f) {
  return UiKit::Paint(object, color, shape, radius, false);
}

// A card with a dark rim, a warm gradient face and a ribbon carrying the named title.
GameObject& Card(std::string name, engine::Transform& parent, vec2 size, TextName title) {
  GameObject& card = Centred(std::move(name), parent, {0, 0}, size);
  UiKit::Paint(card, kCardRim, ImageShape::RoundedRectangle, 60);
  // The face stretches with the card and is 16 units smaller, which leaves a rim of 8 on each
  // side. Its corner radius is 8 less than the rim's 60, so the rim keeps its thickness around the
  // corners.
  GameObject& face =
      UiKit::Element("Face", card.transform(), {0, 0}, {1, 1}, kCentre, {0, 0}, {-16, -16});
  UiKit::Graded(Decor(face, kWhite, ImageShape::RoundedRectangle, 52), kCardBottom, kCardTop);
  // Anchored to the middle of the card's top edge and 60 wider than the card, so it sticks out 30
  // on either side. At a height of 150 and an offset of -10 it reaches 65 above the edge and 85
  // below it.
  GameObject& ribbon = UiKit::Element("Ribbon", card.transform(), {0.5f, 1}, {0.5f, 1}, kCentre,
                                      {0, -10}, {size.x + 60, 150});
  Decor(ribbon, kCardRim, ImageShape::RoundedRectangle, 36);
  // The shift of 4 upwards makes the dark border uneven on purpose of depth: 4 above the face and
  // 12 below it.
  GameObject& ribbonFace =
      UiKit::Element("Face", ribbon.transform(), {0, 0}, {1, 1}, kCentre, {0, 4}, {-12, -16});
  UiKit::Graded(Decor(ribbonFace, kWhite, ImageShape::RoundedRectangle, 32), kRibbon, kRibbonLight);
  GameObject& heading = UiKit::Fill("Title", ribbonFace.transform());
  // The label starts empty because Localize supplies the words from the TextName.
  UiKit::Label(heading, "", 72, engine::TextAlign::Center, true, kWhite).SetWrap(false);
  SceneText::Localize(heading, title);
  return card;
}

// A green button of the shared kind with a named caption.
GameObject& GreenButton(std::string name, engine::Transform& parent, vec2 position, vec2 size,
                        TextName caption) {
  GameObject& button = UiKit::CaptionButton(std::move(name), parent, position, size,
                                            UiPalette::kPlayGreen, UiPalette::kPlayGreenDark, "");
  SceneText::Localize(button, caption);
  return button;
}

// A white cup of coffee on a saucer with three wisps of steam.
void BuildCup(engine::Transform& parent) {
  Decor(Centred("Saucer", parent, {0, -95}, {300, 40}), kCupShade, ImageShape::RoundedRectangle,
        20);
  // The handle is a disc with a smaller disc in the card's light colour on it, so the hole only
  // looks open on a card of that colour. The body comes afterwards and covers the left part of
  // both.
  GameObject& handle = Centred("Handle", parent, {105, 0}, {110, 110});
  Decor(handle, kWhite, ImageShape::Circle);
  Decor(Centred("Hole", handle.transform(), {0, 0}, {58, 58}), kCardTop, ImageShape::Circle);
  GameObject& body = Centred("Cup", parent, {-10, 0}, {220, 190});
  Decor(body, kWhite, ImageShape::RoundedRectangle, 50);
  Decor(Centred("Coffee", body.transform(), {0, 72}, {188, 34}), kCoffee,
        ImageShape::RoundedRectangle, 16);
  // The wisps stand at x = -70, -10 and 50, centred on the cup body at -10, with the middle one 20
  // higher.
  for (int i = 0; i < 3; ++i) {
    GameObject& steam = Centred(
        "Steam" + std::to_string(i), parent,
        {-70.0f + 60.0f * static_cast<float>(i), 150.0f + (i == 1 ? 20.0f : 0.0f)}, {22, 80});
    Decor(steam, kSteam, ImageShape::RoundedRectangle, 11);
  }
}

// Everything scales with the size: 220 gives a face of 176 and a "$" of 110.
GameObject& BuildCoin(engine::Transform& parent, vec2 position, float size) {
  GameObject& coin = Centred("Coin", parent, position, {size, size});
  Decor(coin, kGoldDark, ImageShape::Circle);
  GameObject& face = Centred("Face", coin.transform(), {0, 0}, {size * 0.8f, size * 0.8f});
  UiKit::Graded(Decor(face, kWhite, ImageShape::Circle), kGoldDark, kGold);
  UiKit::Label(UiKit::Fill("Mark", face.transform()), "$", size * 0.5f, engine::TextAlign::Center,
               true, kWhite);
  return coin;
}

// Returns the card, so that callers can put buttons on it. The full-screen panel that has to be
// shown or hidden as a whole is the card's parent.
GameObject& TutorialPanel(std::string name, engine::Transform& parent, TextName title,
                          TextName message) {
  GameObject& panel = UiKit::Fill(std::move(name), parent);
  UiKit::Paint(panel, UiPalette::kDim, ImageShape::Rectangle, 0);
  GameObject& card = Card("Card", panel.transform(), {840, 1040}, title);
  GameObject& cup = Centred("Cup", card.transform(), {0, 210}, {300, 300});
  BuildCup(cup.transform());
  GameObject& text = Centred("Message", card.transform(), {0, -60}, {740, 220});
  UiKit::Label(text, "", 44, engine::TextAlign::Center, false, kBrownText);
  SceneText::Localize(text, message);
  return card;
}

}  // namespace

// Each service gets an object of its own with no parent, so none of them depends on the canvas or
// on BuildPanel having run.
void CoffeeBreakScene::BuildServices() {
  GameObject::Create("AdvertisementManager").AddComponent<AdvertisementManager>();
  GameObject::Create("InterstitialListener").AddComponent<InterstitialListener>();
  GameObject::Create("RateUsRequest").AddComponent<RateUsRequest>();
}

void CoffeeBreakScene::BuildPanel(engine::Transform& canvasRoot) {
  GameObject& root = UiKit::Fill("CoffeeBreak", canvasRoot);

  // A sibling of the break card, not its parent: switching one leaves the other as it is, and
  // being created first keeps the dimming behind the card.
  GameObject& dim = UiKit::Fill("DimBG", root.transform());
  UiKit::Paint(dim, UiPalette::kDim, ImageShape::Rectangle, 0);
  dim.SetActive(false);

  GameObject& icon =
      Card("CoffeeBreakIcon", root.transform(), {800, 820}, TextName::COFFEE_BREAK_TITLE);
  GameObject& coffee = Centred("CoffeeIcon", icon.transform(), {0, 150}, {320, 320});
  BuildCup(coffee.transform());

  // Shares its place with the cup at {0, 150}, so only one of the two should be active at a time;
  // the cup is the one that starts visible.
  GameObject& money = Centred("MoneyIcon", icon.transform(), {0, 150}, {420, 320});
  BuildCoin(money.transform(), {0, 40}, 220);
  GameObject& moneyText = Centred("GiftPaidText", money.transform(), {0, -125}, {420, 90});
  engine::Text& moneyValue =
      UiKit::Label(moneyText, "$0", 72, engine::TextAlign::Center, true, kGiftText);
  moneyValue.SetWrap(false);
  SceneText::FitToBox(moneyText);
  money.SetActive(false);

  // The gift and the rewarded button's amount are written when a break starts: both shrink to
  // their boxes.
  GameObject& gift = Centred("GiftText", icon.transform(), {0, -80}, {700, 110});
  engine::Text& giftText = UiKit::Label(gift, "", 84, engine::TextAlign::Center, true, kGiftText);
  giftText.SetWrap(false);
  SceneText::FitToBox(gift);

  GameObject& caption = Centred("BreakCaption", icon.transform(), {0, -170}, {700, 60});
  UiKit::Label(caption, "", 40, engine::TextAlign::Center, false, kBrownText);
  SceneText::Localize(caption, TextName::COFFEE_BREAK_TEXT);

  GameObject& bar = Centred("FillBar", icon.transform(), {0, -250}, {620, 46});
  Decor(bar, kTrack, ImageShape::RoundedRectangle, 23);
  auto& slider = bar.AddComponent<engine::Slider>();
  // The slider only displays progress; the player must not be able to drag it.
  slider.SetInteractable(false);
  // Anchored to the left edge over the bar's full height with no width of its own. The slider
  // receives this rectangle as its fill below.
  GameObject& fill =
      UiKit::Element("Fill", bar.transform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  UiKit::Graded(Decor(fill, kWhite, ImageShape::RoundedRectangle, 23), kGoldDark, kGold);
  slider.SetFillRect(fill.GetComponent<engine::RectTransform>());

  // Lies outside the card: the card ends 410 below its centre and the button's top is at -455, a
  // gap of 45. As a child of the card it still disappears with it.
  GameObject& rw = UiKit::CaptionButton("RWButton", icon.transform(), {0, -530}, {560, 150},
                                        UiPalette::kPlayGreen, UiPalette::kPlayGreenDark, "",
                                        /*shadowed=*/false);
  // The path relies on the child names that UiKit::CaptionButton gives. Look the caption up before
  // renaming it, since "Face/Caption" no longer finds it afterwards.
  GameObject& rwCaptionObject = rw.transform().Find("Face/Caption")->gameObject();
  rwCaptionObject.SetName("RWCaption");
  engine::Text& rwCaption = *rwCaptionObject.GetComponent<engine::Text>();
  SceneText::FitToBox(rwCaptionObject);
  GameObject& adBadge =
      UiKit::Element("AdBadge", rw.transform(), {1, 1}, {1, 1}, kCentre, {-30, -10}, {150, 60});
  Decor(adBadge, kWhite, ImageShape::RoundedRectangle, 14);
  // Leaves room for the play glyph: in the 150 wide badge the word's box is 106 wide and moved 12
  // right, so 34 units stay free on the left and 10 on the right.
  GameObject& adWord =
      UiKit::Element("Text", adBadge.transform(), {0, 0}, {1, 1}, kCentre, {12, 0}, {-44, 0});
  UiKit::Label(adWord, "", 30, engine::TextAlign::Center, true, UiPalette::kPlayGreenDark)
      .SetWrap(false);
  SceneText::Localize(adWord, TextName::AD_BADGE);
  GameObject& play = Centred("Glyph", adBadge.transform(), {0, 0}, {26, 60});
  UiKit::Label(play, "\u25B6", 28, engine::TextAlign::Center, true, UiPalette::kPlayGreenDark);
  SceneText::LeadWithGlyph(play, adWord, 5);
  auto& rwButton = rw.AddComponent<CoffeeBreakRWButton>();
  rwButton.infoText = &rwCaption;
  rwButton.infoContent = LanguageInitializer::Get(TextName::COFFEE_BREAK_CLAIM);
  rwCaption.SetText(LanguageInitializer::Format(TextName::COFFEE_BREAK_CLAIM, "0"));
  // Hidden on its own as well as through the card, so showing the card does not bring the button
  // with it.
  rw.SetActive(false);

  // The tutorial: what a coffee break is, then the choice of the first gift.
  GameObject& first =
      TutorialPanel("TutorialPanel1", root.transform(), TextName::COFFEE_BREAK_TITLE,
                    TextName::COFFEE_BREAK_TUTORIAL_TEXT);
  GameObject& ok = GreenButton("OkButton", first.transform(), {0, -330}, {420, 150}, TextName::OK);
  GameObject& second =
      TutorialPanel("TutorialPanel2", root.transform(), TextName::COFFEE_BREAK_GIFT_TITLE,
                    TextName::COFFEE_BREAK_GIFT_TEXT);
  GameObject& take = GreenButton("MultiplyButton", second.transform(), {0, -280}, {600, 140},
                                 TextName::MULTIPLY_IT);
  GameObject& skip = Centred("ContinueButton", second.transform(), {0, -410}, {420, 80});
  UiKit::Label(skip, "", 44, engine::TextAlign::Center, true, kBrownText).SetWrap(false);
  SceneText::Localize(skip, TextName::COFFEE_BREAK_NO_THANKS);
  // The plate has zero alpha, so this choice reads as plain text beside the green button while
  // still carrying a Button.
  UiKit::Paint(skip, kNone, ImageShape::Rectangle, 0);
  skip.AddComponent<engine::Button>();

  auto& tutorial = root.AddComponent<CoffeeBreakPanelTutorial>();
  // The order matters: the explanation comes first and the gift choice second. Parent() steps from
  // each card back to its full-screen panel, so the dimming goes with the card.
  tutorial.tutoPanels = {&first.transform().Parent()->gameObject(),
                         &second.transform().Parent()->gameObject()};
  // The listeners are bound to the tutorial component, which lives on the same root as the
  // buttons. Both green buttons depend on CaptionButton having added a Button, as the result is
  // dereferenced directly.
  ok.GetComponent<engine::Button>()->OnClick().Add(&tutorial,
                                                   &CoffeeBreakPanelTutorial::OnFirstPanelClicked);
  take.GetComponent<engine::Button>()->OnClick().Add(
      &tutorial, &CoffeeBreakPanelTutorial::PanelRWButtonClicked);
  skip.GetComponent<engine::Button>()->OnClick().Add(
      &tutorial, &CoffeeBreakPanelTutorial::OnSecondPanelContinueButtonClicked);

  // Placed on the root, which stays active here, and not on the card, which is switched off at the
  // end of this method.
  auto& coffeeBreak = root.AddComponent<InterstitialCoffeeBreak>();
  coffeeBreak.coffeeBreakIconGO = &icon;
  coffeeBreak.interstitialFillSlider = &slider;
  coffeeBreak.moneyIconGO = &money;
  coffeeBreak.coffeeIconGO = &coffee;
  coffeeBreak.dimeBG = &dim;
  coffeeBreak.moneyValueText = &moneyValue;
  coffeeBreak.coffeeBreakGiftText = &giftText;
  coffeeBreak.coffeeBreakRWButton = &rwButton;
  // Returns whether a flight started. MoneyParticle is looked up at each call and not captured, so
  // it need not exist while the panel is being built. Without one the answer is false and done is
  // never called, which leaves the completion to the caller.
  coffeeBreak.startCoinFlight = [](int amount, glm::vec3 from, std::function<void()> done) {
    MoneyParticle* coins = MoneyParticle::Instance();
    if (coins == nullptr) return false;
    coins->StartCurrencyFly(CurrencyType::Gold, amount, from, 1.0f, false, std::move(done));
    return true;
  };
  // Takes the cup, gift text, bar and rewarded button out of view together.
  icon.SetActive(false);
}
