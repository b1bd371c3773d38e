/*
 * Stores the number of the last SIGINT or SIGTERM for ordinary code to poll.
 */
#include "app/QuitSignal.h"

#include <csignal>

namespace {
// The handler does nothing but write this, which volatile sig_atomic_t permits whatever the
// program was doing.
volatile std::sig_atomic_t g_signal = 0;

void OnSignal(int number) { g_signal = number; }

void Handle(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}
}  // namespace

namespace QuitSignal {
void Install() { Handle(OnSignal); }
bool Received() { return g_signal != 0; }
int Number() { return int(g_signal); }
void Reset() { g_signal = 0; }
void Uninstall() { Handle(SIG_DFL); }
}  // namespace QuitSignal
