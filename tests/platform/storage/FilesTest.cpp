/*
 * Checks whole-file reads and writes, the replace-by-rename save, the keeping of damaged copies
 * and the guarded read of regular files. A write goes to a ".tmp" file beside the target and is
 * then renamed over it, and a hook called just before the rename lets tests stop it there. Each
 * test works in its own temporary folder.
 */
#include "platform/storage/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "TestFolder.h"
#include "platform/core/Log.h"

TEST(Files, WriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  TestFolder folder;
  const std::string path = folder.File("PortionData3.json");
  EXPECT_FALSE(Files::Exists(path));
  EXPECT_FALSE(Files::Read(path).has_value());

  ASSERT_TRUE(Files::Write(path, R"({"BarCode":5,"NumberOfProducts":12})"));
  ASSERT_TRUE(Files::Write(path, "{}"));  // shorter than before: nothing of the first text may stay
  // Both writes must have ended in a rename: the target is there and the temporary name is gone.
  EXPECT_TRUE(Files::Exists(path));
  EXPECT_EQ(Files::Read(path), "{}");
  EXPECT_FALSE(Files::Exists(path + ".tmp"));

  EXPECT_TRUE(Files::Delete(path));
  EXPECT_FALSE(Files::Exists(path));
  EXPECT_FALSE(Files::Delete(path));
}

TEST(Files, TextIsKeptByteForByte) {
  TestFolder folder;
  const std::string path = folder.File("bytes.json");
  std::string text(70000, 'x');  // more than one read buffer
  // A zero byte would cut the text short if it were handled as a C string, 0xff is never valid in
  // UTF-8, and a final newline could be trimmed by line-based reading.
  text[0] = '\0';
  text[1] = '\xff';
  text.back() = '\n';
  ASSERT_TRUE(Files::Write(path, text));
  EXPECT_EQ(Files::Read(path), text);
  ASSERT_TRUE(Files::Write(path, ""));
  EXPECT_EQ(Files::Read(path), "");
}

TEST(Files, AFolderIsNotAFile) {
  TestFolder folder;
  EXPECT_FALSE(Files::Exists(folder.Path()));
}

TEST(Files, AFailedWriteSaysWhichFile) {
  TestFolder folder;
  // The parent folder is never created, so the write can't even make its temporary file.
  const std::string path = folder.File("missing-folder/BoxesData.json");
  LogCapture log;
  EXPECT_FALSE(Files::Write(path, "{}"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, path));
}

TEST(Files, AWriteCutShortBeforeTheRenameLeavesTheOldFile) {
  TestFolder folder;
  const std::string path = folder.File("BoxesData.json");
  ASSERT_TRUE(Files::Write(path, "old"));

  // A crash between syncing the temporary file and renaming it: the process dies right there.
  const std::string newText = "new text that never made it";
  // The statement runs in a child process, so the hook set there doesn't reach this one. The child
  // exits inside the hook; if Write never called it, the statement would run to its end and the
  // check would fail.
  EXPECT_EXIT(
      {
        Files::SetBeforeRenameHook([](const std::string&) -> bool { _exit(0); });
        Files::Write(path, newText);
      },
      ::testing::ExitedWithCode(0), "");

  EXPECT_EQ(Files::Read(path), "old");
  EXPECT_EQ(Files::Read(path + ".tmp"), newText);  // the temporary was complete, only never renamed

  // The next save goes through as usual over the leftover.
  ASSERT_TRUE(Files::Write(path, "next"));
  EXPECT_EQ(Files::Read(path), "next");
  EXPECT_FALSE(Files::Exists(path + ".tmp"));
}

TEST(Files, AnAbandonedWriteReportsFailure) {
  TestFolder folder;
  const std::string path = folder.File("DeliveryData.json");
  ASSERT_TRUE(Files::Write(path, "old"));
  Files::SetBeforeRenameHook([](const std::string&) { return false; });
  // The result is kept first so that the hook, which is shared by all writes in the process, can
  // be removed before the checks.
  const bool written = Files::Write(path, "new");
  Files::SetBeforeRenameHook(nullptr);
  EXPECT_FALSE(written);
  EXPECT_EQ(Files::Read(path), "old");
}

// Damaged copies of one file are all kept, the newest as "<file>.corrupt", up to a few.
TEST(Files, KeepAsideCorruptKeepsTheNewestFewCopies) {
  TestFolder folder;
  const std::string path = folder.File("FurnitureData.json");
  auto copy = [&](int i) { return path + ".corrupt" + (i == 0 ? std::string() : "." + std::to_string(i)); };
  // Runs two rounds past the limit so that the oldest copies have to drop out.
  for (int n = 1; n <= Files::kKeptAsideCopies + 2; ++n) {
    ASSERT_TRUE(Files::Write(path, "damage " + std::to_string(n)));
    EXPECT_EQ(Files::KeepAsideCorrupt(path), copy(0));
    // The damaged file is moved, not copied, which leaves its name free for the next write.
    EXPECT_FALSE(Files::Exists(path));
    const int kept = std::min(n, Files::kKeptAsideCopies);
    // The newest damage sits at index 0. After round 3, with room for three, the copies 0, 1 and 2
    // hold "damage 3", "damage 2" and "damage 1".
    for (int i = 0; i < kept; ++i) EXPECT_EQ(Files::Read(copy(i)), "damage " + std::to_string(n - i)) << n << " " << i;
    // The first index past the kept ones must stay empty, both while the set fills up and once it
    // is full.
    EXPECT_FALSE(Files::Exists(copy(kept))) << n;
  }
}

// Only regular files are read: anything else at a save file's name is told apart from a
// missing file, by what it is, and never read (a pipe would hang, a device never end).
TEST(Files, ReadsOnlyRegularFilesWithinTheirSize) {
  TestFolder folder;
  using Status = Files::ReadResult::Status;
  const std::string regular = folder.File("regular.json");
  // This text is exactly 11 bytes long, so the cases below with limits of 11 and 10 show that the
  // limit is inclusive.
  ASSERT_TRUE(Files::Write(regular, "{\"Data\":[]}"));
  std::filesystem::create_directory(folder.File("folder.json"));
  std::filesystem::create_symlink("/dev/zero", folder.File("device.json"));
  // A link to itself can't be resolved, unlike the dangling link below, whose target is simply
  // absent.
  std::filesystem::create_symlink(folder.File("loop.json"), folder.File("loop.json"));
  std::filesystem::create_symlink(folder.File("gone"), folder.File("dangling.json"));
  // A link that ends at a regular file is followed and read like the file itself.
  std::filesystem::create_symlink(regular, folder.File("link.json"));
  ASSERT_EQ(mkfifo(folder.File("pipe.json").c_str(), 0600), 0);
  const struct {
    const char* name;
    size_t limit;
    Status status;
    const char* reason;
  } cases[] = {
      {"regular.json", 1000, Status::Read, ""},
      {"link.json", 1000, Status::Read, ""},
      {"regular.json", 11, Status::Read, ""},
      {"regular.json", 10, Status::TooLarge, "holds 11 bytes, more than the 10"},
      {"missing.json", 1000, Status::Missing, "does not exist"},
      {"folder.json", 1000, Status::NotRegular, "is a folder"},
      {"device.json", 1000, Status::NotRegular, "is a device"},
      {"loop.json", 1000, Status::NotRegular, "is a link that loops"},
      {"dangling.json", 1000, Status::NotRegular, "is a link to nothing"},
      {"pipe.json", 1000, Status::NotRegular, "is a pipe"},
  };
  for (const auto& c : cases) {
    const Files::ReadResult result = Files::ReadRegular(folder.File(c.name), c.limit);
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_NE(result.reason.find(c.reason), std::string::npos) << c.name << ": " << result.reason;
    EXPECT_EQ(result.text, c.status == Status::Read ? "{\"Data\":[]}" : "") << c.name;
  }
}
