/*
 * Assembles the store scene in one pass, handing each builder references to what earlier steps
 * created, so the sequence of calls is a dependency order. Managers and pools come first, then the
 * HUD, the player, the laptop, the clock and the deliveries. The world is built round those
 * objects and fills in places on them. The sky and the counter screens come last because they read
 * what is already in the scene and in the store manager.
 */
#include "content/StoreScene.h"

#include <string>

#include "content/Content.h"
#include "content/CounterScreens.h"
#include "content/DeliveryPanel.h"
#include "content/GamePictures.h"
#include "content/LaptopScreen.h"
#include "content/PeopleModels.h"
#include "content/PlayerRig.h"
#include "content/StoreClock.h"
#include "content/StoreSky.h"
#include "content/StoreHud.h"
#include "content/StoreWorld.h"
#include "customers/CashCounter.h"
#include "frontend/RewardedAdController.h"
#include "hud/UIManager.h"
#include "ordering/DeliveryManager.h"
#include "ordering/Laptop.h"
#include "persistence/JsonManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "player/AudioManager.h"
#include "player/PlayerInteractor.h"
#include "quests/QuestManager.h"
#include "shelves/Quill_ObjectPooler.h"
#include "story/TutorialController.h"
#include "store/CurrencyManager.h"
#include "store/StoreManager.h"
#include "world/EnvironmentManager.h"

namespace {
// ---- kept managers ----------------------------------------------------------------------------

void AddKeptManagers(Scene& s) {
  s.Create("JsonManager").Add<JsonManager>();
  s.Create("CurrencyManager").Add<CurrencyManager>()._CoinDefaultValue = kStartingCoins;

  // the effects are made in code under their enumeration names (GameSounds)
  AudioManager& audio = s.Create("AudioManager").Add<AudioManager>();
  // A clip that isn't found only logs a warning: the entry still goes into its table, with an
  // empty clip, so each key below exists whatever was loaded.
  auto sound = [](std::string_view clip, float volume = 0.7f, float pitch = 1.f) {
    Sound made;
    made.clip = AudioClips::Find(clip);
    if (!made.clip) Log::Warning("The store has no sound '" + std::string(clip) + "'");
    made.mixer = "Effects";
    made.volume = volume;
    made.pitch = pitch;
    return made;
  };
  audio.CounterSounds = {
      {cashierSound::Beep, sound(NameOf(cashierSound::Beep))},
      {cashierSound::Typing, sound(NameOf(cashierSound::Typing), 0.5f)},
      {cashierSound::PaymentRejected, sound(NameOf(cashierSound::PaymentRejected))},
      {cashierSound::PaymentSucess, sound(NameOf(cashierSound::PaymentSucess))},
      {cashierSound::CusArrived, sound(NameOf(cashierSound::CusArrived))},
  };
  audio.BoxSounds = {
      {boxSound::OpenBox, sound(NameOf(boxSound::OpenBox))},
      {boxSound::ThrowBox, sound(NameOf(boxSound::ThrowBox))},
      {boxSound::TakeProduct, sound(NameOf(boxSound::TakeProduct), 0.6f, 1.1f)},
      {boxSound::PlaceProduct, sound(NameOf(boxSound::PlaceProduct), 0.6f)},
  };
  audio.Sfx = {{sfx::Error, sound(NameOf(sfx::Error))}};

  s.Create("QuestManager").Add<QuestManager>();
  s.Create("RewardedAdController").Add<RewardedAdController>();
}

void AddPools(Scene& s) {
  Quill_ObjectPooler& pooler = s.Create("ObjectPooler").Add<Quill_ObjectPooler>();
  // Slots are indexed by the enum's value, unchecked, so Customer and Bag must be 0 and 1. A
  // further type needs a larger size here, set before references to the slots are taken, since
  // resizing could invalidate them.
  pooler.Objects.resize(2);
  Quill_ObjectPooler::obj& people = pooler.Objects[size_t(objTypes::Customer)];
  people.objType = objTypes::Customer;
  // Both lists grow together, so the limit at an index belongs to the prefab at the same index.
  for (int look = 0; look < PeopleModels::kLooks; ++look) {
    people.Prefabs.push_back(Templates::Find("person/" + std::to_string(look)));
    people.EachPrefabLimit.push_back(6);  // 24 in all: more than the street's limit of people out at once
  }
  Quill_ObjectPooler::obj& bags = pooler.Objects[size_t(objTypes::Bag)];
  bags.objType = objTypes::Bag;
  bags.Prefabs = {Templates::Find("bag")};
}
}  // namespace

void BuildStoreScene(Scene& s) {
  AddKeptManagers(s);

  // the store manager first of the store's own objects: it is created, and starts, before
  // everything that reads the catalogue it prepares (the laptop's start comes after its own)
  SceneObject& managerObject = s.Create("StoreManager");
  StoreManager& store = managerObject.Add<StoreManager>();
  // Shares the store manager's object but is added switched off, and stays off until something
  // enables it.
  managerObject.Add<TutorialController>().SetEnabled(false);

  AddPools(s);
  UIManager& hud = BuildStoreHud(s, store);

  // The world step later takes this object's first child as the eyes and dereferences its
  // ThirdPersonController unchecked, so the rig must have provided both by then.
  SceneObject& player = PlayerRig::Build(s, {0.f, 0.f, -4.5f}, 0.f);  // inside the door, facing the shelves

  SceneObject& laptopObject = s.Create("Laptop");
  laptopObject.SetTag("Laptop");
  Laptop& laptop = laptopObject.Add<Laptop>();

  EnvironmentManager& clock = s.Create("Clock").Add<EnvironmentManager>();
  SetUpStoreClock(clock, hud);
  DeliveryManager& deliveries = s.Create("DeliveryManager").Add<DeliveryManager>();
  deliveries.KeypadShortcuts = ContentSettings::developer;
  BuildDeliveryPanel(s, hud.Object(), deliveries);

  // the pictures first: the sign board shows one as soon as it is built
  GamePictures::Make(s.GetEngine());
  // Needs all five objects to exist already, as it keeps references to them while it hangs the
  // wandering paths on the clock and dresses the player.
  BuildStoreWorld(s, {.store = store, .clock = clock, .laptop = laptop, .deliveries = deliveries, .player = player});
  BuildLaptopScreen(s, laptop);
  // Scans the scene's objects once for point lights and "lamp" materials, so it has to follow the
  // world; a light created after this call would not join the day and night changes.
  BuildStoreSky(s, clock);
  for (CashCounter* counter : store.cashCounters) BuildCounterScreens(s, hud.Object(), *counter);
}
