#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/analytics/AnalyticsValue.hpp"

// The analytics sender: builds each game event once and hands it to Facebook app events,
// Firebase Analytics, Adjust and GameAnalytics, so names and parameters match everywhere.
//
// Created on the first Instance(), which starts the Facebook SDK's initialisation and initialises
// GameAnalytics. Until Facebook reports itself initialised, every operation here drops its event
// for all four services. The SDKs are the run's services context's. One per run; ResetInstance
// for tests. Main thread only.
class FB_Init {
 public:
  // Values of a custom event's map, in insertion order. nullopt plays the part of a null map.
  using Parameters = platform::AnalyticsFields;

  static FB_Init& Instance();
  static void ResetInstance();

  void StartLevelEvent(int level);
  void CompletedLevelEvent(int level);
  void FailedLevelEvent(int level);
  // `parameters` must not hold "level" already: the level is added to it.
  void CustomEvent(std::string_view customEventType, int level,
                   std::optional<Parameters> parameters);
  void TransactionEvent(int changeAmount, int finalAmount, int level, std::string_view source);
  void AppOpenEvent();

  FB_Init();

 private:
  bool Ready() const;
  void LevelEvent(const std::string& name, int level);
};
