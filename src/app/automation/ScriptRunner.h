#pragma once
#include <string>
#include <vector>

#include "app/automation/Script.h"
#include "app/automation/ScriptActions.h"
#include "platform/core/Engine.h"

namespace app {

// Plays a script against the running game, one step after another, at the start of each frame
// (after input). Waits count game time. When the last step is done it asks the engine to quit.
class ScriptRunner final : public engine::EngineSystem {
  public:
    ScriptRunner() = default;
    void Begin(Script script, ScriptActions actions);

    void PollInput() override;
    int order() const override { return 100; }  // after the input system has pumped events

    bool finished() const { return finished_; }
    const std::vector<ScriptError>& failures() const { return failures_; }

  private:
    enum class Progress { Done, Waiting };
    Progress Run(const ScriptStep& step);
    void Fail(const ScriptStep& step, const std::string& reason);

    Script script_;
    ScriptActions actions_;
    std::size_t next_ = 0;
    bool started_ = false;
    bool finished_ = false;
    double stepStart_ = -1;  // game time the current waiting step began
    int phase_ = 0;          // for steps spread over frames (tap, click)
    std::vector<ScriptError> failures_;
};

}  // namespace app
