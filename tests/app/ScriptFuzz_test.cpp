// Mutated scripts against the real program: whatever a script says, the run ends with status
// 0, 1 or 2 and never on a signal.
#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/MudlineProcess.h"
#include "support/PrefsFixture.h"

namespace {

using testing_support::RunMudline;
using testing_support::ScratchDir;
using testing_support::WriteFile;

// Starting points for the mutations. The 160 scripts take them in turn, so each of the ten is used
// 16 times. Between them they reach clicks, keys, preferences, waits, expectations and a
// screenshot.
const std::array<const char*, 10> kSeeds = {
    "wait-until scene ScriptCheck timeout 5\nclick PressMe\nexpect text Status \"Pressed 1\"\n",
    "pref set money 300\nexpect pref money 300\npref set volume 0.5\nexpect pref volume 0.5\n",
    "drag PressMe 3 -4\nkey tap Space\nkey down Left\nkey up Left\ntilt 0.3\n",
    "wait 0.1\nwait-until shown Panel timeout 1\nexpect hidden HiddenPanel\nexpect scene ScriptCheck\n",
    "expect log Scene\nexpect no-log never\nwait-until log Scene timeout 2\npref delete money\n",
    "press PressMe\nrelease PressMe\nexpect pref-absent nothing\ndrive centre\ndrive off\n",
    "screenshot /dev/null\nexpect shown Status\n",
    "pref set a 2147483647\npref set b -2147483648\npref set c 3.4e38\nexpect pref c 3.4e38\n",
    "expect text \"Status\" \"Not pressed\"  # a comment\n",
    "click Disabled\nclick Covered\nwait-until hidden PressMe timeout 0.1\n",
};
// Words that push the parser and the runner toward their edges.
const std::array<const char*, 18> kWords = {
    "nan",      "inf",  "-inf",   "1e39",     "1e-40", "1e-50",   "99999999999999999999",
    "-0",       "0x10", "\"",     "\\\"",     "#",     "timeout", "\xEF\xBB\xBF",
    "\xff\xfe", "",     "Level1", "/dev/full"};

// Applies one to four random edits to its own copy of the script. The generator is passed by
// reference so that its state moves on; a copy would make the same choices for each script.
std::string Mutate(std::string script, std::mt19937& rng) {
    const int edits = 1 + static_cast<int>(rng() % 4);
    // A dropped stretch can leave nothing behind, and the remainder by a size of zero on the next
    // line would be undefined. The loop therefore stops as soon as the script is empty.
    for (int e = 0; e < edits && !script.empty(); ++e) {
        // Lies between 0 and size - 1, which makes it a valid position for all the edits below.
        const std::size_t at = rng() % script.size();
        switch (rng() % 5) {
            case 0:  // a word from the edge list
                script.insert(at, std::string(" ") + kWords[rng() % kWords.size()] + " ");
                break;
            case 1:  // one byte flipped
                script[at] = static_cast<char>(rng() % 256);
                break;
            case 2:  // a stretch dropped
                // Drops 0 to 11 bytes. A length that runs past the end is cut to what is left.
                script.erase(at, rng() % 12);
                break;
            case 3:  // a stretch repeated
                script.insert(at, script.substr(at, rng() % 30));
                break;
            default:  // a number replaced by an edge word
                // Replaces the first digit at or after the chosen position, if there is one. Only
                // the first eight entries of kWords are drawn here, from nan to -0, because those
                // read as numbers; reordering that list changes what this edit does.
                if (auto d = script.find_first_of("0123456789", at); d != std::string::npos)
                    script.replace(d, 1, kWords[rng() % 8]);
                break;
        }
    }
    return script;
}

TEST(ScriptFuzz, MutatedScriptsEndWithAStatusNeverASignal) {
    constexpr int kScripts = 160;
    constexpr int kWorkers = 4;
    ScratchDir dir;
    // A fixed seed gives the same scripts on each run, so a failure can be repeated.
    std::mt19937 rng(20261224);
    std::vector<std::string> scripts;
    // All scripts are made before the threads start. The generator is thus never shared, and the
    // texts do not depend on how the threads are scheduled.
    for (int i = 0; i < kScripts; ++i) scripts.push_back(Mutate(kSeeds[i % kSeeds.size()], rng));

    std::mutex mutex;
    std::vector<std::string> failures;
    auto work = [&](int worker) {
        // The workers split the indices by stride and need no shared counter: worker 1 takes 1, 5,
        // 9 and so on up to 157, which makes 40 scripts for each of the four.
        for (int i = worker; i < kScripts; i += kWorkers) {
            const std::string file = dir / ("script" + std::to_string(i) + ".txt");
            WriteFile(file, scripts[static_cast<std::size_t>(i)]);
            // The data folder belongs to the worker, not the script. Runs of one worker follow
            // each other, while two workers at once must not meet in the same folder, where the
            // later one would only get to read.
            auto r = RunMudline({"--headless", "--scene", "ScriptCheck", "--frames", "40", "--data-dir",
                                 dir / ("data" + std::to_string(worker)), "--script", file},
                                {}, "", 60);
            if (r.exitCode < 0 || r.exitCode > 2) {
                // The list of failures is the one thing the threads change together, so the lock
                // covers just this.
                std::lock_guard lock(mutex);
                failures.push_back("script " + std::to_string(i) + " ended with " +
                                   std::to_string(r.exitCode) + (r.timedOut ? " (timed out)" : "") + ":\n" +
                                   scripts[static_cast<std::size_t>(i)] + "\n--- output ---\n" +
                                   r.output.substr(0, 2000));
            }
        }
    };
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) workers.emplace_back(work, w);
    for (auto& t : workers) t.join();
    // Reported after the join, from the test's own thread, with the script text included for
    // replay.
    for (const auto& f : failures) ADD_FAILURE() << f;
}

}  // namespace
