/*
 * Checks when a coroutine started on a component runs, resumes and ends. The small routines write
 * to the log, flag or resume time of a Host, and the tests start them, step the engine with
 * Seconds or Frames, then compare what was recorded. Nothing resumes between those steps, so the
 * order of starting, stepping and checking is what each test measures. Later tests watch the
 * routine's id or the log while the owning object is disabled, destroyed or carried over a scene
 * load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct Host : Component {
    std::vector<std::string> log;
    bool flag = false;
    // Stays at -1 until a wait ends, a value no clock reading gives, so a routine that never
    // resumed fails the time checks.
    double resumedAt = -1;
};

Routine WaitSeconds(Host* h, double s) {
    h->log.push_back("begin");
    co_await Wait::Seconds{s};
    h->resumedAt = Time::time();
    h->log.push_back("end");
}

Routine WaitRealSeconds(Host* h, double s) {
    co_await Wait::RealSeconds{s};
    h->resumedAt = Time::realtimeSinceStartup();
}

Routine CountFrames(Host* h, int n) {
    for (int i = 0; i < n; ++i) {
        co_await Wait::Frame{};
        h->log.push_back("f" + std::to_string(Time::frameCount()));
    }
}

Routine WaitFlag(Host* h) {
    // The condition reads the flag through the host pointer at each evaluation, so the host must
    // outlive the wait.
    co_await Wait::Until{[h] { return h->flag; }};
    h->log.push_back("flag");
}

Routine WaitFixedThenEnd(Host* h) {
    co_await Wait::FixedStep{};
    h->log.push_back(Time::inFixedTimeStep() ? "fixed" : "not fixed");
    co_await Wait::EndOfFrame{};
    h->log.push_back("end of frame");
}

Routine Child(Host* h) {
    h->log.push_back("child");
    co_await Wait::Seconds{0.1};
    h->log.push_back("child done");
}

Routine Parent(Host* h) {
    co_await Child(h);
    h->log.push_back("parent");
}

struct RoutineTest : EngineTest {
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
    host->StartCoroutine(WaitSeconds(host, 1));
    EXPECT_EQ(host->log, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, SecondsCountGameTimeAndStopAtTimeScaleZero) {
    host->StartCoroutine(WaitSeconds(host, 1));
    Seconds(0.5);
    Time::SetTimeScale(0);
    // 120 frames at 60 per second would be two seconds, ample to end the wait if it ignored the
    // time scale.
    Frames(120);
    EXPECT_EQ(host->log.size(), 1u);
    Time::SetTimeScale(1);
    // 0.5 + 0.55 = 1.05 game seconds pass the one second wait; the tolerance below is one frame,
    // as a resume can land only on a frame.
    Seconds(0.55);
    ASSERT_EQ(host->log.size(), 2u);
    EXPECT_NEAR(host->resumedAt, 1.0, 1.0 / 60.0 + 1e-9);
}

TEST_F(RoutineTest, RealSecondsRunWhilePaused) {
    Time::SetTimeScale(0);
    host->StartCoroutine(WaitRealSeconds(host, 0.5));
    Frames(40);
    EXPECT_GT(host->resumedAt, 0.49);
}

TEST_F(RoutineTest, FrameWaitsResumeOncePerFrame) {
    host->StartCoroutine(CountFrames(host, 3));
    // Read before any frame runs, so the first resume is expected at f + 1. Five frames run but
    // the loop ends after three, so two more must add nothing.
    long long f = Time::frameCount();
    Frames(5);
    EXPECT_EQ(host->log, (std::vector<std::string>{"f" + std::to_string(f + 1), "f" + std::to_string(f + 2),
                                                   "f" + std::to_string(f + 3)}));
}

TEST_F(RoutineTest, UntilFixedStepAndEndOfFrame) {
    host->StartCoroutine(WaitFlag(host));
    host->StartCoroutine(WaitFixedThenEnd(host));
    Frames(3);
    // The flag is still false here, so the first routine has logged nothing although it was
    // started first.
    EXPECT_EQ(host->log, (std::vector<std::string>{"fixed", "end of frame"}));
    host->flag = true;
    Frames(1);
    EXPECT_EQ(host->log.back(), "flag");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToItsEnd) {
    host->StartCoroutine(Parent(host));
    Seconds(0.3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"child", "child done", "parent"}));
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDisabledOrDestroyed) {
    RoutineId id = host->StartCoroutine(WaitSeconds(host, 1));
    EXPECT_TRUE(engine().routines().IsRunning(id));
    host->gameObject().SetActive(false);
    EXPECT_FALSE(engine().routines().IsRunning(id));
    host->gameObject().SetActive(true);
    // Longer than the whole wait, so a routine that was merely paused by the disabling would log
    // its end here.
    Seconds(1.5);
    EXPECT_EQ(host->log.size(), 1u);  // never resumed

    id = host->StartCoroutine(WaitSeconds(host, 1));
    Destroy(&host->gameObject());
    // Destruction is checked after a frame, whereas disabling above ends the routine at once.
    Frames(1);
    EXPECT_FALSE(engine().routines().IsRunning(id));
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutines) {
    host->StartCoroutine(WaitSeconds(host, 0.2));
    host->SetEnabled(false);
    Seconds(0.3);
    EXPECT_EQ(host->log.back(), "end");
}

TEST_F(RoutineTest, KeepAliveRoutineSurvivesASceneLoad) {
    SceneManager::Register("Empty", [] {});
    Host* kept = GameObject::Create("kept")->AddComponent<Host>();
    SceneManager::DontDestroyOnLoad(&kept->gameObject());
    kept->StartCoroutine(WaitSeconds(kept, 0.5));
    RoutineId sceneRoutine = host->StartCoroutine(WaitSeconds(host, 0.5));
    SceneManager::LoadSceneAsync("Empty");
    // Three frames are about 0.05 seconds, well short of the 0.5 second wait, so the scene's
    // routine can have stopped only because of the load.
    Frames(3);
    EXPECT_FALSE(engine().routines().IsRunning(sceneRoutine));
    Seconds(0.6);
    EXPECT_EQ(kept->log.back(), "end");
}
