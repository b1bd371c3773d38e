// The poses the people's and the boxes' clips put on their parts, played headless in the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "StoreFixture.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/ClipPlayer.h"
#include "customers/CustomerAI.h"
#include "platform/render/MeshRenderer.h"

namespace {
// A test starts the store first and then clones the template it needs into it; the poses are read
// from the named parts of that clone, so no drawn picture is needed.
class PosesTest : public StoreTest {
 protected:
  SceneObject& Make(const char* templateName) {
    SceneObject* o = game->GetEngine().Clone(templateName, nullptr, Vec3(0.f, 0.f, 3.f));
    EXPECT_NE(o, nullptr) << templateName;
    return *o;
  }
  // Brings an angle given as 0 to 360 into -180 to 180: 340 becomes -20, while 15 stays 15.
  // Without this a leg swung a little forward would read as a large positive angle, and the
  // comparisons with negative limits below would fail.
  static float Pitch(const SceneObject& o, const char* part) {  // signed, degrees: negative raises it forward
    const float x = o.Place().Find(part)->LocalEuler().x;
    return x > 180.f ? x - 360.f : x;
  }
};
}  // namespace

TEST_F(PosesTest, PeopleSwingTheirLegsWalkingAndRaiseAnArmToPickAndToPay) {
  Start();
  SceneObject& person = Make("person/1");
  AnimationController& animator = *person.Get<AnimationController>();
  game->AdvanceSeconds(0.3f);
  EXPECT_NEAR(Pitch(person, "LegL"), 0.f, 1.f) << "standing";

  animator.SetBool("Walk", true);
  float lowest = 0.f, highest = 0.f;
  // The leg's swing is sampled on each of 60 frames and only the extremes are kept, so the test
  // does not depend on which part of the stride a given frame shows.
  for (int i = 0; i < 60; ++i) {
    game->Advance(1);
    lowest = std::min(lowest, Pitch(person, "LegL"));
    highest = std::max(highest, Pitch(person, "LegL"));
  }
  EXPECT_LT(lowest, -15.f) << "a step forward";
  EXPECT_GT(highest, 15.f) << "and back";
  animator.SetBool("Walk", false);
  game->AdvanceSeconds(0.2f);

  animator.SetTrigger("Pick");
  game->AdvanceSeconds(0.5f);
  EXPECT_LT(Pitch(person, "ArmR"), -60.f) << "reaching for the shelf";
  game->AdvanceSeconds(1.f);
  EXPECT_GT(Pitch(person, "ArmR"), -10.f) << "and back down";

  // paying: the arm holds the card out while "Speed" is 0
  animator.SetTrigger("Pay");
  // The pose is frozen partway through the clip: "Speed" goes to 0 after 0.55 s, and the angle
  // read then must still be there a second later, within half a degree. Setting it back to 1 lets
  // the clip run on and lower the arm.
  game->AdvanceSeconds(0.55f);
  animator.SetFloat("Speed", 0.f);
  const float held = Pitch(person, "ArmR");
  EXPECT_LT(held, -45.f);
  game->AdvanceSeconds(1.f);
  EXPECT_NEAR(Pitch(person, "ArmR"), held, 0.5f) << "held out until the card is taken";
  animator.SetFloat("Speed", 1.f);
  game->AdvanceSeconds(1.f);
  EXPECT_GT(Pitch(person, "ArmR"), -10.f);
}

TEST_F(PosesTest, EveryLookIsDressedFromItsOwnOutfitsOnBodyAndLimbs) {
  Start();
  for (const char* look : {"person/0", "person/1", "person/2", "person/3"}) {
    SceneObject& person = Make(look);
    CustomerAI& ai = *person.Get<CustomerAI>();
    // Outfits 1 and 2 are worn below, so the list needs at least three entries.
    ASSERT_GE(ai.Materials.size(), 3u) << look;
    ASSERT_NE(ai._renderer, nullptr) << look;
    // A reference, so the checks after each change of outfit read the renderer's current state
    // without fetching it again.
    const MeshRenderer& r = *ai._renderer;
    // dressed before its first frame, then dressed anew while it is out (no frame between)
    for (int set : {1, 2}) {
      SCOPED_TRACE(std::string(look) + ", outfit " + std::to_string(set));
      ai.SetUniqueness(set);
      // Only the first outfit gets a frame. For the second, the checks see what SetUniqueness did
      // on its own, so a change that waited for the next frame would fail.
      if (set == 1) game->Advance(1);
      const auto& outfit = ai.Materials[size_t(set)].mats;
      EXPECT_EQ(r.materials, outfit);
      // the limbs are parts of the body's look, each placed by its own pivot, near and far
      const std::vector<const Placement*> limbs = {person.Place().Find("ArmL"), person.Place().Find("ArmR"),
                                                   person.Place().Find("LegL"), person.Place().Find("LegR")};
      // The order counts: arms before legs, left before right, compared pointer by pointer with
      // this person's own parts.
      EXPECT_EQ(r.joints, limbs);
      ASSERT_TRUE(r.mesh() && r.lodMesh);
      for (const Mesh* m : {r.mesh().get(), r.lodMesh.get()}) {
        // One part number for each vertex; the numbers looked for run from 0 to 4, one more than
        // the four joints.
        ASSERT_EQ(m->parts.size(), m->positions.size()) << m->name;
        for (int part = 0; part <= int(limbs.size()); ++part)
          EXPECT_NE(std::find(m->parts.begin(), m->parts.end(), uint8_t(part)), m->parts.end()) << m->name << " part " << part;
      }
      // and so does the far look: every vertex shows a colour of the outfit now worn (the one
      // before wears other colours)
      auto worn = [&](const Color& c) {
        // Compares the three colour channels with a tolerance of 0.01 and leaves alpha out.
        return std::any_of(outfit.begin(), outfit.end(), [&](const MaterialPtr& m) {
          const Color o = m->color();
          return std::abs(o.r - c.r) < 0.01f && std::abs(o.g - c.g) < 0.01f && std::abs(o.b - c.b) < 0.01f;
        });
      };
      // The same index picks a material and its submesh below, so both lists must be equally long.
      ASSERT_EQ(r.lodMaterials.size(), r.lodMesh->submeshes.size());
      for (size_t sub = 0; sub < r.lodMaterials.size(); ++sub) {
        const TexturePtr palette = r.lodMaterials[sub]->mainTexture();
        ASSERT_TRUE(palette);
        const Color tint = r.lodMaterials[sub]->color();
        for (uint32_t v : r.lodMesh->submeshes[sub]) {
          const Vec3 uv = r.lodMesh->uv[0].at(v);
          // Turns the texture coordinate into a pixel by cutting off the fraction: 0.3 across a
          // palette 8 pixels wide is 2.4, so pixel 2.
          Color c = palette->GetPixel(int(uv.x * float(palette->Width())), int(uv.y * float(palette->Height())));
          // The colour seen is the palette's pixel times the material's tint, so the product is
          // what must match the outfit.
          c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, 1.f};
          ASSERT_TRUE(worn(c)) << "vertex " << v;
        }
      }
    }
  }
}

TEST_F(PosesTest, ABoxLidOpensAndClosesWithItsClips) {
  Start();
  SceneObject& box = Make("box/3");
  ClipPlayer& lid = *box.Get<ClipPlayer>();
  game->Advance(1);
  // The angle to the unturned rotation has no sign: it tells how far the flap stands from shut,
  // whichever way it turns.
  auto flap = [&] { return Math::Angle(box.Place().Find("LidLeft")->localRotation, Math::Identity); };
  EXPECT_LT(flap(), 1.f) << "delivered shut";
  ASSERT_TRUE(lid.Play("Open"));
  game->AdvanceSeconds(0.6f);  // the box's lid wait
  EXPECT_GT(flap(), 100.f);
  ASSERT_TRUE(lid.Play("Close"));
  game->AdvanceSeconds(0.6f);
  EXPECT_LT(flap(), 1.f);
}

TEST_F(PosesTest, TheGrandfatherWalksOnHisTrigger) {
  Start();
  SceneObject& man = Make("grandfather");
  AnimationController& animator = *man.Get<AnimationController>();
  // Two frames pass here and after each trigger, so the controller has been updated before its
  // state is read.
  game->Advance(2);
  EXPECT_TRUE(animator.IsInState("Idle"));
  animator.SetTrigger("Walk");
  game->Advance(2);
  EXPECT_TRUE(animator.IsInState("Walk"));
  animator.SetTrigger("Stop");
  game->Advance(2);
  EXPECT_TRUE(animator.IsInState("Idle"));
}
