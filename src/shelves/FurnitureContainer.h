#pragma once
#include "shelves/BoxContainer.h"

// The box a piece of furniture is delivered in; opening it turns it into the placement ghost.
// The box keeps its place in the store's records until the piece is placed (the ghost gives it
// back to the pool then), so quitting in the middle of a placement leaves the piece boxed.
class FurnitureContainer : public BoxContainer {
 public:
  state MyState = state::Idle;
  SceneObject* IntiatedObj = nullptr;  ///< the ghost made on opening

  SceneObject* Open() override;  // the ghost to place, or none while busy

 protected:
  void OnCreated() override { Type = boxtype::FurnitureBox; }

 private:
  Sequence putAway();
};
