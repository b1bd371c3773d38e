#include "platform/storage/Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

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
  const bool written = Files::Write(path, "new");
  Files::SetBeforeRenameHook(nullptr);
  EXPECT_FALSE(written);
  EXPECT_EQ(Files::Read(path), "old");
}

TEST(Files, KeepAsideCorruptMovesTheFileOverAnOlderCopy) {
  TestFolder folder;
  const std::string path = folder.File("FurnitureData.json");
  ASSERT_TRUE(Files::Write(path + ".corrupt", "older damage"));
  ASSERT_TRUE(Files::Write(path, "{\"Data\":["));

  LogCapture log;
  EXPECT_TRUE(Files::KeepAsideCorrupt(path));
  EXPECT_FALSE(Files::Exists(path));
  EXPECT_EQ(Files::Read(path + ".corrupt"), "{\"Data\":[");
  EXPECT_TRUE(log.Contains(LogLevel::Error, path + " is damaged"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, path + ".corrupt"));
}
