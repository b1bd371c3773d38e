#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "shelves/portionData.h"
#include "store/furnitureType.h"

class TextLabel;

// One section of a shelf, fridge or freezer. Holds units of one product at a time in a fixed
// grid, shows the product's price tag while it holds one, registers itself in the store's
// product registry, and keeps its contents in its own save file "PortionData<id>".
class Portion : public Component {
 public:
  // scene data
  furnitureType myType = furnitureType::Shelf;  ///< the storage this portion gives
  SceneObject* Price_Tag = nullptr;    ///< shown while a product is held
  Placement* Product_Carrier = nullptr;  ///< parent of the units; grid positions are local to it
  TextLabel* Price_Txt = nullptr;
  // A plane in the portion's own space (normal xyz, offset w) behind which its units cannot be
  // seen (a shelf's or fridge's back): placed units are not drawn from there. Zero: seen from all round.
  Vec4 SeenFrom{0.f};

  // state
  portionData pData;             ///< what the save file holds
  int Portion_Id = -1;           ///< unique in the store; given by the furniture when it is created
  float Price = -1.f;            ///< coins shown on the tag; -1 when empty
  std::vector<SceneObject*> Products;  ///< units in placement order
  Vec3 Vol{0.f};                 ///< grid spacing of the current product, metres
  Vec3 Layers{0.f};              ///< grid counts of the current product
  float yOffset = 0.f;           ///< height of the lowest layer, metres
  float Limit = 1.f;             ///< capacity: Layers.x * Layers.y * Layers.z
  std::vector<Vec3> Positions;   ///< local slot positions, in fill order

  // operations
  // Puts a unit on the next free slot. With SaveJson the placement is checked first and the
  // portion saved after; loading passes false for both flags and skips the check.
  bool TryPlacing(Placement& product, int barcode, furnitureType storageType, bool Animate, bool SaveJson);
  // The most recently placed unit of product barcode, or none. Taking the last one unregisters the
  // portion first and empties it; the unit stays a child of the carrier for the caller to move.
  SceneObject* TryTaking(int barcode);
  bool IsProductPlaceable(int barcode, furnitureType storageType) const;
  bool IsProductTakable(int barcode) const;
  bool isEmpty() const;
  bool isFull() const;
  Placement* GetStandingPos() const;  // a standing point of the furniture holding this portion
  void SetPriceTag(float value);
  void EditMyPrice();  // opens the price panel for the product held
  // A portion whose piece of furniture is carried away is not in the store: it leaves the
  // registry, so no customer is sent to it, and joins again with its units once the piece stands.
  // Its units and its save file stay as they are meanwhile.
  void LeaveRegistry();
  void RejoinRegistry();
  bool Registered() const;  // listed under its product in the registry

  void InitializeProdData(int barcode);
  void CalculatePositions();
  void SetTransform(Placement& product, bool Animate);
  void loadPortionDataFromJason();
  void SavePortionDataToJason();

  std::string FileName() const;  // this portion's save file

 protected:
  void OnStart() override;

 private:
  void outlineUnit(SceneObject& unit, bool on) const;
  void becomeEmpty();  // no product, no price, no tag, no slots
  void ShowOnlyFromFront(Placement& product) const;
};
