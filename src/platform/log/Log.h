#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Diagnostic log lines. Every line also goes to a memory buffer so tests and automation
// scripts can ask whether a line was written.
class Log {
  public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(Level level, std::string_view text);

    // Lines kept in memory (the oldest are dropped past a large cap); an engine clears them as it ends.
    static std::vector<Line> Lines();
    static bool Contains(std::string_view text);
    // Number of lines written since start-up (or the last Clear); never decreases otherwise.
    static std::size_t Count();
    static void Clear();
    // Quiet mode keeps lines in memory but prints nothing (used by tests).
    static void SetEcho(bool echo);
};

}  // namespace engine
