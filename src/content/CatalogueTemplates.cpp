#include "content/CatalogueTemplates.h"

#include <string>

#include "customers/CustomerAI.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/ui/Widgets.h"
#include "shelves/Furniture.h"
#include "shelves/FurnitureContainer.h"
#include "shelves/MovingAssistant.h"
#include "shelves/Portion.h"
#include "shelves/Product.h"
#include "shelves/ProductContainer.h"
#include "store/productType.h"

namespace {
// How each product is boxed: the storage it needs and the grid of units inside its box.
struct BoxLook {
  furnitureType storage;
  int columns, layers, rows;  // units per box = columns x layers x rows
  Vec3 spacing;               // metres between units in the box
};

constexpr furnitureType S = furnitureType::Shelf, F = furnitureType::Fridge, Z = furnitureType::Freezer;
const BoxLook kBoxes[kProductTypeCount] = {
    {S, 4, 2, 3, {0.12f, 0.1f, 0.1f}},   // Apple Candies: 24
    {S, 4, 1, 3, {0.1f, 0.3f, 0.1f}},    // Apple Juice: 12
    {S, 4, 1, 3, {0.14f, 0.2f, 0.14f}},  // Coffee: 12
    {F, 4, 1, 3, {0.1f, 0.3f, 0.1f}},    // Milk: 12
    {S, 4, 2, 2, {0.12f, 0.15f, 0.15f}}, // Green Tea: 16
    {F, 4, 2, 2, {0.15f, 0.08f, 0.1f}},  // Butter: 16
    {S, 4, 2, 3, {0.12f, 0.1f, 0.1f}},   // Cherry Candies: 24
    {S, 4, 1, 2, {0.14f, 0.35f, 0.14f}}, // Cooking Oil: 8
    {S, 4, 2, 3, {0.12f, 0.1f, 0.1f}},   // Orange Candies: 24
    {S, 4, 1, 3, {0.1f, 0.3f, 0.1f}},    // Orange Juice: 12
    {S, 2, 3, 2, {0.2f, 0.1f, 0.15f}},   // Super Doper Cookies: 12
    {S, 2, 3, 2, {0.2f, 0.1f, 0.15f}},   // Flower Cookies: 12
    {S, 4, 2, 3, {0.12f, 0.1f, 0.1f}},   // Grape Candies: 24
    {S, 4, 1, 3, {0.1f, 0.3f, 0.1f}},    // Grape Juice: 12
    {S, 4, 2, 3, {0.12f, 0.1f, 0.1f}},   // Lemon Candies: 24
    {S, 4, 1, 2, {0.14f, 0.35f, 0.14f}}, // Corn Oil: 8
    {F, 4, 1, 3, {0.1f, 0.3f, 0.1f}},    // Kefir: 12
    {Z, 1, 6, 1, {0.3f, 0.05f, 0.3f}},   // Cheese Pizza: 6
    {Z, 2, 2, 2, {0.22f, 0.1f, 0.2f}},   // Fish: 8
};

// A piece of furniture: its storage, where its four portions sit and where customers stand.
struct FurnitureLook {
  const char* name;
  furnitureType storage;
  Vec3 portionAt[4];  // local positions of the portions
  Vec3 standAt[2];    // local positions of the standing points
};
const FurnitureLook kFurniture[3] = {
    {"Shelf", S, {{-0.5f, 0.4f, 0.f}, {0.5f, 0.4f, 0.f}, {-0.5f, 1.1f, 0.f}, {0.5f, 1.1f, 0.f}}, {{-0.5f, 0.f, 0.9f}, {0.5f, 0.f, 0.9f}}},
    {"Fridge", F, {{-0.5f, 0.3f, 0.f}, {0.5f, 0.3f, 0.f}, {-0.5f, 1.0f, 0.f}, {0.5f, 1.0f, 0.f}}, {{-0.5f, 0.f, 0.9f}, {0.5f, 0.f, 0.9f}}},
    {"Freezer", Z, {{-0.75f, 0.5f, -0.25f}, {-0.25f, 0.5f, -0.25f}, {0.25f, 0.5f, -0.25f}, {0.75f, 0.5f, -0.25f}}, {{-0.4f, 0.f, 0.8f}, {0.4f, 0.f, 0.8f}}},
};

SceneObject& MakeProduct(Scene& scene, int code) {
  SceneObject& unit = scene.Create("product/" + std::to_string(code));
  unit.SetTag("Product");
  unit.Add<Product>().Barcode = code;
  return unit;
}

SceneObject& MakeProductBox(Scene& scene, int code) {
  const BoxLook& look = kBoxes[code];
  SceneObject& root = scene.Create("box/" + std::to_string(code));
  root.SetTag("ContainerBox");
  ProductContainer& box = root.Add<ProductContainer>();
  box.storageType = look.storage;
  box.Volume = {0.f, 0.f, 0.35f};
  const Vec3 half{look.spacing.x * float(look.columns - 1) * 0.5f, 0.f, look.spacing.z * float(look.rows - 1) * 0.5f};
  int slot = 0;
  for (int l = 0; l < look.layers; ++l)
    for (int c = 0; c < look.columns; ++c)
      for (int r = 0; r < look.rows; ++r) {
        SceneObject& holder = scene.Create("Slot" + std::to_string(slot++), &root);
        holder.Place().localPosition = Vec3(float(c) * look.spacing.x, 0.02f + float(l) * look.spacing.y, float(r) * look.spacing.z) - half;
        holder.SetActive(false);  // a placeholder only marks the slot
        box.Products.push_back(&holder);
      }
  return root;
}

SceneObject& MakeFurniture(Scene& scene, int kind) {
  const FurnitureLook& look = kFurniture[kind];
  SceneObject& root = scene.Create(look.name);
  Furniture& furniture = root.Add<Furniture>();
  furniture.BarCode = 100 + kind;
  for (int i = 0; i < 4; ++i) {
    SceneObject& portionObject = scene.Create("Portion" + std::to_string(i), &root);
    portionObject.SetTag("Portion");
    portionObject.Place().localPosition = look.portionAt[i];
    Portion& portion = portionObject.Add<Portion>();
    portion.myType = look.storage;
    portion.Product_Carrier = &scene.Create("Products", &portionObject).Place();
    SceneObject& tag = scene.Create("PriceTag", &portionObject);
    tag.SetTag("PriceTag");
    tag.Place().localPosition = {0.f, -0.05f, 0.25f};
    portion.Price_Txt = &tag.Add<TextLabel>();
    portion.Price_Txt->fontSize = 12.f;
    tag.SetActive(false);
    portion.Price_Tag = &tag;
    furniture.Portions.push_back(&portion);
  }
  for (const Vec3& at : look.standAt) {
    SceneObject& point = scene.Create("StandingPos", &root);
    point.Place().localPosition = at;
    furniture.StandingPos.push_back(&point.Place());
  }
  return root;
}

SceneObject& MakeFurnitureBox(Scene& scene, int kind) {
  SceneObject& root = scene.Create(std::string(kFurniture[kind].name) + "Box");
  root.SetTag("ContainerBox");
  root.Add<FurnitureContainer>().Volume = {0.f, 0.f, 0.6f};
  return root;
}

SceneObject& MakeGhost(Scene& scene, int kind) {
  SceneObject& root = scene.Create(std::string(kFurniture[kind].name) + "Ghost");
  MovingAssistant& ghost = root.Add<MovingAssistant>();
  ghost.height = 0.f;  // the store floor
  ghost.GreenMesh = &scene.Create("GreenMesh", &root);
  ghost.RedMesh = &scene.Create("RedMesh", &root);
  ghost.RedMesh->SetActive(false);
  return root;
}
}  // namespace

void RegisterCatalogueTemplates() {
  for (int code = 0; code < kProductTypeCount; ++code) {
    Templates::Register("product/" + std::to_string(code), [code](Scene& s) -> SceneObject& { return MakeProduct(s, code); });
    Templates::Register("box/" + std::to_string(code), [code](Scene& s) -> SceneObject& { return MakeProductBox(s, code); });
  }
  for (int kind = 0; kind < 3; ++kind) {
    const std::string code = std::to_string(100 + kind);
    Templates::Register("furniture/" + code, [kind](Scene& s) -> SceneObject& { return MakeFurniture(s, kind); });
    Templates::Register("box/" + code, [kind](Scene& s) -> SceneObject& { return MakeFurnitureBox(s, kind); });
    Templates::Register("ghost/" + code, [kind](Scene& s) -> SceneObject& { return MakeGhost(s, kind); });
  }
  for (int look = 0; look < 2; ++look)
    Templates::Register("person/" + std::to_string(look), [look](Scene& s) -> SceneObject& {
      SceneObject& person = s.Create(look == 0 ? "Shopper" : "Stroller");
      person.SetTag("Customer");
      person.Add<CustomerAI>();
      return person;
    });
  Templates::Register("bag", [](Scene& s) -> SceneObject& { return s.Create("Bag"); });
}
