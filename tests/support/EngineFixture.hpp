/*
 * Gives each test a new engine, an empty data folder and captured console output. SetUp prepares
 * the folder before it creates the engine, and TearDown undoes this in reverse. Tests then advance
 * the engine by frames or seconds, in steps of 1/60 s by default.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"

namespace testing_support {

// A fresh engine, a fresh temporary data folder and a console capture per test.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Console::SetQuiet(true);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir_ = std::filesystem::temp_directory_path() /
               ("bs-test-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                std::to_string(::getpid()));
    // The process id keeps parallel runs apart, but ids are reused, so leftovers of a crashed run
    // are removed first.
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine_ = std::make_unique<engine::Engine>();
  }
  void TearDown() override {
    // The engine goes before the folder, so it never outlives its data.
    engine_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  engine::Engine& Eng() { return *engine_; }
  engine::World& World() { return engine_->world(); }
  const std::filesystem::path& DataDir() const { return dataDir_; }
  void Frames(int n, float dt = 1.0f / 60.0f) { engine_->RunFrames(n, dt); }
  void Seconds(double s, float dt = 1.0f / 60.0f) { engine_->RunSeconds(s, dt); }

  engine::Console::Capture console_;

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
