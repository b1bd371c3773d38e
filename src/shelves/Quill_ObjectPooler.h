#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"
#include "shelves/BoxContainer.h"

struct Template;

// Kinds of the pools set up in the scene; the value indexes Objects.
enum class objTypes : int { Customer = 0, Bag = 1, None = 2 };

// Hands out and takes back every object the store makes repeatedly: product units, boxes,
// furniture, placement ghosts, people and bags. Clones are made from templates on demand,
// deactivated when given back and reused; nothing is destroyed. The pooler owns every clone; a
// given-back clone is an inactive child of the pooler.
class Quill_ObjectPooler : public Component {
 public:
  // One pool.
  class obj {
   public:
    objTypes objType = objTypes::None;
    std::vector<const Template*> Prefabs;  ///< the templates it clones
    std::vector<int> EachPrefabLimit;      ///< clones of each template made at creation
    std::vector<SceneObject*> FreeObjs;    ///< idle clones, longest idle first

    obj() = default;
    explicit obj(const Template* P) : Prefabs{P} {}

    bool instantiateAtStart() const { return Prefabs.size() > 1; }
    void instantiateAll();  // numbers the clones 0, 1, ... across the templates
    SceneObject* UseObj(bool random);
    SceneObject* GetFreeObj(bool random);  // random: any idle clone; else the longest idle
    SceneObject* SpawnNewObj();            // a fresh, inactive clone of a random template (a person numbered next)
    void FreeObj(SceneObject& GO);

   private:
    friend class Quill_ObjectPooler;
    SceneObject* clone(const Template& t);
    void number(SceneObject& made);
    SceneObject* m_home = nullptr;  // the pooler's object, parent of idle clones
    int m_nextNumber = 0;           // of the next person cloned
  };

  // scene data
  std::vector<obj> Objects;  ///< indexed by objTypes: the people, the bags

  // catalogue pools, made when created
  std::vector<obj> Products;        ///< by product barcode: clones of the unit template
  std::vector<obj> ProductBoxes;    ///< by product barcode: clones of the box template
  std::vector<obj> FurnitureBoxes;  ///< by FurnitureIndex(barcode)
  std::vector<obj> Furniture;       ///< by FurnitureIndex(barcode)
  std::vector<obj> Glows;           ///< by FurnitureIndex(barcode): placement ghosts

  // events
  static inline Event<int> BoxReturned;  ///< a box went back to its pool, with its Index

  static inline Quill_ObjectPooler* Instance = nullptr;

  // operations: a spawn parents the object to parent (when given and alive, else to nothing,
  // keeping its world placement), sets its local position and Euler rotation, and shows it
  SceneObject* SpawnProduct(int barcode, Vec3 Localpos, Vec3 Localrot, Placement* parent);
  void ReturnProduct(int barcode, SceneObject& GO);
  BoxContainer* SpawnBox(int barcode, Vec3 Localpos, Vec3 Localrot, Placement* parent);  // a furniture barcode: a furniture box
  void ReturnBox(boxtype bt, int barcode, SceneObject& GO);
  SceneObject* SpawnFurniture(int barcode, Vec3 Localpos, Vec3 Localrot, Placement* parent);
  void ReturnFurniture(int barcode, SceneObject& GO);
  SceneObject* SpawnGlow(int barcode, Vec3 Localpos, Vec3 Localrot, Placement* parent);
  void ReturnGlows(int barcode, SceneObject& GO);
  SceneObject* SpawnFromPool(objTypes s, Vec3 Localpos, Vec3 Localrot, Placement* parent);
  void ReturnObj(objTypes s, SceneObject& GO);

  // Units one box of product barcode holds: its template's placeholders. Looks at an idle box of the
  // pool (cloning one when there is none, which then waits idle at the head of the pool).
  int UnitsPerBox(int barcode);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  SceneObject* spawn(obj& pool, bool random, Vec3 Localpos, Vec3 Localrot, Placement* parent);
  void giveBack(obj& pool, SceneObject& GO);
  obj& productPool(std::vector<obj>& pools, int barcode);
  obj& furniturePool(std::vector<obj>& pools, int barcode);
};
