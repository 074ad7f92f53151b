/*
 * Registers the general sections, with lambdas that read the engine, preferences, log and device
 * only when the report is built. Sections that need a running engine test for it first and fall
 * back to an empty value, so a report can still be produced without one. Preferences are turned
 * into JSON by PreferencesJson, which uses FloatJson to keep float values readable.
 */
#include "app/ReportSections.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Renderer.h"

namespace app {
namespace {

// Goes through text on purpose: to_chars gives the shortest digits that identify the float, and
// strtod reads those digits as a double. A direct conversion would carry the float's rounding
// error into the report.
nlohmann::json FloatJson(float value) {
    if (!std::isfinite(value)) return nullptr;  // JSON has no infinities
    char buf[64];
    // One byte is held back so that the terminator strtod needs still fits after the longest
    // result.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, value);
    *end = '\0';
    // 0.1f reads as 0.1 rather than 0.100000001490116.
    return std::strtod(buf, nullptr);
}

}  // namespace

nlohmann::json PreferencesJson() {
    nlohmann::json prefs = nlohmann::json::object();
    // Integers bypass FloatJson, so they stay JSON integers; a float that is infinite or NaN
    // appears as null under its key.
    for (const engine::Prefs::Entry& e : engine::Prefs::All())
        prefs[e.key] = e.isFloat ? FloatJson(e.floatValue) : nlohmann::json(e.intValue);
    return prefs;
}

void AddStandardSections(Report& report) {
    report.Add("scene",
               [] { return engine::Engine::TryGet() ? engine::SceneManager::ActiveSceneName() : ""; });
    report.Add("preferences", [] { return PreferencesJson(); });
    report.Add("frames", [] {
        // Without an engine this section is an empty object, while frameStatistics below is null.
        if (!engine::Engine::TryGet()) return nlohmann::json::object();
        return nlohmann::json{{"count", engine::Time::frameCount()},
                              {"gameSeconds", engine::Time::time()},
                              {"realSeconds", engine::Time::realtimeSinceStartup()}};
    });
    report.Add("frameStatistics", [] {
        auto* engine = engine::Engine::TryGet();
        auto* renderer = engine ? engine->FindSystem<engine::Renderer>() : nullptr;
        // A renderer may exist and still have no timings, as when no frame was drawn, so the
        // median is tested too.
        if (!renderer || renderer->stats().MedianFrameTime() <= 0)
            return nlohmann::json(nullptr);  // nothing drawn
        // The statistics are in seconds and the report in milliseconds: 0.016 becomes 16.
        return nlohmann::json{{"medianFrameMs", renderer->stats().MedianFrameTime() * 1000.0},
                              {"p99FrameMs", renderer->stats().Percentile99FrameTime() * 1000.0},
                              {"averageDrawCalls", renderer->stats().averageDrawCalls()},
                              {"renderer", renderer->rendererName()}};
    });
    report.Add("log", [] {
        // Warnings and errors only: the info lines are in the console.
        nlohmann::json lines = nlohmann::json::array();
        for (const engine::Log::Line& line : engine::Log::Lines()) {
            // With info lines skipped, the choice below has only warnings and errors to tell
            // apart.
            if (line.level == engine::Log::Level::Info) continue;
            lines.push_back({{"level", line.level == engine::Log::Level::Warning ? "warning" : "error"},
                             {"text", line.text}});
        }
        return lines;
    });
    report.Add("device", [] {
        return nlohmann::json{{"language", engine::Device::LanguageCode(engine::Device::GetLanguage())},
                              {"quality", engine::Device::QualityLevel()},
                              {"operatingSystem", engine::Device::OperatingSystem()}};
    });
}

}  // namespace app
