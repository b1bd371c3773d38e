/*
 * Writes diagnostic lines to stderr and a size-limited file, folding repeats, with all state in
 * file-level globals. Info, Warning and Error pass through Write, which records the line for the
 * innermost capture, then either counts it as a repeat or hands it to Emit. SetFile and BeginRun
 * write out the pending repeat count before they touch the file, so the count stays next to the
 * line it refers to.
 */
#include "platform/core/Log.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace {
FILE* g_file = nullptr;
std::string g_path;
size_t g_limit = Log::kDefaultFileLimit;
size_t g_size = 0;  // bytes in the open file
LogLevel g_consoleLevel = LogLevel::Info;
LogCapture* g_capture = nullptr;

// the last line written, and how often it came again since
LogLevel g_lastLevel = LogLevel::Info;
std::string g_lastText;
long long g_repeats = 0;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

// "2026-12-24 14:30:05.123", local time
std::string Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  char text[40];
  size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  std::snprintf(text + length, sizeof text - length, ".%03ld", now.tv_nsec / 1000000);
  return text;
}

// Append mode keeps what the file already holds, so the running size starts from the size on disk;
// it is 0 when opening fails.
void Open() {
  g_file = std::fopen(g_path.c_str(), "a");
  struct stat info {};
  g_size = g_file && ::fstat(fileno(g_file), &info) == 0 ? size_t(info.st_size) : 0;
}

// The full file becomes "<file>.1" and a fresh one is started.
void Rotate() {
  std::fclose(g_file);
  std::rename(g_path.c_str(), (g_path + ".1").c_str());
  Open();
}

void ToFile(const std::string& line) {
  if (!g_file) return;
  if (g_size >= g_limit) Rotate();
  // Rotate reopens the file and may fail, which leaves g_file null.
  if (!g_file) return;
  std::fputs(line.c_str(), g_file);
  // Flushed per line so that the last lines survive if the program dies.
  std::fflush(g_file);
  g_size += line.size();
}

void Emit(LogLevel level, std::string_view text) {
  if (level >= g_consoleLevel) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
  if (g_file) ToFile(Now() + " [" + LevelName(level) + "] " + std::string(text) + "\n");
}

// Writes the count of the repeats held back, if any.
void EmitRepeats() {
  if (g_repeats == 0) return;
  const long long repeats = g_repeats;
  // Reset before the notice goes out. The notice uses Emit, not Write, so it is neither captured
  // nor folded.
  g_repeats = 0;
  Emit(g_lastLevel, "(the line above came " + std::to_string(repeats) + " more time" + (repeats == 1 ? "" : "s") + ")");
}
}  // namespace

namespace Log {
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

void Write(LogLevel level, std::string_view text) {
  // Captured before the fold, so repeats are recorded too.
  if (g_capture) g_capture->m_lines.push_back({level, std::string(text)});
  if (level == g_lastLevel && text == g_lastText) {
    // For "a", "a", "a", "b" the first "a" is written and the count reaches 2; "b" then brings out
    // the notice "2 more times" ahead of itself.
    ++g_repeats;
    return;
  }
  EmitRepeats();
  g_lastLevel = level;
  g_lastText = text;
  Emit(level, text);
}

void SetFile(const std::string& path, size_t limitBytes) {
  EmitRepeats();
  g_lastText.clear();  // the first line in a new file is always written
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
  g_path = path;
  g_limit = limitBytes;
  if (path.empty()) return;
  Open();
  if (g_file && g_size >= g_limit) Rotate();
}

void BeginRun(std::string_view text) {
  EmitRepeats();
  g_lastText.clear();
  ToFile("==== " + Now() + " " + std::string(text) + "\n");
}

void SetConsoleLevel(LogLevel level) { g_consoleLevel = level; }
}  // namespace Log

LogCapture::LogCapture() : m_outer(g_capture) { g_capture = this; }
// Restores the capture that was active before, so nested captures must end in reverse order of
// their creation.
LogCapture::~LogCapture() { g_capture = m_outer; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const Line& line : m_lines)
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}
