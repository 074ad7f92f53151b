/*
 * Keeps diagnostic lines in one process-wide buffer and echoes them to stderr through spdlog. The
 * level functions all go through Write, which stores, counts and prints under a single mutex. The
 * queries take the same mutex, and Lines returns a copy, so its result stays valid while other
 * threads go on writing.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <mutex>

namespace engine {
namespace {

constexpr std::size_t kMaxLines = 100000;

struct LogState {
    std::mutex mutex;
    std::deque<Log::Line> lines;
    std::size_t count = 0;
    bool echo = true;
    // spdlog registers the logger by name and throws if the name is taken, so LogState must be
    // built only once.
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("mudline");
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(Level::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(Level::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(Level::Error, text);
}

void Log::Write(Level level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // At the cap the oldest line makes room for the new one, while count goes on rising.
    if (s.lines.size() >= kMaxLines) s.lines.pop_front();
    s.lines.push_back({level, std::string(text)});
    ++s.count;
    if (!s.echo) return;
    switch (level) {
        case Level::Info:
            // Passing the text as an argument keeps braces in it from being read as format fields.
            s.logger->info("{}", text);
            break;
        case Level::Warning:
            s.logger->warn("{}", text);
            break;
        case Level::Error:
            s.logger->error("{}", text);
            break;
    }
}

std::vector<Log::Line> Log::Lines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

bool Log::Contains(std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const Line& line : s.lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

std::size_t Log::Count() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.count;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
    s.count = 0;
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
