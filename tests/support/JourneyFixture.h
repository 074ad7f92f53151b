#pragma once
// Whole player journeys: the real program plays a script headless in a private data folder and
// writes its report there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/MudlineProcess.h"
#include "support/PrefsFixture.h"

namespace testing_support {

class JourneyTest : public ::testing::Test {
  protected:
    ProcessResult Play(const std::string& script, std::vector<std::string> extra = {}) {
        WriteFile(dir_ / "journey.txt", script);
        std::vector<std::string> args = {"--headless",         "--data-dir", dir_ / "data",       "--report",
                                         dir_ / "report.json", "--script",   dir_ / "journey.txt"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunMudline(args);
    }
    nlohmann::json Report() { return nlohmann::json::parse(ReadFile(dir_ / "report.json"), nullptr, false); }
    ScratchDir dir_;
};

}  // namespace testing_support
