/*
 * Runs a JsonManager against a test folder and checks what it reads, writes, deletes and logs
 * there, then checks the exact text that save records turn into. The fixture points DataFolder at
 * its folder before it creates the manager, and the tests compare the manager's results with the
 * files on disk and the captured log lines. The record and key tests at the end need neither
 * engine nor folder.
 */
#include "persistence/JsonManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "EngineFixture.h"
#include "TestFolder.h"
#include "persistence/BoxAndFurnitureList.h"
#include "persistence/SettingsKeys.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "shelves/portionData.h"

namespace {
class JsonManagerTest : public EngineTest {
 protected:
  TestFolder folder;
  JsonManager* files = nullptr;

  // The folder is set before the manager exists, so whatever it does with files while being
  // created happens in the test folder.
  void SetUp() override {
    DataFolder::Set(folder.Path());
    files = &make(false);
  }
  void TearDown() override { DataFolder::Set(""); }
  // The flag is set before EndBuild, while the build is still open. A further call gives a test a
  // rival to the manager from SetUp.
  JsonManager& make(bool resetAtAwake) {
    engine.BeginBuild();
    JsonManager& m = engine.Create("JsonManager").Add<JsonManager>();
    m.DoResetAtAwake = resetAtAwake;
    engine.EndBuild();
    return m;
  }
  // The content is a bare object because the reset tests ask whether a file is there, not what it
  // holds. A failed assertion leaves this helper but lets the calling test go on.
  void write(const std::string& name) { ASSERT_TRUE(Files::Write(folder.File(name + ".json"), "{}")); }
  bool exists(const std::string& name) { return Files::Exists(folder.File(name + ".json")); }
};
}  // namespace

TEST_F(JsonManagerTest, AFileIsReplacedWholeOnEverySave) {
  files->SaveToJason(R"({"BarCode":5,"NumberOfProducts":12})", "PortionData7");
  files->SaveToJason(R"({"BarCode":-1,"NumberOfProducts":0})", "PortionData7");
  EXPECT_EQ(Files::Read(folder.File("PortionData7.json")), R"({"BarCode":-1,"NumberOfProducts":0})");
  LogCapture log;
  EXPECT_EQ(files->loadFromJason("PortionData7"), R"({"BarCode":-1,"NumberOfProducts":0})");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "JSON file found ." + folder.File("PortionData7.json")));
}

TEST_F(JsonManagerTest, AMissingFileReadsAsNoneAndTheNextLineSaysWhichFile) {
  LogCapture log;
  EXPECT_EQ(files->loadFromJason("BoxesData"), std::nullopt);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, "JSON file not found.");
  EXPECT_EQ(log.Lines()[1].text, folder.File("BoxesData.json"));
}

// Whatever stands at a save file's name and is not a file the game could have written (a
// folder, a device, a looping or broken link, a file over the size limit) is never read: an
// error names the path and what it is, it is kept aside so the next save can take the name,
// and the file reads as none.
TEST_F(JsonManagerTest, ASaveFileThatIsNoUsableFileIsNamedKeptAsideAndReadsAsNone) {
  const std::string path = folder.File("FurnitureData.json");
  const struct {
    const char* what;
    std::function<void()> make;
    const char* reason;
  } cases[] = {
      {"a folder", [&] { std::filesystem::create_directory(path); }, "is a folder"},
      {"a link to a device", [&] { std::filesystem::create_symlink("/dev/zero", path); }, "is a device"},
      {"a looping link", [&] { std::filesystem::create_symlink(path, path); }, "is a link that loops"},
      {"a broken link", [&] { std::filesystem::create_symlink(folder.File("gone"), path); }, "is a link to nothing"},
      {"too large", [&] { ASSERT_TRUE(Files::Write(path, std::string(files->MaxFileBytes + 1, ' '))); }, "more than the"},
  };
  for (const auto& c : cases) {
    // A fresh folder clears the .corrupt copy left by the previous case, which would otherwise
    // satisfy the kept-aside check.
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
    c.make();
    LogCapture log;
    EXPECT_EQ(files->loadFromJason("FurnitureData"), std::nullopt) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Error, path + " is unusable (")) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << c.what;
    // Missing and unusable both read as none, so the log is what tells them apart.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "JSON file not found.")) << c.what;
    std::error_code error;
    // symlink_status looks at the link itself. A plain exists would follow the broken link, find
    // nothing and pass even if the link had stayed in place.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path, error))) << c.what << ": kept aside";
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path + ".corrupt", error))) << c.what;
    files->SaveToJason(R"({"Data":[]})", "FurnitureData");
    EXPECT_EQ(Files::Read(path), R"({"Data":[]})") << c.what << ": the next save takes the name";
  }
}

// A portion's file holds two numbers; one much larger is refused before it is read.
TEST_F(JsonManagerTest, APortionFileHasASmallerLimitThanTheLayoutFiles) {
  // One byte over the portion limit. The same text under BoxesData comes back unchanged, so the
  // limit goes by the name, and loadFromJason hands over raw text: a run of spaces is not valid
  // JSON.
  const std::string big(files->MaxPortionFileBytes + 1, ' ');
  ASSERT_TRUE(Files::Write(folder.File("PortionData3.json"), big));
  ASSERT_TRUE(Files::Write(folder.File("BoxesData.json"), big));
  EXPECT_EQ(files->loadFromJason("PortionData3"), std::nullopt);
  EXPECT_EQ(files->loadFromJason("BoxesData"), big);
}

TEST_F(JsonManagerTest, AResetWithNothingToDeleteSaysSoForTheFixedFilesOnly) {
  LogCapture log;
  files->ResetJasonData();
  std::vector<std::string> lines;
  for (const auto& line : log.Lines()) lines.push_back(line.text);
  // Comparing the full list fixes the order and rules out a line for an absent portion file.
  EXPECT_EQ(lines, (std::vector<std::string>{"File not found: " + folder.File("BoxesData.json"),
                                            "File not found: " + folder.File("DeliveryData.json"),
                                            "File not found: " + folder.File("FurnitureData.json")}));
}

TEST_F(JsonManagerTest, AResetDeletesTheFixedFilesAndThePortionsUpToNinetyNine) {
  // 0 and 99 are the ends of the range and 100 is the first number past it. DeliveryData is
  // absent, so FurnitureData, which comes after it, shows that a missing file does not stop the
  // reset.
  for (const char* name : {"BoxesData", "FurnitureData", "PortionData0", "PortionData42", "PortionData99", "PortionData100"})
    write(name);
  LogCapture log;
  files->ResetJasonData();
  for (const char* name : {"BoxesData", "FurnitureData", "PortionData0", "PortionData42", "PortionData99"})
    EXPECT_FALSE(exists(name)) << name;
  EXPECT_TRUE(exists("PortionData100"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "File Deleted: " + folder.File("PortionData42.json")));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "File not found: " + folder.File("DeliveryData.json")));
}

TEST_F(JsonManagerTest, OneManagerServesTheWholeRunAndCanResetWhenCreated) {
  EXPECT_EQ(JsonManager::Instance, files);
  EXPECT_TRUE(files->Object().IsKeptAcrossScenes());
  // Written before the second manager is made, so a reset during its creation would have something
  // to delete.
  write("FurnitureData");
  JsonManager& second = make(true);
  EXPECT_TRUE(second.Object().IsDestroying());
  EXPECT_EQ(JsonManager::Instance, files);
  EXPECT_TRUE(exists("FurnitureData")) << "a copy that removes itself resets nothing";
}

TEST_F(JsonManagerTest, AFileThatDoesNotParseIsKeptAsideAndReadsAsMissing) {
  ASSERT_TRUE(Files::Write(folder.File("PortionData3.json"), R"({"BarCode":2,)"));
  // The text breaks off after giving BarCode 2. Starting the record at 4 shows that a value parsed
  // before the break does not reach the caller.
  portionData record{4, 4};
  LogCapture log;
  EXPECT_FALSE(files->ReadRecord("PortionData3", record, [](const portionData&) { return std::string(); }));
  EXPECT_EQ(record.BarCode, 4);
  EXPECT_TRUE(log.Contains(LogLevel::Error, folder.File("PortionData3.json")));
  EXPECT_FALSE(exists("PortionData3"));
  EXPECT_EQ(Files::Read(folder.File("PortionData3.json.corrupt")), R"({"BarCode":2,)");
}

// The texts the save files hold, as players' files have them.
TEST(SaveFileTextTest, PortionAndLayoutRecordsWriteTheirKnownTexts) {
  EXPECT_EQ(Json::Write(portionData{5, 12}), R"({"BarCode":5,"NumberOfProducts":12})");
  EXPECT_EQ(Json::Write(portionData{-1, 0}), R"({"BarCode":-1,"NumberOfProducts":0})");
  BoxAndFurnitureList boxes;
  // These numbers have exact binary forms, so the position can be compared for equality after the
  // round trip. In the text, whole floats keep a decimal, as in -3.0, while integers such as -1
  // have none.
  boxes.Data.emplace_back(2, Vec3(1.5f, 0.25f, -3.f), Vec3(0.f, 90.f, 0.f), -1);
  const std::string text = R"({"Data":[{"BarCode":2,"NumOfProducts":-1,"Pos":{"x":1.5,"y":0.25,"z":-3.0},"Rot":{"x":0.0,"y":90.0,"z":0.0}}]})";
  EXPECT_EQ(Json::Write(boxes), text);
  BoxAndFurnitureList back;
  ASSERT_TRUE(Json::Read(text, back));
  ASSERT_EQ(back.Data.size(), 1u);
  EXPECT_EQ(back.Data[0].Pos, Vec3(1.5f, 0.25f, -3.f));
  EXPECT_EQ(back.Data[0].NumOfProducts, -1);
  EXPECT_EQ(Json::Write(BoxAndFurnitureList{}), R"({"Data":[]})");
}

TEST(SaveFileTextTest, NumberedKeysRunTheNumberOnWithoutASeparator) {
  // The number is not padded either: 7 gives FixedPrice7, not FixedPrice07.
  EXPECT_EQ(SettingsKeys::FixedPriceKey(7), "FixedPrice7");
  EXPECT_EQ(SettingsKeys::FixedPriceKey(12), "FixedPrice12");
  EXPECT_EQ(SettingsKeys::LicenseKey(0), "License0");
}
