#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/Tween.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
using Mode = AnimatorCondition::Mode;

// A person's controller: idling, walking while "Walk", running while "Pace" > 2, a pick
// (trigger "Pick", from any state, back to idle at its end) and a pay clip played at "Speed".
std::shared_ptr<AnimatorDefinition> Person(std::vector<std::string>& journal) {
  auto note = [&journal](std::string what) {
    return [&journal, what](SceneObject&) { journal.push_back(what + "@" + std::to_string(Time::time)); };
  };
  auto clip = [](std::string name, float length, bool loop) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->loop = loop;
    return c;
  };
  auto pick = clip("pick", 1.f, false);
  pick->events = {{1.f, "AnimationComplete", note("AnimationComplete")}, {0.4f, "GrabProduct", note("GrabProduct")}};
  auto pay = clip("pay", 1.f, false);
  pay->tracks.push_back({"Arm", {}, {{0.f, {0, 0, 0}}, {1.f, {-90, 0, 0}}}, {}, {}});
  // holding the card out, the person waits for the cashier: the clip stops where it is
  pay->events = {{0.5f, "CardReady",
                  [&journal](SceneObject& o) {
                    journal.push_back("CardReady");
                    o.Get<AnimationController>()->SetFloat("Speed", 0.f);
                  }},
                 {0.9f, "PutAway", note("PutAway")}};

  auto d = std::make_shared<AnimatorDefinition>();
  d->parameters = {{"Walk", AnimatorParameterType::Bool},
                   {"Pace", AnimatorParameterType::Float},
                   {"Pick", AnimatorParameterType::Trigger},
                   {"Pay", AnimatorParameterType::Trigger},
                   {"Speed", AnimatorParameterType::Float, 1.f}};
  d->states = {{.name = "Idle", .clip = clip("idle", 2.f, true)},
               {.name = "Walk", .clip = clip("walk", 1.f, true)},
               {.name = "Run", .clip = clip("run", 0.6f, true)},
               {.name = "Pick", .clip = pick},
               {.name = "Pay", .clip = pay, .speedParameter = "Speed"}};
  d->transitions = {
      {.from = "Idle", .to = "Walk", .conditions = {{"Walk", Mode::If}}},
      {.from = "Walk", .to = "Idle", .conditions = {{"Walk", Mode::IfNot}}},
      {.from = "Walk", .to = "Run", .conditions = {{"Pace", Mode::Greater, 2.f}}},
      {.from = "Run", .to = "Walk", .conditions = {{"Pace", Mode::Less, 2.f}}},
      {.from = "", .to = "Pick", .conditions = {{"Pick", Mode::If}}},
      {.from = "", .to = "Pay", .conditions = {{"Pay", Mode::If}}},
      {.from = "Pick", .to = "Idle", .exitTime = 1.f},
      {.from = "Pay", .to = "Idle", .exitTime = 1.f},
  };
  return d;
}

float ArmAngle(SceneObject& person) {
  const float x = person.Place().Find("Arm")->LocalEuler().x;
  return x > 180.f ? x - 360.f : x;
}
}  // namespace

class AnimationControllerTest : public EngineTest {
 protected:
  void SetUp() override {
    person = &engine.Create("person");
    engine.Create("Arm", person);
    animator = &person->Add<AnimationController>();
    animator->definition = Person(j);
    Frames(1);
  }
  SceneObject* person = nullptr;
  AnimationController* animator = nullptr;
};

TEST_F(AnimationControllerTest, StatesFollowTriggersBoolsAndFloats) {
  struct Step {
    const char* what;
    std::function<void(AnimationController&)> set;
    const char* state;  // a frame later
  };
  const Step steps[] = {
      {"nothing set", [](AnimationController&) {}, "Idle"},
      {"walk", [](AnimationController& a) { a.SetBool("Walk", true); }, "Walk"},
      {"pace 3", [](AnimationController& a) { a.SetFloat("Pace", 3.f); }, "Run"},
      {"pace 1", [](AnimationController& a) { a.SetFloat("Pace", 1.f); }, "Walk"},
      {"stop walking", [](AnimationController& a) { a.SetBool("Walk", false); }, "Idle"},
      {"pick, twice", [](AnimationController& a) { a.SetTrigger("Pick"); a.SetTrigger("Pick"); }, "Pick"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.set(*animator);
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), s.state);
  }
  Frames(60);  // the pick clip ends, back to idle; the trigger was used up once
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_EQ(std::count_if(j.begin(), j.end(), [](const std::string& e) { return e.starts_with("GrabProduct"); }), 1);
  LogCapture log;
  animator->SetBool("Swim", true);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'person' has no animation parameter 'Swim'"));
}

TEST_F(AnimationControllerTest, ClipEventsFireInOrderAtTheirTimesAtEveryFrameRate) {
  for (float dt : {0.01f, 0.02f, 1.f / 30.f, 0.1f}) {
    SCOPED_TRACE(dt);
    j.clear();
    const float start = Time::time;
    animator->SetTrigger("Pick");
    Frames(int(1.5f / dt) + 2, dt);
    ASSERT_EQ(j.size(), 2u);
    const struct {
      const char* name;
      float at;
    } expected[] = {{"GrabProduct", 0.4f}, {"AnimationComplete", 1.f}};
    for (size_t i = 0; i < 2; ++i) {
      const std::string& e = j[i];
      EXPECT_TRUE(e.starts_with(expected[i].name)) << e;
      // the clip starts in the first frame after the trigger and an event fires in the frame
      // whose end first reaches it
      const float firedAfter = std::stof(e.substr(e.find('@') + 1)) - start;
      EXPECT_GE(firedAfter, expected[i].at - 1e-4f);
      EXPECT_LT(firedAfter, expected[i].at + dt + 1e-4f);
    }
    Frames(int(0.5f / dt), dt);
  }
}

// The pay clip's card event sets "Speed" to 0, which holds the pose and fires nothing more until
// the card is taken and "Speed" is 1 again.
TEST_F(AnimationControllerTest, ASpeedParameterOfZeroHoldsThePoseAndFiresNoEvents) {
  animator->SetTrigger("Pay");
  Frames(1);
  ASSERT_EQ(animator->CurrentState(), "Pay");
  Frames(30);  // 0.6 s: past the card moment
  ASSERT_EQ(j, (std::vector<std::string>{"CardReady"}));
  const float held = ArmAngle(*person);
  EXPECT_NEAR(held, -45.f, 2.f) << "half way through the clip";
  Frames(100);
  EXPECT_EQ(ArmAngle(*person), held) << "held";
  EXPECT_EQ(j.size(), 1u) << "PutAway waits";
  EXPECT_EQ(animator->CurrentState(), "Pay");

  animator->SetFloat("Speed", 1.f);
  Frames(30);
  EXPECT_EQ(j.size(), 2u);
  EXPECT_TRUE(j.back().starts_with("PutAway"));
  Frames(10);
  EXPECT_EQ(animator->CurrentState(), "Idle");
}

// A pose is put on only when something looks at a part (a world value under it, the renderer
// drawing it, code setting it), and then it is the pose the frames would have left had each one
// posed the body: twins play the same story, one looked at every frame, one only at the end.
TEST_F(EngineTest, APoseLookedAtLateIsThePoseOfEveryFrame) {
  auto swing = [](const char* part, float length, float from, float to) {
    ClipTrack t{.target = part};
    t.rotation = {{0.f, {from, 0.f, 0.f}}, {length * 0.5f, {to, 0.f, 0.f}}, {length, {from, 0.f, 0.f}}};
    t.ease = EasingCurve::EaseInOut();
    return t;
  };
  auto clip = [](const char* name, float length, bool loop, std::vector<ClipTrack> tracks) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->loop = loop;
    c->tracks = std::move(tracks);
    return c;
  };
  auto walk = clip("walk", 0.9f, true, {swing("ArmL", 0.9f, -20.f, 20.f), swing("ArmR", 0.9f, 20.f, -20.f)});
  // the pick moves only the right arm: the left keeps what the walk (or code) left on it
  auto pick = clip("pick", 1.1f, false, {swing("ArmR", 1.1f, 0.f, -80.f)});
  auto d = std::make_shared<AnimatorDefinition>();
  d->parameters = {{"Pick", AnimatorParameterType::Trigger}};
  d->states = {{.name = "Walk", .clip = walk}, {.name = "Pick", .clip = pick}};
  d->transitions = {{.to = "Pick", .conditions = {{"Pick", Mode::If}}}, {.from = "Pick", .to = "Walk", .exitTime = 1.f}};

  struct Twin {
    SceneObject* root;
    Placement *armL, *armR, *hand;
  };
  auto make = [&](const char* name) {
    SceneObject& root = engine.Create(name);
    SceneObject& l = engine.Create("ArmL", &root);
    SceneObject& r = engine.Create("ArmR", &root);
    SceneObject& hand = engine.Create("Hand", &r);
    hand.Place().SetLocalPosition({0.f, -0.6f, 0.05f});
    root.Add<AnimationController>().definition = d;
    return Twin{&root, &l.Place(), &r.Place(), &hand.Place()};
  };
  const struct {
    const char* story;
    bool bringsOnTheWay;  // a change of clip, or code setting a part, brings the pose in first
    std::function<void(Twin&, int frame)> act;  // before each frame
  } stories[] = {
      {"walking", false, [](Twin&, int) {}},
      {"walking, then a pick", true, [](Twin& t, int f) { if (f == 20) t.root->Get<AnimationController>()->SetTrigger("Pick"); }},
      {"code lowers the left arm, then picks", true,
       [](Twin& t, int f) {
         if (f != 20) return;
         t.armL->SetLocalEuler(Vec3(0.f));
         t.root->Get<AnimationController>()->SetTrigger("Pick");
       }},
      {"a tween raises the left arm during the pick", true,
       [](Twin& t, int f) {
         if (f == 20) t.root->Get<AnimationController>()->SetTrigger("Pick");
         if (f == 30) Tweens::LocalRotate(*t.armL, {-10.f, 0.f, 6.f}, 0.2f);
       }},
  };
  for (const auto& s : stories)
    for (int frames : {7, 23, 41, 90}) {
      SCOPED_TRACE(std::string(s.story) + ", " + std::to_string(frames) + " frames");
      Twin watched = make("watched"), late = make("late");
      for (int f = 0; f < frames; ++f) {
        s.act(watched, f);
        s.act(late, f);
        Frames(1);
        watched.hand->Position();
      }
      if (!s.bringsOnTheWay) EXPECT_EQ(late.armR->localRotation, Math::Identity) << "nobody has looked";
      const Vec3 seen = late.hand->Position();  // under a posed part: the pose goes on
      EXPECT_EQ(seen, watched.hand->Position());
      EXPECT_EQ(late.armL->localRotation, watched.armL->localRotation);
      EXPECT_EQ(late.armR->localRotation, watched.armR->localRotation);
      watched.root->Destroy();
      late.root->Destroy();
      Frames(1);
    }
}

// Nothing but the physics looks at what a swinging hand holds, and the physics still follows it:
// a ray finds the held box where the pose of the frame before put it (the physics steps before
// the animation moves on), and no longer where it first stood.
TEST_F(EngineTest, ThePhysicsFollowsWhatAPosedHandHolds) {
  ClipTrack swing{.target = "Arm"};
  swing.rotation = {{0.f, {-70.f, 0.f, 0.f}}, {0.5f, {70.f, 0.f, 0.f}}, {1.f, {-70.f, 0.f, 0.f}}};
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "swing";
  clip->loop = true;
  clip->tracks = {swing};
  auto d = std::make_shared<AnimatorDefinition>();
  d->states = {{.name = "Swing", .clip = clip}};
  auto person = [&](bool holding) {
    SceneObject& root = engine.Create(holding ? "holder" : "shadow");
    SceneObject& arm = engine.Create("Arm", &root);
    arm.Place().SetLocalPosition({0.f, 1.5f, 0.f});
    SceneObject& hand = engine.Create("Hand", &arm);
    hand.Place().SetLocalPosition({0.f, -0.6f, 0.f});
    if (holding) hand.Add<BoxCollider>().SetSize(Vec3(0.05f));
    root.Add<AnimationController>().definition = d;
    return &hand.Place();
  };
  Placement* held = person(true);
  Placement* shadow = person(false);  // the same swing, looked at every frame
  std::vector<Vec3> seen;
  for (int f = 0; f < 37; ++f) {
    Frames(1);
    seen.push_back(shadow->Position());
  }
  auto along = [&](const Vec3& at) {  // what a ray across the swing's plane meets there
    const auto hit = PhysicsWorld::Of(engine).Raycast(at - Vec3(1.f, 0.f, 0.f), {1.f, 0.f, 0.f}, 2.f, kAllLayers, TriggerQuery::Collide);
    return hit ? hit->object->Name() : "nothing";
  };
  EXPECT_EQ(along(seen[seen.size() - 2]), "Hand");
  EXPECT_EQ(along(seen.front()), "nothing");
  EXPECT_EQ(held->Position(), seen.back());
}
