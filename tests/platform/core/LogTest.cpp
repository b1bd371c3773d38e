#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "TestFolder.h"

namespace {
std::vector<std::string> LinesOf(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// The line without its time stamp.
std::string Untimed(const std::string& line) {
  static const std::regex stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )");
  return std::regex_replace(line, stamp, "");
}
}  // namespace

TEST(Log, MarksEachRunAndStampsEveryLineWithItsTime) {
  TestFolder folder;
  const std::string path = folder.File("minimart.log");
  for (int run = 0; run < 2; ++run) {
    Log::SetFile(path);
    Log::BeginRun("minimart 1.2 starts; data folder /x");
    Log::Warning("run " + std::to_string(run));
    Log::SetFile("");
  }
  const std::vector<std::string> lines = LinesOf(path);
  ASSERT_EQ(lines.size(), 4u);
  const std::regex header(R"(^==== \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} minimart 1\.2 starts; data folder /x$)");
  const std::regex line(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[warning\] run \d$)");
  EXPECT_TRUE(std::regex_match(lines[0], header)) << lines[0];
  EXPECT_TRUE(std::regex_match(lines[1], line)) << lines[1];
  EXPECT_TRUE(std::regex_match(lines[2], header)) << lines[2];
  EXPECT_EQ(Untimed(lines[3]), "[warning] run 1");
}

// A line that repeats word for word is counted, not written again: the count follows when a
// different line comes, or when the log is closed. Captures still see every line.
TEST(Log, FoldsRepeatedLinesIntoACount) {
  TestFolder folder;
  const std::string path = folder.File("minimart.log");
  LogCapture capture;
  Log::SetFile(path);
  for (int i = 0; i < 5; ++i) Log::Warning("too many navigation obstacles");
  Log::Error("too many navigation obstacles");  // another level is another line
  Log::Info("once");
  Log::Info("twice");
  Log::Info("twice");
  Log::Info("thrice");
  for (int i = 0; i < 3; ++i) Log::Info("at the end");
  Log::SetFile("");
  std::vector<std::string> lines;
  for (const std::string& line : LinesOf(path)) lines.push_back(Untimed(line));
  const std::vector<std::string> expected = {
      "[warning] too many navigation obstacles", "[warning] (the line above came 4 more times)",
      "[error] too many navigation obstacles",   "[info] once",
      "[info] twice",                            "[info] (the line above came 1 more time)",
      "[info] thrice",                           "[info] at the end",
      "[info] (the line above came 2 more times)",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(capture.Lines().size(), 13u);
}

// Past its limit the log is set aside as "<file>.1", replacing the older copy, both when it is
// opened and while it is written, so a log and its one old copy stay near twice the limit.
TEST(Log, IsSetAsideWhenItPassesItsLimitKeepingOneOldCopy) {
  TestFolder folder;
  const std::string path = folder.File("minimart.log");
  constexpr size_t limit = 2000;
  {
    std::ofstream big(path);
    big << std::string(limit + 10, 'x') << "\n";
  }
  Log::SetFile(path, limit);
  Log::Info("first line of the new log");
  EXPECT_TRUE(std::filesystem::exists(path + ".1"));
  EXPECT_EQ(LinesOf(path).size(), 1u) << "the full log was set aside at opening";
  for (int i = 0; i < 200; ++i) Log::Info("line " + std::to_string(i) + " of a long run");
  Log::SetFile("");
  EXPECT_FALSE(std::filesystem::exists(path + ".2"));
  EXPECT_LE(std::filesystem::file_size(path), limit + 64);
  EXPECT_LE(std::filesystem::file_size(path + ".1"), limit + 64);
  const std::vector<std::string> last = LinesOf(path);
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(Untimed(last.back()), "[info] line 199 of a long run");
}
