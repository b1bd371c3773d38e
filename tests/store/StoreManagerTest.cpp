/*
 * Follows a store from start-up through opening, admitting customers, earning and closing to the
 * end of the day. Stored settings go in through Preset before Start, because they are applied
 * while the store starts. After that the tests call the store's methods or set its fields
 * directly, and read the outcome from labels, buttons, panels, stored settings and the quests'
 * request lists.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "platform/core/Tween.h"
#include "quests/QuestManager.h"
#include "story/TutorialController.h"
#include "world/OpenDoor.h"
#include "world/ToogleSignBoard.h"

namespace {
// A section that has been opened is hidden, so this counts the ones still to open: 8 in a new
// store, 0 when everything is open.
int ShownSections(StoreManager& store) {
  int shown = 0;
  for (SceneObject* s : store.shopSections) shown += s->ActiveSelf() ? 1 : 0;
  return shown;
}
}  // namespace

TEST_F(StoreTest, ANewStoreStartsAtLevelOneOwningNothingWithTheTutorialOn) {
  Start();
  EXPECT_EQ(Store().Level, 1);
  EXPECT_EQ(Text(Store().StoreLvlText), "1");
  EXPECT_EQ(Store().xP, 0.f);
  for (const licenseData& l : Catalogue().LicenseData) EXPECT_FALSE(l.isPurchased);
  for (const expansionData& e : Catalogue().ExpansionData) EXPECT_FALSE(e.isPurchased);
  EXPECT_EQ(ShownSections(Store()), 8);
  EXPECT_TRUE(Store().AllBoxes.empty());
  EXPECT_TRUE(Store().canOpen);
  EXPECT_FALSE(Store().isOpen);
  EXPECT_TRUE(Store().Object().Get<TutorialController>()->enabled());
  EXPECT_EQ(TutorialController::Instance, Store().Object().Get<TutorialController>());
}

TEST_F(StoreTest, StoredProgressIsAppliedAtStartUpWhateverTheAssetSays) {
  // Products 3 and licence 2 are given keys while their neighbours get none, so both the stored
  // and the absent case are seen in one start.
  Preset([] {
    StoredSettings::SetFloat("FixedPrice3", 3.9f);
    StoredSettings::SetInt("License2", 0);  // only the key's existence counts
    StoredSettings::SetInt("OpenedSections", 2);
    StoredSettings::SetInt("Level", 5);
    StoredSettings::SetFloat("xP", 12.5f);
    StoredSettings::SetInt("TutorialPlayed", 1);
  });
  // These marks must be set before Start, which is expected to overwrite them: licence 1 has no
  // key and ends up not owned, and product 4 loses its 9 and becomes unpriced.
  Catalogue().LicenseData[1].isPurchased = true;  // as an asset could mark it
  Catalogue().ProductsData[4].FixedPrice = 9.f;
  Start();
  for (const productData& p : Catalogue().ProductsData) EXPECT_EQ(p.FixedPrice, p.BarCode == 3 ? 3.9f : -1.f) << p.Name;
  EXPECT_EQ(StoreManager::GetPrice(3), 3.9f);
  const bool owned[] = {false, false, true, false};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Catalogue().LicenseData[size_t(i)].isPurchased, owned[i]) << "licence " << i;
  // Two opened sections stand for the first two expansions, which leaves 8 - 2 = 6 sections shown.
  for (size_t i = 0; i < Catalogue().ExpansionData.size(); ++i) EXPECT_EQ(Catalogue().ExpansionData[i].isPurchased, i < 2);
  EXPECT_FALSE(Store().shopSections[0]->ActiveSelf());
  EXPECT_FALSE(Store().shopSections[1]->ActiveSelf());
  EXPECT_EQ(ShownSections(Store()), 6);
  EXPECT_EQ(Store().OpenedSections, 2);
  EXPECT_EQ(Store().Level, 5);
  EXPECT_EQ(Text(Store().StoreLvlText), "5");
  EXPECT_EQ(Store().xP, 12.5f);
  EXPECT_FALSE(Store().Object().Get<TutorialController>()->enabled());
}

TEST_F(StoreTest, StoredSettingsOfTheWrongTypeOrOutOfReachReadAsTheDefaults) {
  // A stored value is not converted between types: the text "2" does not count as 2 sections, nor
  // the integer 5 as a price. FixedPrice1 has the right type, but a negative price is refused and
  // reads as -1, unpriced.
  Preset([] {
    StoredSettings::SetString("Level", "five");
    StoredSettings::SetString("xP", "lots");
    StoredSettings::SetInt("FixedPrice0", 5);
    StoredSettings::SetFloat("FixedPrice1", -7.f);
    StoredSettings::SetString("OpenedSections", "2");
    StoredSettings::SetString("TutorialPlayed", "1");
  });
  Start();
  EXPECT_EQ(Store().Level, 1);
  EXPECT_EQ(Store().xP, 0.f);
  EXPECT_EQ(Catalogue().ProductsData[0].FixedPrice, -1.f);
  EXPECT_EQ(Catalogue().ProductsData[1].FixedPrice, -1.f);
  EXPECT_EQ(Store().OpenedSections, 0);
  EXPECT_TRUE(Store().Object().Get<TutorialController>()->enabled());
}

TEST_F(StoreTest, MoreOpenedSectionsThanTheStoreHasOpensThemAllAndNoMore) {
  Preset([] {
    StoredSettings::SetInt("OpenedSections", 20);
    StoredSettings::SetInt("Level", 0);
  });
  Start();
  EXPECT_EQ(Store().OpenedSections, 8);
  EXPECT_EQ(ShownSections(Store()), 0);
  for (const expansionData& e : Catalogue().ExpansionData) EXPECT_TRUE(e.isPurchased);
  // With all eight sections open, another request must leave the count alone.
  Store().OpenNewSection();
  EXPECT_EQ(Store().OpenedSections, 8);
  EXPECT_EQ(Store().Level, 1);  // no store is below level 1
}

TEST_F(StoreTest, RevenueRaisesTheLevelOnlyPastItsThresholdAndOneLevelAtATime) {
  Start();
  // One row gives the state before the revenue and the level and xP expected after it.
  struct Case {
    int level;
    float xp, revenue;
    int expectedLevel;
    float expectedXP;
  };
  // The threshold is 100 times the level plus 100, and it must be exceeded: at level 1, 200 stays
  // and 200.01 rises. A level-up resets xP to 0 and drops the surplus, so 500 at level 1 gives
  // level 2 with 0 xP, although 500 would also pass level 2's threshold of 300.
  const Case cases[] = {
      {1, 0.f, 200.f, 1, 200.f},   {1, 0.f, 200.01f, 2, 0.f}, {1, 0.f, 500.f, 2, 0.f},   {1, 150.f, 50.f, 1, 200.f},
      {1, 150.f, 50.5f, 2, 0.f},   {2, 0.f, 300.f, 2, 300.f}, {2, 0.f, 301.f, 3, 0.f},   {11, 0.f, 1201.f, 12, 0.f},
      {12, 0.f, 1300.5f, 13, 0.f}, {13, 0.f, 1400.f, 13, 1400.f}, {13, 0.f, 9999.f, 14, 0.f},
  };
  for (const Case& c : cases) {
    // Level and xP are written afresh so that a row does not depend on the one before.
    Store().Level = c.level;
    Store().xP = c.xp;
    Store().AddRevenue(c.revenue);
    const std::string which = "level " + std::to_string(c.level) + " + " + std::to_string(c.revenue);
    EXPECT_EQ(Store().Level, c.expectedLevel) << which;
    EXPECT_EQ(Store().xP, c.expectedXP) << which;
    EXPECT_EQ(StoredSettings::GetFloat("xP", -1.f), c.expectedXP) << which;
    // Setting the field by hand touches neither the stored level nor the label, so these are
    // compared only when AddRevenue has raised the level.
    if (c.expectedLevel != c.level) {
      EXPECT_EQ(StoredSettings::GetInt("Level", 0), c.expectedLevel) << which;
      EXPECT_EQ(Text(Store().StoreLvlText), std::to_string(c.expectedLevel)) << which;
    }
  }
  EXPECT_EQ(StoreManager::getLvlUpReqXP(1), 200);
  EXPECT_EQ(StoreManager::getLvlUpReqXP(12), 1300);
}

TEST_F(StoreTest, LevelUpsUpToTwelveAskTheQuestsForTheLevelsFurniture) {
  Start();
  QuestManager& quests = *QuestManager::Instance;
  Store().AddRevenue(201.f);  // to level 2
  EXPECT_EQ(quests.Furn_Type, std::vector<furnitureType>{furnitureType::Fridge});
  // Jumping straight to level 9 skips the requests of the levels between, so only level 10's is
  // added. Its threshold is 1000, which 1001 passes.
  Store().Level = 9;
  Store().AddRevenue(1001.f);  // to level 10
  EXPECT_EQ(quests.Furn_Type, (std::vector<furnitureType>{furnitureType::Fridge, furnitureType::Freezer}));
  // The requests are stored as text with one digit each, in the order they were made; both are of
  // the same quest type, hence the repeated digit.
  EXPECT_EQ(StoredSettings::GetString("Furn_Type"), "12");
  EXPECT_EQ(StoredSettings::GetString("Quest_Type"), "55");
}

TEST_F(StoreTest, TheShopAdmitsUpToItsLevelPlusOneWhileOpenAndStocked) {
  Start();
  // The player's object serves as the person asking, since the answers here depend on the shop's
  // state and the head count.
  SceneObject& wanderer = *Find("Player");
  EXPECT_FALSE(Store().NeedCustomer(wanderer)) << "closed";
  Store().OpenShop();
  EXPECT_FALSE(Store().NeedCustomer(wanderer)) << "nothing on the shelves";
  Place(ShelfPortion(0), 1, 3);
  ConfirmPrice();
  // A yes also counts the person in, so asking twice fills the shop of level 1, which admits 1 + 1
  // = 2.
  EXPECT_TRUE(Store().NeedCustomer(wanderer));
  EXPECT_TRUE(Store().NeedCustomer(wanderer));
  EXPECT_FALSE(Store().NeedCustomer(wanderer)) << "a third at level 1";
  EXPECT_EQ(Store().CustomersCount, 2);
  Store().CustomerLeft();
  EXPECT_TRUE(Store().NeedCustomer(wanderer));
  // The limit is now 3 + 1 = 4 and two are inside, so two more are let in and the next is refused.
  Store().Level = 3;
  EXPECT_TRUE(Store().NeedCustomer(wanderer));
  EXPECT_TRUE(Store().NeedCustomer(wanderer));
  EXPECT_FALSE(Store().NeedCustomer(wanderer)) << "a fifth at level 3";
  Store().CloseShop(true);
  // The count is cleared so that the refusal can only come from the shop being closed, not from it
  // being full.
  Store().CustomersCount = 0;
  EXPECT_FALSE(Store().NeedCustomer(wanderer)) << "closed again";
}

TEST_F(StoreTest, OpeningShowsTheCloseButtonTheOpenSignAndSwingsTheDoors) {
  Start();
  int opened = 0;
  // Counts how often the opening event is raised, so that a refused opening can be told from a
  // real one.
  struct Listener : Component {
    int* count = nullptr;
    void Heard() { ++*count; }
  };
  Listener& listener = Find("Player")->Add<Listener>();
  listener.count = &opened;
  StoreManager::OnShopOpen.Subscribe(&listener, &Listener::Heard);

  // While canOpen is false, OpenShop must change nothing and raise no event.
  Store().canOpen = false;
  Store().OpenShop();
  EXPECT_FALSE(Store().isOpen);
  EXPECT_EQ(opened, 0);

  Store().canOpen = true;
  // The open button is shown by hand first, otherwise its disappearance would prove nothing.
  Hud().ActivateBtn(taskType::OpenShop, true);
  Store().OpenShop();
  EXPECT_TRUE(Store().isOpen);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(ButtonOf(taskType::OpenShop).Object().ActiveSelf());
  EXPECT_TRUE(ButtonOf(taskType::CloseShop).Object().ActiveSelf());
  EXPECT_EQ(Store().TSB->shownPicture, Store().TSB->Open);
  // Long enough for the swing to finish; the angle is compared only at rest.
  game->AdvanceSeconds(1.1f);
  EXPECT_NEAR(Store().Door->DoorLeft->Place().LocalEuler().y, 140.f, 0.01f);

  ASSERT_TRUE(ButtonOf(taskType::CloseShop).Click());  // the player's close
  EXPECT_FALSE(Store().isOpen);
  // The player's own close leaves the shop free to open again the same day, which is why no button
  // to end the day appears.
  EXPECT_TRUE(Store().canOpen);
  EXPECT_FALSE(ButtonOf(taskType::CloseShop).Object().ActiveSelf());
  EXPECT_TRUE(ButtonOf(taskType::OpenShop).Object().ActiveSelf());
  EXPECT_EQ(Store().TSB->shownPicture, Store().TSB->Close);
  EXPECT_FALSE(Hud().EndDay->ActiveSelf());
  game->AdvanceSeconds(1.1f);
  // Shifting by half a turn before wrapping brings angles just below 360 close to 0: 359.99
  // becomes 179.99 and then -0.01, within the tolerance.
  EXPECT_NEAR(Math::WrapDegrees(Store().Door->DoorLeft->Place().LocalEuler().y + 180.f) - 180.f, 0.f, 0.01f);
}

TEST_F(StoreTest, TheDayCanEndOnceTheNightHasClosedTheShopAndNobodyIsInside) {
  Start();
  // the player closes with customers inside; at night none is left: the day can end at once
  Store().CustomersCount = 2;
  // The argument tells who closes: true is the player, false the night. Only the night's close
  // forbids reopening and lets the day end.
  Store().CloseShop(true);
  EXPECT_FALSE(Hud().EndDay->ActiveSelf());
  Store().CustomersCount = 0;
  Store().CloseShop(false);
  EXPECT_TRUE(Hud().EndDay->ActiveSelf());
  EXPECT_FALSE(Store().canOpen);

  // the night closes the shop with two inside: the day ends when the last has left
  Hud().EndDay->SetActive(false);
  // The shop is already closed at this point; closing it for the night again with two inside must
  // wait for both to leave, 2 to 1 to 0.
  Store().CustomersCount = 2;
  Store().CloseShop(false);
  EXPECT_FALSE(Hud().EndDay->ActiveSelf());
  Store().CustomerLeft();
  EXPECT_FALSE(Hud().EndDay->ActiveSelf());
  Store().CustomerLeft();
  EXPECT_TRUE(Hud().EndDay->ActiveSelf());
}

TEST_F(StoreTest, TheDaySummaryPausesTheGameAndItsConfirmationStartsTheNextMorning) {
  Start();
  Store().AddRevenue(37.5f);
  // Set directly, past level 1's threshold of 200 and without a level-up, so that the summary
  // itself has to raise the level.
  Store().xP = 250.f;  // the summary also settles a level-up
  Store().ShowDayEndPanel();
  EXPECT_TRUE(Store().DailyStatsPanel->IsActive());
  EXPECT_EQ(Text(Store().DailyIncome), "37.5 $");
  EXPECT_EQ(Text(Store().DailyExpense), "0 $");  // nothing bought today
  EXPECT_EQ(Store().Level, 2);
  EXPECT_EQ(Time::timeScale, 0.f);

  // Puts the store in the state the night's close leaves behind, which the confirmation then has
  // to undo.
  Store().canOpen = false;
  Hud().EndDay->SetActive(true);
  Store().EndDaypanelOkay();
  EXPECT_FALSE(Store().DailyStatsPanel->IsActive());
  EXPECT_EQ(Store().DailyIncomeValue, 0.f);
  EXPECT_EQ(Store().DailyExpenseValue, 0.f);
  EXPECT_TRUE(Store().canOpen);
  EXPECT_FALSE(Hud().EndDay->ActiveSelf());
  EXPECT_EQ(Time::timeScale, 1.f);
}

TEST_F(StoreTest, ShelvesFillingUpAskForMoreFurnitureOfTheirKind) {
  Start();
  QuestManager& quests = *QuestManager::Instance;
  // Three different products, because each new one asks for its price and has to be confirmed
  // before the next is placed.
  const int shelfProducts[] = {0, 1, 2};  // candies, juice, coffee
  Place(ShelfPortion(0), shelfProducts[0], 1);
  ConfirmPrice();
  Place(ShelfPortion(1), shelfProducts[1], 1);
  ConfirmPrice();
  EXPECT_TRUE(quests.Furn_Type.empty()) << "2 portions in use is below 0.7 of one shelf's 4";
  Place(ShelfPortion(2), shelfProducts[2], 1);
  ConfirmPrice();
  // One shelf has 4 portions and the limit is 0.7 * 4 = 2.8, so the third portion in use brings
  // the request.
  EXPECT_EQ(quests.Furn_Type, std::vector<furnitureType>{furnitureType::Shelf});  // 2.8 <= 3
  EXPECT_EQ(quests.Quest_Type, std::vector<questType>{questType::orderFurniture});
}

TEST_F(StoreTest, TheStoreHasAKindOfFurnitureOnceAPieceOfItIsPlaced) {
  Start();
  EXPECT_TRUE(Store().HasFurniture(furnitureType::Shelf));
  EXPECT_FALSE(Store().HasFurniture(furnitureType::Fridge));
  SceneObject* fridge = Pool().SpawnFurniture(101, {3.f, 0.f, 2.f}, Vec3(0.f), nullptr);
  // The target is the spot where the fridge was spawned: the call is made for the placing, not for
  // a change of position.
  Store().TryMoveFurniture(*fridge->Get<Furniture>(), {3.f, 0.f, 2.f}, Vec3(0.f));
  EXPECT_TRUE(Store().HasFurniture(furnitureType::Fridge));
  EXPECT_FALSE(Store().HasFurniture(furnitureType::Freezer));
}
