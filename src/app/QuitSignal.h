#pragma once

// Ctrl-C (SIGINT) and SIGTERM ask the game to stop: every loop that runs frames checks the
// flag between frames, and the game then saves and shuts down as after a normal quit.
namespace QuitSignal {
void Install();      // from now on the two signals set the flag instead of killing the process
bool Received();     // a signal came since Install() (or the last Reset())
int Number();        // the last signal received, 0 when none
void Reset();        // forgets a signal received (tests)
void Uninstall();    // the signals' usual effect again (tests)
}  // namespace QuitSignal
