#pragma once
#include <vector>
#include <string>
#include <string_view>

// Diagnostics at three levels. Every line goes to stderr and, once a data folder is known,
// to "minimart.log" there. Tests capture lines with a LogCapture.
enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Opens (appending) the log file; an empty path closes it.
void SetFile(const std::string& path);
// Lines below this level are not written to stderr (the file gets everything). Info by default.
void SetConsoleLevel(LogLevel level);
}  // namespace Log

// While alive, records every line written (in order); nests, innermost wins.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line { LogLevel level; std::string text; };
  const std::vector<Line>& Lines() const { return m_lines; }
  // True when some line of this level contains the fragment.
  bool Contains(LogLevel level, std::string_view fragment) const;
  void Clear() { m_lines.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<Line> m_lines;
  LogCapture* m_outer;
};
