#pragma once
#include "shelves/BoxContainer.h"

// The box a piece of furniture is delivered in; opening it turns it into the placement ghost.
class FurnitureContainer : public BoxContainer {
 public:
  state MyState = state::Idle;
  SceneObject* IntiatedObj = nullptr;  ///< the ghost made on opening

 protected:
  void OnCreated() override { Type = boxtype::FurnitureBox; }
};
