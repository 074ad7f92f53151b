// libFuzzer target for the automation script parser: any bytes must parse to steps or to line
// errors, never crash, and every parsed number must be one a step can use.
//   CXX=clang++ cmake -B build/fuzz -G Ninja -DMUDLINE_BUILD_FUZZ=ON -DMUDLINE_BUILD_TESTS=OFF \
//       -DMUDLINE_BUILD_BENCH=OFF && cmake --build build/fuzz --target script_fuzz
//   build/fuzz/script_fuzz -max_total_time=600 tests/fuzz/corpus
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/automation/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const app::ParseResult result = app::ParseScript(std::string(reinterpret_cast<const char*>(data), size));
    for (const app::ScriptStep& step : result.script.steps) {
        if (!std::isfinite(step.number) || !std::isfinite(step.number2) || !std::isfinite(step.timeout) ||
            !std::isfinite(step.floatValue))
            std::abort();
        if (step.line < 1) std::abort();
    }
    return 0;
}
