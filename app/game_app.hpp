#pragma once
// The tapland executable's run: the command line, the runtime with its content, display and
// audio, the driver, and the frame loop. Returns the process exit status: 0 after a normal end
// (quit, --seconds, the end of a headless script), 2 with one line on standard error for a bad
// command line, script or content, 1 when the machine cannot give us a display.

namespace tapland {

int run_tapland(int argc, const char* const* argv);

}  // namespace tapland
