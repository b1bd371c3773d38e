#pragma once
#include <string>
#include <vector>

#include "hud/taskType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class Image;
class TextLabel;

// One task button of the HUD.
struct BtnData {
  taskType type = taskType::All;  ///< labels the entry; the position in AllBtns is what counts
  SceneObject* BtnGO = nullptr;   ///< the button; none for the All entry
};

// The head-up display of the store: the context task buttons and their broadcast, the animated
// message boxes, and the switches of the movement controls and HUD groups.
class UIManager : public Component {
 public:
  // scene data
  std::vector<BtnData> AllBtns;          ///< entry i is the button of taskType i
  SceneObject* EndDay = nullptr;         ///< the end-of-day control, shown when the day can be closed
  Image* Dot = nullptr;                  ///< aiming dot
  Color Default = Color::White();
  Color Green = Color::Green();
  Placement* DeliveryMessageBox = nullptr;
  Placement* ExpenseExceededMessageBox = nullptr;
  Placement* LowBalanceMessageBox = nullptr;
  Placement* invalidPortionBox = nullptr;
  Placement* GenericMessageBox = nullptr;
  TextLabel* MessageTxt = nullptr;       ///< the text of GenericMessageBox
  SceneObject* ControllerCanvas = nullptr;  ///< on-screen movement controls
  SceneObject* AllUIBtns = nullptr;      ///< the group of all HUD buttons
  SceneObject* TimeBox = nullptr;
  SceneObject* SeasonBox = nullptr;      ///< not switched by the HUD
  SceneObject* SaveWarning = nullptr;    ///< shown for the whole run when progress cannot be kept

  static inline UIManager* Instance = nullptr;

  // events
  static inline Event<taskType> DoTask;  ///< a task button was pressed

  // state
  bool isTryingCashCounter = false;  ///< the player stands in a counter's zone without having taken it
  SequenceHandle CR;                 ///< the running delivery-message sequence
  bool AllowActivation = true;       ///< lock on the movement controls for PlayerMovement(bool)

  // button visibility
  void ActivateBtn(taskType btnType, bool Activate);  // ignored while isTryingCashCounter, except UseCounter
  void ActivateAllBtns(bool Activate, bool BXC, bool isPlacingFurniture);

  // controls and HUD groups
  void PlayerMovement(bool Active, bool allowActivation);
  void PlayerMovement(bool Active);  // only while AllowActivation
  void PlayerInteractions(bool Active);

  // messages
  void ShowMessage(const std::string& Message);
  void LowBalanceAlert();
  void SendExpenseExceededWarning();
  void InValidPortion();
  void SendDeliveryMessage();

  // button handlers, one per on-screen button
  void PickItem();
  void OpenBox();
  void CloseBox();
  void ThrowBox();
  void PlaceFurniture();
  void PlaceProduct();
  void TakeProduct();
  void RotateFurniture();
  void UseLaptop();
  void UseCashCounter();
  void LeaveCashCounter();
  void OpenShop();
  void CloseShop();
  void ChangePrice();
  void MoveFurniture();

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  Sequence AnimateMessage(Ref<Placement> MessageBox);
  SequenceHandle animate(Placement* box);
  void setBtn(int index, bool Activate);
};
