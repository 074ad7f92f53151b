#pragma once
// A headless engine for a test: objects are created in its scene and frames step at 1/60 s.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::EngineConfig config;
        config.headless = true;
        engine_ = std::make_unique<engine::Engine>(config);
    }
    void TearDown() override { engine_.reset(); }

    engine::Engine& engine() { return *engine_; }
    void Frames(int n) { engine_->StepFrames(n); }
    // Steps whole frames until `seconds` of game time have passed.
    void Seconds(double seconds) {
        double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end - 1e-9) engine_->StepFrames(1);
    }

    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
