#pragma once
#include "app/Options.h"

namespace app {

// The whole program: parses the command line, then runs. Returns the exit status:
// 0 done, 1 a script expectation failed or the report could not be written, 2 a bad command line.
int Main(int argc, const char* const* argv);

// Opens the preferences, starts the engine in the start scene, runs the frames (and the script),
// writes the report and closes everything again.
int RunApp(const AppOptions& options);

}  // namespace app
