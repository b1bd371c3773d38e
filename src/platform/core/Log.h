#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Diagnostics at three levels. Every line goes to stderr and, once a data folder is known,
// to "minimart.log" there, each line of the file with its local time to the millisecond.
// A line that repeats the one before it word for word is not written again: the repeats are
// counted and one line saying how often the line came follows when another line comes (or the
// log is closed). The file is set aside as "<file>.1" (replacing an older one) when it passes
// its size limit, at opening or while written, so a log never grows beyond about twice that.
// Tests capture lines with a LogCapture (every line, folded or not).
enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

inline constexpr size_t kDefaultFileLimit = size_t(1) << 20;  // bytes

// Opens (appending) the log file; an empty path closes it.
void SetFile(const std::string& path, size_t limitBytes = kDefaultFileLimit);
// Marks the start of a run in the file: a line "==== <time> <text>" (not on stderr).
void BeginRun(std::string_view text);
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
