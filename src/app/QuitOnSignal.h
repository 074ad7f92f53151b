#pragma once
#include "platform/core/Engine.h"

namespace app {

// Ends the run cleanly on SIGINT or SIGTERM: the frame finishes, then the engine quits, so the
// report is still written and the preferences closed.
class QuitOnSignal final : public engine::EngineSystem {
  public:
    QuitOnSignal();
    ~QuitOnSignal() override;
    void EndFrame() override;
};

}  // namespace app
