// Cost of the preferences store: a committed write (WAL, synchronous FULL), a read, and opening a
// file that already holds many values.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

// A scratch folder for one benchmark; MUDLINE_BENCH_DIR picks the disk (default: the temp dir).
class BenchDir {
  public:
    BenchDir() {
        const char* base = std::getenv("MUDLINE_BENCH_DIR");
        // mkdtemp replaces the X characters in place, so the pattern must be a writable string,
        // and the same string then holds the real path. It creates only the last folder, so the
        // base must already exist.
        std::string pattern =
            (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
             "mudline-bench-XXXXXX")
                .string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : "";
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~BenchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

void BM_PrefsSetInt(benchmark::State& state) {
    engine::Log::SetEcho(false);
    BenchDir dir;
    engine::Prefs::Open(dir.path());
    int i = 0;
    // The value changes on every pass, so no write repeats the one before it.
    for (auto _ : state) engine::Prefs::SetInt("money", ++i);
    engine::Prefs::Close();
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
    engine::Log::SetEcho(false);
    BenchDir dir;
    engine::Prefs::Open(dir.path());
    for (int k = 0; k < 200; ++k) engine::Prefs::SetInt("key" + std::to_string(k), k);
    // Built once outside the loop, so making the string is not timed. The key is among the 200
    // just written and holds 117.
    const std::string key = "key117";
    for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::GetInt(key));
    engine::Prefs::Close();
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsOpen(benchmark::State& state) {
    engine::Log::SetEcho(false);
    BenchDir dir;
    engine::Prefs::Open(dir.path());
    for (int k = 0; k < state.range(0); ++k) engine::Prefs::SetInt("key" + std::to_string(k), k);
    // Closing here means the timed loop starts from a file already filled; each pass then measures
    // an open and a close together.
    engine::Prefs::Close();
    for (auto _ : state) {
        engine::Prefs::Open(dir.path());
        engine::Prefs::Close();
    }
}
BENCHMARK(BM_PrefsOpen)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
