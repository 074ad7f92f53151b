#pragma once
// A headless engine with a private preferences store, for the race scene's components.
#include "platform/prefs/Prefs.h"
#include "support/EngineFixture.h"
#include "support/PrefsFixture.h"

namespace testing_support {

class RaceTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::Open(prefsDir_.path());
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Prefs::Close();
    }

    ScratchDir prefsDir_;
};

}  // namespace testing_support
