#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ClockStart.h"
#include "TestFolder.h"
#include "app/Game.h"
#include "hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/storage/Assets.h"
#include "platform/storage/Files.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "shelves/Furniture.h"
#include "shelves/Portion.h"
#include "shelves/Quill_ObjectPooler.h"
#include "store/DeliveryScriptable.h"
#include "store/StoreManager.h"

// The real store scene, headless, in a data folder of its own. Settings and save files written
// before Start() are what the store finds, as after an earlier run.
class StoreTest : public ::testing::Test {
 protected:
  TestFolder folder;
  std::unique_ptr<Game> game;
  float startHour = 9.f;      ///< the clock's start hour (-1: a random one), so the day is known
  bool streetPeople = true;   ///< people walk the street from 06:00 to 22:00

  void TearDown() override {
    game.reset();
    Assets::UnloadAll();  // the catalogue is shared for a run; the next test starts from the file
  }

  // stored state before the first start
  void Preset(const std::function<void()>& write) {
    StoredSettings::Open(folder.Path());
    write();
    StoredSettings::Close();
  }
  void PresetFile(const std::string& name, const std::string& text) {
    ASSERT_TRUE(Files::Write(folder.File(name + ".json"), text));
  }

  // boots into the store and runs its first frame (the start-up)
  void Start() {
    game = std::make_unique<Game>(GameOptions{.dataDir = folder.Path(), .seed = 7, .startScene = 2});
    ASSERT_TRUE(game->Boot());
    SetUpTestClock(game->GetEngine(), startHour, streetPeople);
    game->Advance(1);
  }
  // no game and an empty data folder again: for a table of cases that each start a store
  void Forget() {
    game.reset();
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
  }
  // loads the store scene again in the same run, as leaving and coming back does
  void Restart() {
    game->LoadScene(2);
    game->Advance(1);
  }

  StoreManager& Store() { return *StoreManager::Instance; }
  UIManager& Hud() { return *UIManager::Instance; }
  Quill_ObjectPooler& Pool() { return *Quill_ObjectPooler::Instance; }
  DeliveryScriptable& Catalogue() { return DeliveryScriptable::Load(); }
  Portion& ShelfPortion(int i) { return *Store().AllFurniture.at(0)->Portions.at(size_t(i)); }

  // n units of product code from the pool onto the portion, as the player puts them
  void Place(Portion& portion, int code, int n) {
    for (int i = 0; i < n; ++i) {
      SceneObject* unit = Pool().SpawnProduct(code, Vec3(0.f), Vec3(0.f), nullptr);
      ASSERT_NE(unit, nullptr);
      ASSERT_TRUE(portion.TryPlacing(unit->Place(), code, portion.myType, true, true)) << "unit " << i;
    }
  }
  // the price panel's confirmation at the proposed price
  void ConfirmPrice() { Store().Okay(); }

  std::optional<std::string> SaveFile(const std::string& name) { return Files::Read(folder.File(name + ".json")); }
  bool Exists(const std::string& file) { return Files::Exists(folder.File(file)); }

  SceneObject* Find(const std::string& name) { return game->GetEngine().FindObject(name); }
  Button& ButtonOf(taskType t) { return *Hud().AllBtns.at(size_t(t)).BtnGO->Get<Button>(); }
  std::string Text(TextLabel* label) { return label ? label->text : "<no label>"; }
};
