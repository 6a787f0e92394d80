#pragma once

#include "core/hub/ActionManager.hpp"
#include "engine/platform/PrefStore.hpp"
#include "support/EngineFixture.hpp"

// A fresh engine, a fresh process-wide preference store in the test's data folder and an empty
// hub, per test.
class PrefTestFixture : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::PrefStore::Open(DataDir());
    ActionManager::ClearActionManagerData();
  }
  void TearDown() override {
    ActionManager::ClearActionManagerData();
    engine::PrefStore::Close();
    EngineFixture::TearDown();
  }

  static engine::PrefStore& Store() { return engine::PrefStore::Instance(); }
};
