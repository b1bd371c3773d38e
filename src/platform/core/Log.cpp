#include "platform/core/Log.h"

#include <cstdio>

namespace {
FILE* g_file = nullptr;
LogLevel g_consoleLevel = LogLevel::Info;
LogCapture* g_capture = nullptr;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

namespace Log {
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

void Write(LogLevel level, std::string_view text) {
  if (g_capture) g_capture->m_lines.push_back({level, std::string(text)});
  if (level >= g_consoleLevel)
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
  if (g_file) {
    std::fprintf(g_file, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
    std::fflush(g_file);
  }
}

void SetFile(const std::string& path) {
  if (g_file) std::fclose(g_file);
  g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void SetConsoleLevel(LogLevel level) { g_consoleLevel = level; }
}  // namespace Log

LogCapture::LogCapture() : m_outer(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = m_outer; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const Line& line : m_lines)
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}
