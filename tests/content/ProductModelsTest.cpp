// The products' looks against the catalogue's grids: a unit fits its slot on a shelf portion and
// in its box, so neighbours never cut into each other.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "content/ProductModels.h"
#include "platform/render/MeshRenderer.h"
#include "shelves/ProductContainer.h"

namespace {
// a unit's extent once a shelf portion (or a box slot) has turned it (0, 90, 0)
Vec3 TurnedSize(const Mesh& mesh) {
  const Bounds& b = mesh.GetBounds();
  const Vec3 s = b.max - b.min;
  return {s.z, s.y, s.x};
}
}  // namespace

TEST_F(StoreTest, EveryProductFitsItsShelfSlotAndItsBoxSlot) {
  Start();
  const auto& products = Catalogue().ProductsData;
  ASSERT_EQ(products.size(), size_t(ProductModels::kCount));
  for (size_t code = 0; code < products.size(); ++code) {
    const productData& p = products[code];
    const ModelBuilder::Model& model = ProductModels::Model(int(code));
    EXPECT_EQ(model.materials.size(), 1u) << p.Name << ": one material, drawn in one pass";
    const Vec3 size = TurnedSize(*model.mesh);
    EXPECT_GE(model.mesh->GetBounds().min.y, -1e-4f) << p.Name << " stands on its origin";
    EXPECT_LE(size.x, p.Volume.x) << p.Name << " along the shelf";
    EXPECT_LE(size.z, p.Volume.z) << p.Name << " into the shelf";
    if (p.Layers.y > 1.f) EXPECT_LE(size.y, p.Volume.y) << p.Name << " stacked";

    // the far look keeps to the same place and the same material
    const ModelBuilder::Model& far = ProductModels::FarModel(int(code));
    EXPECT_LE(far.mesh->VertexCount(), model.mesh->VertexCount()) << p.Name;
    EXPECT_EQ(far.materials, model.materials) << p.Name;
    EXPECT_LT(glm::length(far.mesh->GetBounds().Center() - model.mesh->GetBounds().Center()), 0.03f) << p.Name;

    // in its box: the slots are at least a unit apart in each direction they repeat
    const auto* container = dynamic_cast<ProductContainer*>(Pool().SpawnBox(int(code), Vec3(0.f), Vec3(0.f), nullptr));
    ASSERT_NE(container, nullptr) << p.Name;
    ASSERT_GT(container->Products.size(), 0u) << p.Name;
    const Vec3 first = container->Products.front()->Place().localPosition;
    for (const SceneObject* slot : container->Products) {
      const Vec3 d = glm::abs(slot->Place().localPosition - first);
      if (d.x > 1e-4f) EXPECT_GE(d.x + 1e-4f, size.x) << p.Name << " side by side in its box";
      if (d.z > 1e-4f) EXPECT_GE(d.z + 1e-4f, size.z) << p.Name << " one behind another in its box";
      if (d.y > 1e-4f) EXPECT_GE(d.y + 1e-4f, size.y) << p.Name << " stacked in its box";
    }
  }
}
