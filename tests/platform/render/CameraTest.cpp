/*
 * Checks the conversion between screen and world points and the way the camera moves between
 * following a target and showing a fixed view. The fixture sets up a camera that follows the
 * "eyes" object, and its views start hidden. Showing a view makes it a candidate, Showing() names
 * the winner, and running frames carries the camera there, blended or at once. With no view shown
 * the camera returns to the eyes and its own field of view.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>

#include "EngineFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraSystem.h"
#include "platform/window/Screen.h"

namespace {
class CameraTest : public EngineTest {
 protected:
  CameraSystem& director = AddSystem<CameraSystem>();
  SceneObject& eyes = engine.Create("eyes");
  // Must stay below eyes: members are initialised in the order they are declared, and makeCamera
  // takes the address of the eyes' placement.
  Camera& camera = makeCamera();

  Camera& makeCamera() {
    SceneObject& o = engine.Create("Main Camera");
    o.SetTag("MainCamera");
    Camera& c = o.Add<Camera>();
    c.followTarget = &eyes.Place();
    return c;
  }
  FixedView& View(const char* name, Vec3 at, Vec3 euler, int priority = 10) {
    SceneObject& o = engine.Create(name);
    o.Place().SetLocalPosition(at);
    o.Place().SetLocalEuler(euler);
    FixedView& v = o.Add<FixedView>();
    v.priority = priority;
    // Left hidden, so a test decides when and in what order views are shown.
    o.SetActive(false);
    return v;
  }
  Vec3 CameraAt() const { return camera.Place().Position(); }
};
}  // namespace

TEST_F(CameraTest, ScreenPointsAndWorldPointsRoundTrip) {
  // With no target to follow, the camera keeps the placement given here.
  camera.followTarget = nullptr;
  camera.Place().SetLocalPosition({1.f, 2.f, 3.f});
  camera.Place().SetLocalEuler({10.f, 30.f, 0.f});
  const Ray centre = camera.ScreenPointToRay({Screen::width / 2.f, Screen::height / 2.f});
  EXPECT_NEAR(glm::dot(centre.direction, camera.Place().Forward()), 1.f, 1e-5f);
  const Ray corner = camera.ScreenPointToRay({float(Screen::width), float(Screen::height)});
  // The inverse rotation brings the ray into the camera's own axes, where x is right and y is up
  // whatever way the camera is turned.
  const Vec3 local = glm::inverse(camera.Place().Rotation()) * corner.direction;
  EXPECT_GT(local.x, 0.f) << "the right edge is to the camera's right";
  EXPECT_GT(local.y, 0.f) << "the top edge (y up) is above";
  for (Vec2 p : {Vec2(0.f, 0.f), Vec2(100.f, 650.f), Vec2(1279.f, 1.f), Vec2(640.f, 360.f)}) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    const Ray ray = camera.ScreenPointToRay(p);
    // Any point along the ray must project back to its pixel; 7 m is just one such distance.
    const Vec3 world = ray.origin + ray.direction * 7.f;
    const Vec3 back = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, p.x, 1e-2f);
    EXPECT_NEAR(back.y, p.y, 1e-2f);
    // A positive z means the point lies in front of the camera.
    EXPECT_GT(back.z, 0.f);
  }
}

TEST_F(CameraTest, AShownFixedViewTakesOverWithAShortBlendAndHidingItBlendsBack) {
  eyes.Place().SetLocalPosition({0.f, 1.6f, 0.f});
  FixedView& counter = View("counter view", {4.f, 2.f, 6.f}, {30.f, 90.f, 0.f});
  counter.fieldOfView = 40.f;
  Frames(1, 0.02f);
  EXPECT_EQ(CameraAt(), eyes.Place().Position()) << "no view shown: at the eyes";

  counter.Object().SetActive(true);
  Frames(1, 0.02f);
  const Vec3 first = CameraAt();
  EXPECT_GT(glm::length(first - eyes.Place().Position()), 0.f) << "on its way";
  // After one frame the camera must have left the eyes but covered less than a fifth of the way,
  // which tells a blend from a cut.
  EXPECT_LT(glm::length(first - eyes.Place().Position()), 0.2f * glm::length(counter.Place().Position() - eyes.Place().Position()));
  EXPECT_TRUE(director.Blending());
  // Together with the frame already run this covers the blend: a length of 0.5 s, for example,
  // would need 25 frames of 0.02 s, and 26 have passed.
  Frames(int(director.defaultBlend / 0.02f), 0.02f);
  EXPECT_FALSE(director.Blending());
  EXPECT_NEAR(glm::length(CameraAt() - counter.Place().Position()), 0.f, 1e-4f);
  EXPECT_LT(Math::Angle(camera.Place().Rotation(), counter.Place().Rotation()), 1e-2f);
  EXPECT_FLOAT_EQ(camera.CurrentFieldOfView(), 40.f);

  Time::timeScale = 0.f;  // a paused game still finishes its blends
  counter.Object().SetActive(false);
  // The extra frame makes up for the fraction that int() cuts off, as no frame has been run since
  // the view was hidden.
  Frames(int(director.defaultBlend / 0.02f) + 1, 0.02f);
  EXPECT_NEAR(glm::length(CameraAt() - eyes.Place().Position()), 0.f, 1e-4f);
  EXPECT_FLOAT_EQ(camera.CurrentFieldOfView(), camera.fieldOfView);
}

TEST_F(CameraTest, TheHighestPriorityThenTheLastShownViewWins) {
  FixedView& a = View("a", {1.f, 0.f, 0.f}, {}, 10);
  FixedView& b = View("b", {2.f, 0.f, 0.f}, {}, 10);
  FixedView& high = View("high", {3.f, 0.f, 0.f}, {}, 20);
  // No blend, so a single frame is enough to compare positions.
  a.blendTime = b.blendTime = high.blendTime = 0.f;
  a.Object().SetActive(true);
  b.Object().SetActive(true);
  // a and b have equal priority, so the later one to be shown wins, and that is known without
  // running a frame.
  EXPECT_EQ(FixedView::Showing(), &b);
  high.Object().SetActive(true);
  a.Object().SetActive(false);
  // Showing a again makes it the latest of the two tens. It cannot beat high's 20, but it comes
  // before b once high is hidden.
  a.Object().SetActive(true);
  EXPECT_EQ(FixedView::Showing(), &high) << "priority first";
  Frames(1, 0.02f);
  EXPECT_EQ(CameraAt(), high.Place().Position()) << "a zero blend cuts straight there";
  high.Object().SetActive(false);
  EXPECT_EQ(FixedView::Showing(), &a) << "then the one shown last";
}
