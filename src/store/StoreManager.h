#pragma once
#include <string>
#include <vector>

#include "persistence/BoxAndFurnitureList.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"
#include "store/furnitureType.h"

class BoxContainer;
class CashCounter;
class DeliveryScriptable;
class Furniture;
class Image;
class OpenDoor;
class Portion;
class Slider;
class TextLabel;
class ToogleSignBoard;
struct productData;

// The manager of the store scene: restores the store at start, opens and closes the shop, admits
// customers, books every sale as income, XP and coins, raises the store level and shows the day
// summary. It also holds the product registry, the price panel and the layout records of the
// boxes and furniture lying in the store.
class StoreManager : public Component {
 public:
  // One product on the shelves: its portions, its price and which portions no customer has
  // reserved. Portions are scene objects of this store and outlive the entry.
  class DataStruct {
   public:
    int BarCode = 0;
    float Price = -1.f;                 ///< coins; -1 while none is set
    std::vector<Portion*> Portions;     ///< registration order
    std::vector<int> FreeIndexes;       ///< ids of portions free to be reserved

    // Registers the first portion; with no price set yet it opens the price panel.
    DataStruct(int barcode, Portion& P, float FixedPrice);
    void AddPortion(Portion& P, float _price);  // _price > 0 tags P with it, else with Price
    void RemovePortion(int P_Id);
    void SetPrice(float price);                 // and every tag
    int RegisterPortion();                      // reserves a random free portion; -1 when none
    Portion* GetPortion(int Portion_Id) const;
    // Ends the reservation of that portion and takes its last unit (none when the portion is
    // gone or empty). Taking the last unit of the product removes this entry from the registry.
    SceneObject* TakeProduct(int Product_id);
  };

  // ---- scene data and state --------------------------------------------------------------------
  bool canOpen = true;   ///< the shop may be opened; false from the night closing to the morning
  bool isOpen = false;
  ToogleSignBoard* TSB = nullptr;
  OpenDoor* Door = nullptr;
  Placement* storeAssets = nullptr;      ///< parent of placed furniture
  SceneObject* DailyStatsPanel = nullptr;  ///< the day summary
  TextLabel* DailyExpense = nullptr;
  TextLabel* DailyIncome = nullptr;
  TextLabel* StoreLvlText = nullptr;
  float DailyExpenseValue = 0.f;   ///< coins spent since the last summary
  float DailyIncomeValue = 0.f;    ///< revenue since the last summary
  float xP = 0.f;                  ///< towards the next level
  std::vector<CashCounter*> cashCounters;
  int Level = 1;

  static inline Event<> OnShopOpen;  ///< the shop opened

  DeliveryScriptable* DS = nullptr;  ///< the catalogue
  static inline StoreManager* Instance = nullptr;
  int CustomersCount = 0;               ///< admitted and not yet gone
  std::vector<SceneObject*> shopSections;  ///< one blocker per closed section, in opening order
  // Where furniture may stand in each closed section, in the same order: switched on as the
  // section opens, so a bought section's floor takes furniture like the rest of the shop's.
  std::vector<SceneObject*> sectionFloors;
  int OpenedSections = 0;

  // layout records
  Placement* FirstShelfTrans = nullptr;  ///< where a new store's shelf stands
  // What the saved layout may hold; records past these are left out at loading (and logged),
  // so no file can make the start-up slow. Set in the scene from the store's plan.
  struct LayoutLimits {
    int MaxBoxes = 300;            ///< boxes lying in the store and around it
    int MaxFurniture = 100;        ///< pieces the floor can hold
    Vec3 BoxesMin{-1e4f}, BoxesMax{1e4f};          ///< where a box may lie, world metres
    Vec3 FurnitureMin{-1e4f}, FurnitureMax{1e4f};  ///< the floor furniture may stand on
    float MinFurnitureApart = 0.3f;  ///< metres between two pieces' positions; closer, one stands in the other
    float MinBoxApart = 0.08f;       ///< the same for two boxes: a heap of boxes on one spot is one box
  } Limits;
  std::vector<BoxContainer*> AllBoxes;
  BoxAndFurnitureList AllBoxesData;      ///< one record per entry of AllBoxes
  std::vector<Furniture*> AllFurniture;  ///< placed pieces; item 0 is the starting shelf of a new store
  BoxAndFurnitureList AllFurnitureData;  ///< one record per entry of AllFurniture
  // A box lying outside this world box (fallen through the floor, thrown out of the store) is
  // put back at the delivery point. Both zero: no bounds.
  Vec3 BoxAreaMin{0.f}, BoxAreaMax{0.f};
  // A box come to rest this far from its record (knocked by another, pushed along) has the
  // record follow it, once; metres. Smaller moves, a box settling where it was loaded, are not written.
  float BoxDriftRecorded = 0.3f;

  // registry
  std::vector<DataStruct> Data;  ///< one entry per product on the shelves, first registration first

  // price panel
  SceneObject* SetPricePanel = nullptr;
  Image* ProductImg = nullptr;
  TextLabel* ProductNameTxt = nullptr;  ///< the product's name under its picture
  Slider* ValueSlider = nullptr;  ///< 0 sets the cost, 1 the market price, 2 as far above it
  TextLabel* AvgCostTxt = nullptr;
  TextLabel* PriceTxt = nullptr;
  TextLabel* MarketPriceTxt = nullptr;
  TextLabel* ProfitTxt = nullptr;
  float SettingPrice = 0.f;
  int CurrentBarCode = 0;
  productData* iData = nullptr;

  // ---- shop ------------------------------------------------------------------------------------
  void OpenShop();
  void CloseShop(bool _canToggle);  // true: by the player, may reopen; false: the night closing
  bool NeedCustomer(SceneObject& cus);  // admits while open, not full (Level + 1) and stocked
  void CustomerLeft();
  CashCounter* GetAvailableCounter();

  // ---- revenue and levels ----------------------------------------------------------------------
  void AddRevenue(float Revenue);
  void CheckLevelUp();  // at most one level per call
  static int getLvlUpReqXP(int CrntLvl) { return CrntLvl * 100 + 100; }

  // ---- day end ---------------------------------------------------------------------------------
  void ShowDayEndPanel();
  void EndDaypanelOkay();

  // ---- sections and furniture ------------------------------------------------------------------
  void OpenNewSection();
  bool HasFurniture(furnitureType FT) const;
  void CheckAndAddFurnQuest();
  void PlaceFirstShelf();
  void TryMoveFurniture(Furniture& Fur, Vec3 pos, Vec3 rot);

  // ---- registry --------------------------------------------------------------------------------
  int TryRegisterPortion(Portion& portion);
  bool TryUnRegisterPortion(int barcode, int P_Id);
  DataStruct* GetData(int barcode);
  std::vector<int> GetAvailableProductsTypes() const;
  int GetProductPortionIndex(int barcode);
  Placement* GetShelfPos(int barcode, int Portion_Id);
  SceneObject* GetProduct(int barcode, int PortionIndex);
  static float GetPrice(int barcode);  // the catalogue's selling price; -1 when none is set

  // ---- price panel -----------------------------------------------------------------------------
  void OpenSetPricePanel(int barcode);
  void IncValue(float value);  // a step button: keeps the price between cost and 2 x market - cost
  void SetValue(float value);  // the slider: cost + margin x value, in whole cents
  void Okay();

  // ---- layout records --------------------------------------------------------------------------
  void RegisterBox(BoxContainer& Box);
  void UpdateBoxPositionJSonData(int Index);
  void UpdateBoxProductsJSonData(int Index);
  void RemoveBox(int Index);
  void RegisterFurn(Furniture& Fur, Vec3 pos, Vec3 rot);
  void UpdateFurniturePositionJSonData(int Index);
  void RemoveFurniture(int Index);  // nothing calls it; the file is not written
  void SaveBoxesToJason();
  void SaveFurnitureToJason();
  void loadBoxesFromJason();
  void loadFurnitureFromJason();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnStart() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnFrame() override;  // brings boxes that left the store back; records boxes moved at rest

 private:
  void showLevel();
  bool outsideStore(BoxContainer& box);  // and put back at the delivery point
  bool recordDrift(BoxContainer& box);   // the record follows a box come to rest: landed, or moved away
  void refreshPriceTexts();
  bool validIndex(int Index, size_t count, const char* what) const;
  // why a saved record cannot be re-created; empty when it can
  std::string unusableBox(const BoxAndFurnitureData& d);    // also against the boxes loaded so far
  std::string unusablePiece(const BoxAndFurnitureData& d);  // also against the pieces loaded so far
};
