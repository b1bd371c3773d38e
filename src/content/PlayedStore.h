#pragma once
#include <string>

// A store as a player leaves it after many days, written as the game's own save data (stored
// settings, FurnitureData, PortionData<n>, BoxesData) into a data folder: every section bought,
// every licence, the top level, all prices set, the tutorial done, the floor and the bays lined
// with shelves, fridges and freezers, each portion filled to the brim, a few boxes by the door.
// The drawing benchmark starts from it; the next start of the store loads it like any save.
namespace PlayedStore {

struct Summary {
  int pieces = 0;    // shelves, fridges and freezers
  int portions = 0;  // all of them stocked
  int units = 0;     // products on the portions
  int boxes = 0;     // unopened boxes on the floor
};

// The layout, without writing anything: what Write puts into the folder.
Summary Describe();

// Replaces the save data in folder (created if missing); false, with a log line, when a file
// could not be written. Leaves the stored settings closed.
bool Write(const std::string& folder);

}  // namespace PlayedStore
