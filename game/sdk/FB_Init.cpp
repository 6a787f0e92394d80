/*
 * Sends each game event to four analytics services: Facebook, Firebase, Adjust and GameAnalytics.
 * The first Instance() call creates the object, whose constructor starts Facebook and
 * GameAnalytics. The event methods then do nothing until Ready() is true, and the dropped events
 * are not queued. Level events share LevelEvent; the others build their own fields, because the
 * services take values in different forms.
 */
#include "sdk/FB_Init.hpp"

#include <cstdint>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Console.hpp"
#include "platform/ServicesContext.hpp"
#include "platform/analytics/AdjustSdk.hpp"
#include "platform/analytics/FacebookSdk.hpp"
#include "platform/analytics/FirebaseAnalytics.hpp"
#include "platform/analytics/GameAnalyticsSdk.hpp"
#include "sdk/RemoteManager.hpp"

namespace {

// A local static is created on first use, which avoids depending on the initialisation order of
// globals.
std::unique_ptr<FB_Init>& Slot() {
  static std::unique_ptr<FB_Init> instance;
  return instance;
}

platform::ServicesContext& Services() {
  return platform::ServicesContext::Get();
}

// The text form of a value, as a custom event's map entries are sent in text parameters.
std::string TextOf(const platform::AnalyticsValue& value) {
  // The case numbers follow the order of the variant's alternatives; if that order changes,
  // std::get throws. A value without content gives the empty text.
  switch (value.index()) {
    case 1:
      return std::to_string(std::get<std::int64_t>(value));
    case 2:
      // The JSON form is short: 0.5 becomes "0.5", where std::to_string would give "0.500000".
      return nlohmann::json(std::get<double>(value)).dump();
    case 3:
      return std::get<std::string>(value);
    default:
      return {};
  }
}

}  // namespace

FB_Init& FB_Init::Instance() {
  if (!Slot()) Slot() = std::make_unique<FB_Init>();
  return *Slot();
}

// References obtained from Instance() dangle after this, and the next Instance() call runs the SDK
// initialisation again.
void FB_Init::ResetInstance() {
  Slot().reset();
}

FB_Init::FB_Init() {
  Services().Facebook().Init();
  Services().GameAnalytics().Initialize();
}

// Facebook's state alone decides for all four services.
bool FB_Init::Ready() const {
  return Services().Facebook().IsInitialized();
}

// The level is in the name and in a field: starting level 7 sends "level_started_7" with level 7,
// as a number except to Adjust, whose callback parameters are text.
void FB_Init::LevelEvent(const std::string& name, int level) {
  if (!Ready()) return;
  const platform::AnalyticsFields levelField{{"level", std::int64_t{level}}};
  Services().Facebook().LogAppEvent(name, std::nullopt, levelField);
  Services().Firebase().LogEvent(name, levelField);
  platform::AdjustEvent adjust{name};
  adjust.AddCallbackParameter("level", std::to_string(level));
  Services().Adjust().TrackEvent(adjust);
  Services().GameAnalytics().NewDesignEvent(name, levelField);
}

void FB_Init::StartLevelEvent(int level) {
  LevelEvent("level_started_" + std::to_string(level), level);
}

void FB_Init::CompletedLevelEvent(int level) {
  LevelEvent("level_completed_" + std::to_string(level), level);
}

void FB_Init::FailedLevelEvent(int level) {
  LevelEvent("level_failed_" + std::to_string(level), level);
}

void FB_Init::CustomEvent(std::string_view customEventType, int level,
                          std::optional<Parameters> parameters) {
  if (!Ready()) return;
  const std::string name(customEventType);
  Parameters map = parameters ? std::move(*parameters) : Parameters{};
  // Checked before anything is sent, so a rejected event reaches none of the services.
  for (const auto& entry : map) {
    if (entry.first == "level") {
      engine::Console::Error("CustomEvent " + name + ": the map already holds \"level\"");
      return;
    }
  }
  map.emplace_back("level", std::int64_t{level});
  Services().Facebook().LogAppEvent(name, std::nullopt, map);

  platform::AdjustEvent adjust{name};
  adjust.AddCallbackParameter("level", std::to_string(level));
  platform::AnalyticsFields firebase{{"level", std::int64_t{level}}};
  // Facebook and GameAnalytics get the map with its typed values; Firebase and Adjust get its
  // entries as text.
  for (const auto& [key, value] : map) {
    firebase.emplace_back(key, TextOf(value));
    adjust.AddCallbackParameter(key, TextOf(value));
  }
  Services().Firebase().LogEvent(name, firebase);
  Services().Adjust().TrackEvent(adjust);
  Services().GameAnalytics().NewDesignEvent(name, map);
}

void FB_Init::TransactionEvent(int changeAmount, int finalAmount, int level,
                               std::string_view source) {
  if (!Ready()) return;
  const platform::AnalyticsFields map{{"change_amount", std::to_string(changeAmount)},
                                      {"final_amount", std::to_string(finalAmount)},
                                      {"source", std::string(source)},
                                      {"level", std::to_string(level)}};
  // The sign picks the name and stays in the amount: -50 sends "cash_spent" with change_amount
  // "-50". A change of 0 counts as earned.
  const std::string name = changeAmount < 0 ? "cash_spent" : "cash_earned";
  platform::AdjustEvent adjust{name};
  for (const auto& [key, value] : map) adjust.AddCallbackParameter(key, TextOf(value));
  Services().Adjust().TrackEvent(adjust);
  Services().Firebase().LogEvent(name, map);
  Services().GameAnalytics().NewDesignEvent(name, map);
  Services().Facebook().LogAppEvent(name, std::nullopt, map);
}

void FB_Init::AppOpenEvent() {
  if (!Ready()) return;
  // Adjust knows this event by a token from the remote values, not by name. Without the token the
  // event is withheld from the other three services too.
  const std::string token = RemoteManager::Instance().AppOpenToken();
  if (token.empty()) {
    engine::Console::Error("app open token empty!");
    return;
  }
  Services().Adjust().TrackEvent(platform::AdjustEvent{token});
  Services().Firebase().LogEvent("app_open", {{"app_open", std::monostate{}}});
  const platform::AnalyticsFields empty{{"app_open", std::string()}};
  Services().GameAnalytics().NewDesignEvent("app_open", empty);
  Services().Facebook().LogAppEvent("app_open", std::nullopt, empty);
}
