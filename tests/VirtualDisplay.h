#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

// A display for window tests: the one already set (DISPLAY, e.g. under xvfb-run), else a
// private Xvfb started on a free display number and stopped again at the end. Available()
// is false with a reason when there is neither; a server that is installed but fails to start
// is reported as such too, so a test can tell "missing" from "broken".
class VirtualDisplay {
 public:
  VirtualDisplay() {
    const char* existing = std::getenv("DISPLAY");
    if (existing && *existing) {
      m_ok = true;
      return;
    }
    int ready[2];
    if (pipe(ready) != 0) {
      m_reason = "cannot make a pipe";
      return;
    }
    fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(ready[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);  // its chatter stays out of the test log
    const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    if (spawned != 0) {
      m_pid = -1;
      close(ready[0]);
      m_missing = true;
      m_reason = "Xvfb is not installed (no DISPLAY either)";
      return;
    }
    // the server writes its display number once it accepts clients
    std::string number;
    char c;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) {
      m_reason = "Xvfb started but did not open a display";
      return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    m_started = true;
    m_ok = true;
  }

  ~VirtualDisplay() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      int status = 0;
      waitpid(m_pid, &status, 0);
    }
    if (m_started) unsetenv("DISPLAY");
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool Available() const { return m_ok; }
  bool Missing() const { return m_missing; }  // no display and no Xvfb to start
  const std::string& Reason() const { return m_reason; }

 private:
  pid_t m_pid = -1;
  bool m_ok = false, m_started = false, m_missing = false;
  std::string m_reason;
};
