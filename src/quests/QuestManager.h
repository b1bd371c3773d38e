#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "quests/questType.h"
#include "store/furnitureType.h"
#include "store/productType.h"

// One goal at a time for the player. So far it keeps the furniture quests the store asks for
// (when its shelves fill up, and at level-ups) in its stored ready queue; activating quests,
// their progress, rewards and display come with the quests' own work. Kept across scene loads.
class QuestManager : public Component {
 public:
  static inline QuestManager* Instance = nullptr;

  // state
  std::vector<questType> Quest_Type;    ///< the ready queue, head first
  std::vector<productType> Prod_Type;   ///< product of every kind-3 and kind-4 entry
  std::vector<furnitureType> Furn_Type; ///< furniture of every kind-5 entry
  std::vector<questType> Priority_Queue; ///< buy a licence, expand the store, open the shop; head first

  // operations
  void AddFurnQuest(furnitureType FT);  // once per kind while it is queued
  // An ordering and a shelving quest for a product of a licence just bought (once per product),
  // or the furniture quest instead when it needs a fridge or freezer the store lacks.
  void AddProdQuest(productType PT);
  bool CheckAndAddFurnQuest(productType PT);  // true when a furniture quest was queued instead
  void AddPriorityQuest(questType Type);      // a licence or an expansion has become available
  void OnLevelUp(int Lvl);              // levels 1..12 each ask for a kind of furniture
  void AddCusDealQuest();               // a long queue at a counter: once while it is queued

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void loadQueues();
};
