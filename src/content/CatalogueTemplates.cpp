#include "content/CatalogueTemplates.h"

#include <algorithm>
#include <string>

#include "content/CheckoutCounter.h"
#include "content/FurnitureModels.h"
#include "content/PeopleModels.h"
#include "content/ProductModels.h"
#include "content/SceneKit.h"
#include "content/StoreInteractables.h"
#include "content/StoreLayers.h"
#include "customers/CustomerAI.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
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
#include "store/Barcode.h"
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
    {S, 4, 2, 3, {0.125f, 0.12f, 0.1f}},  // Apple Candies: 24
    {S, 4, 1, 3, {0.1f, 0.3f, 0.1f}},    // Apple Juice: 12
    {S, 4, 1, 3, {0.14f, 0.2f, 0.14f}},  // Coffee: 12
    {F, 4, 1, 3, {0.1f, 0.3f, 0.1f}},    // Milk: 12
    {S, 4, 2, 2, {0.13f, 0.15f, 0.15f}}, // Green Tea: 16
    {F, 4, 2, 2, {0.15f, 0.08f, 0.1f}},  // Butter: 16
    {S, 4, 2, 3, {0.125f, 0.12f, 0.1f}},  // Cherry Candies: 24
    {S, 4, 1, 2, {0.14f, 0.35f, 0.14f}}, // Cooking Oil: 8
    {S, 4, 2, 3, {0.125f, 0.12f, 0.1f}},  // Orange Candies: 24
    {S, 4, 1, 3, {0.1f, 0.3f, 0.1f}},    // Orange Juice: 12
    {S, 2, 3, 2, {0.21f, 0.1f, 0.16f}},  // Super Doper Cookies: 12
    {S, 2, 3, 2, {0.21f, 0.1f, 0.16f}},  // Flower Cookies: 12
    {S, 4, 2, 3, {0.125f, 0.12f, 0.1f}},  // Grape Candies: 24
    {S, 4, 1, 3, {0.1f, 0.3f, 0.1f}},    // Grape Juice: 12
    {S, 4, 2, 3, {0.125f, 0.12f, 0.1f}},  // Lemon Candies: 24
    {S, 4, 1, 2, {0.14f, 0.35f, 0.14f}}, // Corn Oil: 8
    {F, 4, 1, 3, {0.1f, 0.3f, 0.1f}},    // Kefir: 12
    {Z, 1, 6, 1, {0.3f, 0.05f, 0.3f}},   // Cheese Pizza: 6
    {Z, 2, 2, 2, {0.22f, 0.1f, 0.2f}},   // Fish: 8
};

// A unit's tap zone: its model's bounds. Off until the unit lies on the counter to be scanned:
// the thousands of units on a full store's shelves would otherwise be moved through the physics
// world every step for nothing.
void AddUnitCollider(SceneObject& unit, const Mesh& mesh) {
  BoxCollider& zone = unit.Add<BoxCollider>();
  zone.SetCenter(mesh.GetBounds().Center());
  zone.SetSize(glm::max(mesh.GetBounds().max - mesh.GetBounds().min, Vec3(0.02f)));
  zone.SetEnabled(false);
}

SceneObject& MakeProduct(Scene& scene, int barcode) {
  SceneObject& unit = scene.Create(ProductTemplateName(barcode));
  unit.SetTag("Product");
  unit.SetLayer(StoreLayers::Checkout);
  unit.Add<Product>().Barcode = barcode;
  const ModelBuilder::Model& look = ProductModels::Model(barcode);
  // units sit in the shade of their shelves; their own shadows would cost more than they show
  MeshRenderer& r = AddMesh(unit, look.mesh, look.materials);
  r.castShadows = false;
  r.lodMesh = ProductModels::FarModel(barcode).mesh;
  r.lodMaterials = ProductModels::FarModel(barcode).materials;
  r.lodDistance = ProductModels::kFarDistance;
  r.cardDistance = ProductModels::kCardDistance;
  r.cardFront = ProductModels::kFront;
  AddUnitCollider(unit, *look.mesh);
  return unit;
}

// the product's printed label, for the sides of its box
MaterialPtr LabelOf(int barcode) {
  for (const MaterialPtr& m : ProductModels::Model(barcode).materials)
    if (m->mainTexture()) return m;
  return nullptr;
}

// A physical box the player carries: a body with gravity, on the interaction layer.
void MakeCarryable(SceneObject& root, Vec3 size, float mass) {
  root.SetTag("ContainerBox");
  root.SetLayer(StoreLayers::Interactable);
  BoxCollider& body = root.Add<BoxCollider>();
  body.SetSize(size);
  body.SetCenter({0.f, size.y * 0.5f, 0.f});
  root.Add<RigidBody>().SetMass(mass);
  AddOutline(root);
}

SceneObject& MakeProductBox(Scene& scene, int barcode) {
  const BoxLook& look = kBoxes[barcode];
  SceneObject& root = scene.Create("box/" + std::to_string(barcode));
  ProductContainer& box = root.Add<ProductContainer>();
  box.storageType = look.storage;
  box.Volume = {0.f, 0.f, 0.35f};
  const Vec3 inside{look.spacing.x * float(look.columns), look.spacing.y * float(look.layers), look.spacing.z * float(look.rows)};
  const Vec3 size = inside + Vec3(0.04f, 0.03f, 0.04f);
  const Vec3 half{look.spacing.x * float(look.columns - 1) * 0.5f, 0.f, look.spacing.z * float(look.rows - 1) * 0.5f};
  int slot = 0;
  for (int l = 0; l < look.layers; ++l)
    for (int c = 0; c < look.columns; ++c)
      for (int r = 0; r < look.rows; ++r) {
        SceneObject& holder = scene.Create("Slot" + std::to_string(slot++), &root);
        holder.Place().SetLocalPosition(Vec3(float(c) * look.spacing.x, 0.015f + float(l) * look.spacing.y, float(r) * look.spacing.z) - half);
        holder.Place().SetLocalEuler({0.f, 90.f, 0.f});  // the way shelves turn units: fronts along the box's length
        holder.SetActive(false);  // a placeholder only marks the slot
        box.Products.push_back(&holder);
      }
  FurnitureModels::DressBox(scene, root, size, LabelOf(barcode));
  MakeCarryable(root, size, 3.f);
  return root;
}

SceneObject& MakeFurniture(Scene& scene, int kind) {
  const FurnitureModels::Layout& look = FurnitureModels::LayoutOf(kind);
  SceneObject& root = scene.Create(look.name);
  Furniture& furniture = root.Add<Furniture>();
  furniture.BarCode = FurnitureCode(kind);
  const ModelBuilder::Model& body = FurnitureModels::Body(kind);
  AddMesh(root, body.mesh, body.materials);
  for (const auto& [centre, size] : FurnitureModels::Solids(kind)) {
    BoxCollider& solid = root.Add<BoxCollider>();
    solid.SetCenter(centre);
    solid.SetSize(size);
  }
  NavObstacle& obstacle = root.Add<NavObstacle>();
  obstacle.center = {0.f, look.size.y * 0.5f, 0.f};
  obstacle.size = look.size + Vec3(0.1f, 0.f, 0.1f);
  SceneKit::Kit kit(scene);
  for (size_t i = 0; i < look.portions.size(); ++i) {
    const FurnitureModels::PortionSpot& spot = look.portions[i];
    SceneObject& portionObject = scene.Create("Portion" + std::to_string(i), &root);
    portionObject.SetTag("Portion");
    portionObject.SetLayer(StoreLayers::Interactable);
    portionObject.Place().SetLocalPosition(spot.at);
    BoxCollider& zone = portionObject.Add<BoxCollider>();
    zone.SetCenter({0.f, spot.size.y * 0.5f, 0.f});
    zone.SetSize(spot.size);
    Portion& portion = portionObject.Add<Portion>();
    portion.myType = look.storage;
    // shelves and fridges are closed at the back: their units cannot be seen from behind it
    if (look.storage != furnitureType::Freezer)
      portion.SeenFrom = {0.f, 0.f, 1.f, look.size.z * 0.5f + spot.at.z};
    portion.Product_Carrier = &scene.Create("Products", &portionObject).Place();
    SceneObject& tag = FurnitureModels::PriceTag(kit, portionObject, spot.tagAt);
    tag.SetTag("PriceTag");
    tag.SetLayer(StoreLayers::Interactable);
    portion.Price_Txt = tag.Get<TextLabel>();
    BoxCollider& tagZone = tag.Add<BoxCollider>();
    tagZone.SetSize({FurnitureModels::kPriceTagSize.x, FurnitureModels::kPriceTagSize.y, 0.02f});
    AddOutline(tag);
    tag.SetActive(false);
    portion.Price_Tag = &tag;
    furniture.Portions.push_back(&portion);
  }
  for (const Vec3& at : look.standAt) {
    SceneObject& point = scene.Create("StandingPos", &root);
    point.Place().SetLocalPosition(at);
    point.Place().SetLocalEuler({0.f, 180.f, 0.f});  // facing the piece
    furniture.StandingPos.push_back(&point.Place());
  }
  AddOutline(root);
  return root;
}

SceneObject& MakeFurnitureBox(Scene& scene, int kind) {
  const FurnitureModels::Layout& look = FurnitureModels::LayoutOf(kind);
  SceneObject& root = scene.Create(std::string(look.name) + "Box");
  root.Add<FurnitureContainer>().Volume = {0.f, 0.f, 0.6f};
  const Vec3 size{1.1f, 0.55f, 0.7f};
  FurnitureModels::DressBox(scene, root, size, FurnitureModels::BoxPrint(kind));
  MakeCarryable(root, size, 12.f);
  return root;
}

SceneObject& MakeGhost(Scene& scene, int kind) {
  const FurnitureModels::Layout& look = FurnitureModels::LayoutOf(kind);
  SceneObject& root = scene.Create(std::string(look.name) + "Ghost");
  root.SetLayer(StoreLayers::Ghost);
  MovingAssistant& ghost = root.Add<MovingAssistant>();
  ghost.height = 0.f;  // the store floor
  // the zone floats clear of the floor, so only the placeable area and what stands on the
  // floor can touch it
  BoxCollider& zone = root.Add<BoxCollider>();
  zone.SetIsTrigger(true);
  zone.SetCenter({0.f, look.size.y * 0.5f + 0.08f, 0.f});
  zone.SetSize(look.size - Vec3(0.f, 0.1f, 0.f));
  RigidBody& body = root.Add<RigidBody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  ghost.GreenMesh = &scene.Create("GreenMesh", &root);
  FurnitureModels::DressGhost(*ghost.GreenMesh, kind, true);
  ghost.RedMesh = &scene.Create("RedMesh", &root);
  FurnitureModels::DressGhost(*ghost.RedMesh, kind, false);
  ghost.RedMesh->SetActive(false);
  return root;
}
}  // namespace

furnitureType StorageOf(int barcode) {
  return kBoxes[std::clamp(barcode, 0, kProductTypeCount - 1)].storage;
}

std::string ProductTemplateName(int barcode) { return "product/" + std::to_string(barcode); }

void RegisterCatalogueTemplates() {
  for (int barcode = 0; barcode < kProductTypeCount; ++barcode) {
    Templates::Register(ProductTemplateName(barcode), [barcode](Scene& s) -> SceneObject& { return MakeProduct(s, barcode); });
    Templates::Register("box/" + std::to_string(barcode), [barcode](Scene& s) -> SceneObject& { return MakeProductBox(s, barcode); });
  }
  for (int kind = 0; kind < kFurnitureTypeCount; ++kind) {
    const std::string barcode = std::to_string(FurnitureCode(kind));
    Templates::Register("furniture/" + barcode, [kind](Scene& s) -> SceneObject& { return MakeFurniture(s, kind); });
    Templates::Register("box/" + barcode, [kind](Scene& s) -> SceneObject& { return MakeFurnitureBox(s, kind); });
    Templates::Register("ghost/" + barcode, [kind](Scene& s) -> SceneObject& { return MakeGhost(s, kind); });
  }
  for (int look = 0; look < PeopleModels::kLooks; ++look)
    Templates::Register("person/" + std::to_string(look), [look](Scene& s) -> SceneObject& { return PeopleModels::MakePerson(s, look); });
  Templates::Register("bag", [](Scene& s) -> SceneObject& { return PeopleModels::MakeBag(s); });
  Templates::Register("card", [](Scene& s) -> SceneObject& { return PeopleModels::MakeCard(s); });
  Templates::Register("cash", [](Scene& s) -> SceneObject& { return CheckoutCounter::MakeCash(s); });
  Templates::Register("pet", [](Scene& s) -> SceneObject& { return PeopleModels::MakePet(s); });
  Templates::Register("grandfather", [](Scene& s) -> SceneObject& { return PeopleModels::MakeGrandfather(s); });
}
