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
#include "progression/screens/MoneyParticle.hpp"
#include "scenes/SceneText.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using glm::vec2;

const vec2 kCentre{0.5f, 0.5f};
const Color kDim{0.0f, 0.0f, 0.0f, 0.62f};
const Color kCardRim{0.20f, 0.11f, 0.05f, 1.0f};
const Color kCardTop{0.99f, 0.93f, 0.82f, 1.0f};
const Color kCardBottom{0.95f, 0.82f, 0.64f, 1.0f};
const Color kRibbon{0.55f, 0.30f, 0.14f, 1.0f};
const Color kRibbonLight{0.74f, 0.45f, 0.22f, 1.0f};
const Color kBrownText{0.33f, 0.18f, 0.08f, 1.0f};
const Color kCup{1.0f, 1.0f, 1.0f, 1.0f};
const Color kCupShade{0.86f, 0.84f, 0.82f, 1.0f};
const Color kCoffee{0.42f, 0.24f, 0.10f, 1.0f};
const Color kSteam{1.0f, 1.0f, 1.0f, 0.75f};
const Color kGold{1.0f, 0.80f, 0.20f, 1.0f};
const Color kGoldDark{0.80f, 0.52f, 0.06f, 1.0f};
const Color kGiftText{0.93f, 0.55f, 0.05f, 1.0f};
const Color kTrack{0.45f, 0.28f, 0.15f, 0.35f};
const Color kGreen{0.30f, 0.78f, 0.36f, 1.0f};
const Color kGreenDark{0.12f, 0.46f, 0.20f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

GameObject& Element(std::string name, engine::Transform& parent, vec2 anchorMin, vec2 anchorMax,
                    vec2 pivot, vec2 position, vec2 size) {
  GameObject& object = GameObject::Create(std::move(name), &parent);
  engine::RectTransform& rect = engine::RectTransform::Ensure(object);
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return object;
}

GameObject& Fill(std::string name, engine::Transform& parent) {
  return Element(std::move(name), parent, {0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0});
}

GameObject& Centred(std::string name, engine::Transform& parent, vec2 position, vec2 size) {
  return Element(std::move(name), parent, kCentre, kCentre, kCentre, position, size);
}

engine::Image& Paint(GameObject& object, const Color& color,
                     engine::ImageShape shape = engine::ImageShape::RoundedRectangle,
                     float radius = 16.0f, bool raycast = false) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetColor(color);
  image.SetShape(shape);
  image.SetCornerRadius(radius);
  image.SetRaycastTarget(raycast);
  return image;
}

engine::Text& Label(GameObject& object, std::string_view text, float size, const Color& color,
                    bool bold = true) {
  auto& label = object.AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetBold(bold);
  label.SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
  return label;
}

// A card with a dark rim, a warm gradient face and a ribbon carrying the title.
GameObject& Card(std::string name, engine::Transform& parent, vec2 size, std::string_view title) {
  GameObject& card = Centred(std::move(name), parent, {0, 0}, size);
  Paint(card, kCardRim, engine::ImageShape::RoundedRectangle, 60, true);
  GameObject& face = Element("Face", card.transform(), {0, 0}, {1, 1}, kCentre, {0, 0}, {-16, -16});
  Paint(face, kWhite, engine::ImageShape::RoundedRectangle, 52)
      .SetGradient(kCardBottom, kCardTop, true);
  GameObject& ribbon = Element("Ribbon", card.transform(), {0.5f, 1}, {0.5f, 1}, kCentre, {0, -10},
                               {size.x + 60, 150});
  Paint(ribbon, kCardRim, engine::ImageShape::RoundedRectangle, 36);
  GameObject& ribbonFace =
      Element("Face", ribbon.transform(), {0, 0}, {1, 1}, kCentre, {0, 4}, {-12, -16});
  Paint(ribbonFace, kWhite, engine::ImageShape::RoundedRectangle, 32)
      .SetGradient(kRibbon, kRibbonLight, true);
  Label(Fill("Title", ribbonFace.transform()), title, 72, kWhite);
  return card;
}

// A raised green button with a caption; returns the caption.
engine::Text& GreenButton(GameObject& button, std::string_view caption, float size) {
  const vec2 box = button.GetComponent<engine::RectTransform>()->SizeDelta();
  Paint(button, kGreenDark, engine::ImageShape::RoundedRectangle, box.y * 0.3f, true);
  auto& press = button.AddComponent<engine::Button>();
  press.SetPressedScale(0.95f);
  GameObject& face =
      Element("Face", button.transform(), {0, 0}, {1, 1}, kCentre, {0, 6}, {-12, -18});
  Paint(face, kWhite, engine::ImageShape::RoundedRectangle, box.y * 0.27f)
      .SetGradient(kGreen, Color{0.52f, 0.92f, 0.48f, 1.0f}, true);
  return Label(Fill("Caption", face.transform()), caption, size, kWhite);
}

// A white cup of coffee on a saucer with three wisps of steam.
void BuildCup(engine::Transform& parent) {
  GameObject& saucer = Centred("Saucer", parent, {0, -95}, {300, 40});
  Paint(saucer, kCupShade, engine::ImageShape::RoundedRectangle, 20);
  GameObject& handle = Centred("Handle", parent, {105, 0}, {110, 110});
  Paint(handle, kCup, engine::ImageShape::Circle);
  GameObject& hole = Centred("Hole", handle.transform(), {0, 0}, {58, 58});
  Paint(hole, kCardTop, engine::ImageShape::Circle);
  GameObject& body = Centred("Cup", parent, {-10, 0}, {220, 190});
  Paint(body, kCup, engine::ImageShape::RoundedRectangle, 50);
  GameObject& coffee = Centred("Coffee", body.transform(), {0, 72}, {188, 34});
  Paint(coffee, kCoffee, engine::ImageShape::RoundedRectangle, 16);
  for (int i = 0; i < 3; ++i) {
    GameObject& steam = Centred(
        "Steam" + std::to_string(i), parent,
        {-70.0f + 60.0f * static_cast<float>(i), 150.0f + (i == 1 ? 20.0f : 0.0f)}, {22, 80});
    Paint(steam, kSteam, engine::ImageShape::RoundedRectangle, 11);
  }
}

GameObject& BuildCoin(engine::Transform& parent, vec2 position, float size) {
  GameObject& coin = Centred("Coin", parent, position, {size, size});
  Paint(coin, kGoldDark, engine::ImageShape::Circle);
  GameObject& face = Centred("Face", coin.transform(), {0, 0}, {size * 0.8f, size * 0.8f});
  Paint(face, kWhite, engine::ImageShape::Circle).SetGradient(kGoldDark, kGold, true);
  Label(Fill("Mark", face.transform()), "$", size * 0.5f, kWhite);
  return coin;
}

GameObject& TutorialPanel(std::string name, engine::Transform& parent, std::string_view title,
                          std::string_view message) {
  GameObject& panel = Fill(std::move(name), parent);
  Paint(panel, kDim, engine::ImageShape::Rectangle, 0, true);
  GameObject& card = Card("Card", panel.transform(), {840, 1040}, title);
  GameObject& cup = Centred("Cup", card.transform(), {0, 210}, {300, 300});
  BuildCup(cup.transform());
  GameObject& text = Centred("Message", card.transform(), {0, -60}, {740, 220});
  engine::Text& line = Label(text, message, 44, kBrownText, false);
  line.SetWrap(true);
  return card;
}

}  // namespace

void CoffeeBreakScene::BuildServices() {
  GameObject::Create("AdvertisementManager").AddComponent<AdvertisementManager>();
  GameObject::Create("InterstitialListener").AddComponent<InterstitialListener>();
  GameObject::Create("RateUsRequest").AddComponent<RateUsRequest>();
}

void CoffeeBreakScene::BuildPanel(engine::Transform& canvasRoot) {
  GameObject& root = Fill("CoffeeBreak", canvasRoot);

  GameObject& dim = Fill("DimBG", root.transform());
  Paint(dim, kDim, engine::ImageShape::Rectangle, 0, true);
  dim.SetActive(false);

  GameObject& icon = Card("CoffeeBreakIcon", root.transform(), {800, 820}, "COFFEE BREAK");
  if (engine::Transform* title = icon.transform().Find("Ribbon/Face/Title")) {
    SceneText::Localize(title->gameObject(), TextName::COFFEE_BREAK_TITLE);
  }
  GameObject& coffee = Centred("CoffeeIcon", icon.transform(), {0, 150}, {320, 320});
  BuildCup(coffee.transform());

  GameObject& money = Centred("MoneyIcon", icon.transform(), {0, 150}, {420, 320});
  BuildCoin(money.transform(), {0, 40}, 220);
  GameObject& moneyText = Centred("GiftPaidText", money.transform(), {0, -125}, {420, 90});
  engine::Text& moneyValue = Label(moneyText, "$0", 72, kGiftText);
  money.SetActive(false);

  GameObject& gift = Centred("GiftText", icon.transform(), {0, -80}, {700, 110});
  engine::Text& giftText = Label(gift, "", 84, kGiftText);

  GameObject& caption = Centred("BreakCaption", icon.transform(), {0, -170}, {700, 60});
  Label(caption, "A short ad, then your gift", 40, kBrownText, false);
  SceneText::Localize(caption, TextName::COFFEE_BREAK_TEXT);

  GameObject& bar = Centred("FillBar", icon.transform(), {0, -250}, {620, 46});
  Paint(bar, kTrack, engine::ImageShape::RoundedRectangle, 23);
  auto& slider = bar.AddComponent<engine::Slider>();
  slider.SetInteractable(false);
  GameObject& fill = Element("Fill", bar.transform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  Paint(fill, kWhite, engine::ImageShape::RoundedRectangle, 23).SetGradient(kGoldDark, kGold, true);
  slider.SetFillRect(fill.GetComponent<engine::RectTransform>());

  GameObject& rw = Centred("RWButton", icon.transform(), {0, -530}, {560, 150});
  engine::Text& rwCaption = GreenButton(rw, "GET 0", 58);
  rwCaption.gameObject().SetName("RWCaption");
  GameObject& adBadge =
      Element("AdBadge", rw.transform(), {1, 1}, {1, 1}, kCentre, {-20, -10}, {110, 60});
  Paint(adBadge, kWhite, engine::ImageShape::RoundedRectangle, 14);
  Label(Fill("Text", adBadge.transform()), "\u25B6 AD", 30, kGreenDark);
  auto& rwButton = rw.AddComponent<CoffeeBreakRWButton>();
  rwButton.infoText = &rwCaption;
  rwButton.infoContent = "GET {0}";
  rw.SetActive(false);

  // The tutorial: what a coffee break is, then the choice of the first gift.
  GameObject& first = TutorialPanel(
      "TutorialPanel1", root.transform(), "COFFEE BREAK",
      "Every few minutes the game pauses for a short ad. You get a coin gift each time.");
  GameObject& ok = Centred("OkButton", first.transform(), {0, -330}, {420, 150});
  GreenButton(ok, "OK", 64);
  GameObject& second = TutorialPanel("TutorialPanel2", root.transform(), "YOUR GIFT",
                                     "A rewarded ad multiplies the gift. This first time, the "
                                     "multiplied gift is free.");
  GameObject& take = Centred("MultiplyButton", second.transform(), {0, -280}, {600, 140});
  GreenButton(take, "MULTIPLY IT", 56);
  GameObject& skip = Centred("ContinueButton", second.transform(), {0, -410}, {420, 80});
  Label(skip, "Continue", 44, kBrownText);
  Paint(skip, Color{0, 0, 0, 0}, engine::ImageShape::Rectangle, 0, true);
  skip.AddComponent<engine::Button>();

  auto& tutorial = root.AddComponent<CoffeeBreakPanelTutorial>();
  tutorial.tutoPanels = {&first.transform().Parent()->gameObject(),
                         &second.transform().Parent()->gameObject()};
  ok.GetComponent<engine::Button>()->OnClick().Add(&tutorial,
                                                   &CoffeeBreakPanelTutorial::OnFirstPanelClicked);
  take.GetComponent<engine::Button>()->OnClick().Add(
      &tutorial, &CoffeeBreakPanelTutorial::PanelRWButtonClicked);
  skip.GetComponent<engine::Button>()->OnClick().Add(
      &tutorial, &CoffeeBreakPanelTutorial::OnSecondPanelContinueButtonClicked);

  auto& coffeeBreak = root.AddComponent<InterstitialCoffeeBreak>();
  coffeeBreak.coffeeBreakIconGO = &icon;
  coffeeBreak.interstitialFillSlider = &slider;
  coffeeBreak.moneyIconGO = &money;
  coffeeBreak.coffeeIconGO = &coffee;
  coffeeBreak.dimeBG = &dim;
  coffeeBreak.moneyValueText = &moneyValue;
  coffeeBreak.coffeeBreakGiftText = &giftText;
  coffeeBreak.coffeeBreakRWButton = &rwButton;
  coffeeBreak.startCoinFlight = [](int amount, glm::vec3 from, std::function<void()> done) {
    MoneyParticle* coins = MoneyParticle::Instance();
    if (coins == nullptr) return false;
    coins->StartCurrencyFly(CurrencyType::Gold, amount, from, 1.0f, false, std::move(done));
    return true;
  };
  icon.SetActive(false);
}
