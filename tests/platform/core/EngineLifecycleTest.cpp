/*
 * Pins down when the engine calls into components and systems, by running frames by hand and
 * comparing the order of calls with an expected journal. Recorder components and small local
 * components or systems append names such as "a.Start" to the shared journal j, which is often
 * cleared between phases so that an expectation covers one phase alone. Objects made outside
 * BeginBuild and EndBuild come alive at once, while Start waits for a frame and destruction for
 * the end of one. The other tests cover placements, scene loading, templates and which base hooks
 * a component can reach.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/Ref.h"

using Journal = std::vector<std::string>;

namespace {
// The first Manager to be created claims Instance, and a later one fails the claim and destroys
// its own object. Instance is static and so outlives any one test, which is why OnDestroyed has to
// give it back.
struct Manager : Component {
  static inline Manager* Instance = nullptr;
  void OnCreated() override {
    if (!ClaimInstance(Instance, this)) Object().Destroy();
  }
  void OnDestroyed() override { ReleaseInstance(Instance, this); }
};
}  // namespace

TEST_F(EngineTest, BuildingCreatesThenEnablesInCreationOrderAndStartsOnTheFirstFrame) {
  engine.BeginBuild();
  SceneObject& parent = engine.Create("parent");
  parent.Add<Recorder>(j, "a");
  parent.Add<Recorder>(j, "b");
  SceneObject& child = engine.Create("child", &parent);
  child.Add<Recorder>(j, "c");
  EXPECT_TRUE(j.empty()) << "nothing is called while the tree is being built";
  engine.EndBuild();
  // Created and Enabled come as a pair for each component before the next component gets either. A
  // component's OnCreated therefore cannot count on later ones having been created.
  EXPECT_EQ(j, (Journal{"a.Created", "a.Enabled", "b.Created", "b.Enabled", "c.Created", "c.Enabled"}));

  j.clear();
  engine.Frame(0.02f);  // exactly one physics step
  // Each phase passes over all the components before the next phase begins, so by the time
  // a.Physics runs, c has already started.
  EXPECT_EQ(j, (Journal{"a.Start", "b.Start", "c.Start", "a.Physics", "b.Physics", "c.Physics", "a.Frame",
                        "b.Frame", "c.Frame", "a.Late", "b.Late", "c.Late"}));
}

TEST_F(EngineTest, PhysicsStepsFollowScaledTimeAtFiftyHertz) {
  engine.Create("o").Add<Recorder>(j, "o");
  auto count = [&] { return std::count(j.begin(), j.end(), "o.Physics"); };
  engine.Frame(0.05f);  // 2 steps, 0.01 carried over
  EXPECT_EQ(count(), 2);
  engine.Frame(0.01f);  // carried 0.01 + 0.01 = one more
  EXPECT_EQ(count(), 3);
  Time::timeScale = 0.f;
  engine.Frame(1.f);
  EXPECT_EQ(count(), 3) << "no physics while paused";
  // Real time ignores the scale: 0.05 + 0.01 + 1 = 1.06. Scaled time gains nothing from the paused
  // second and stays at 0.05 + 0.01 = 0.06.
  EXPECT_FLOAT_EQ(Time::realTime, 1.06f);
  EXPECT_FLOAT_EQ(Time::time, 0.06f);
}

TEST_F(EngineTest, ComponentCreatedDuringAFrameStartsAndTicksFromTheNextFrame) {
  struct Spawner : Component {
    Journal* j;
    bool done = false;
    void OnFrame() override {
      // Without this guard a new "late" object would appear in every frame, and the second frame's
      // journal would mix its Created and Enabled with the calls being checked.
      if (done) return;
      done = true;
      Object().GetEngine().Create("late").Add<Recorder>(*j, "late");
    }
  };
  engine.Create("s").Add<Spawner>().j = &j;
  Frames(1);
  // Creation and enabling happen inside the running frame, but there is no Start, Frame or Late
  // yet, although the late walk came after the spawn.
  EXPECT_EQ(j, (Journal{"late.Created", "late.Enabled"}));
  j.clear();
  Frames(1);
  // Start has to be the very first entry, ahead of any physics step or frame call of the same
  // component.
  EXPECT_EQ(j.front(), "late.Start");
  EXPECT_NE(std::find(j.begin(), j.end(), "late.Frame"), j.end());
}

// Components tick in the order they were added, also after being hidden and shown again; one
// shown during the frame walk ticks in that frame only if its turn is still to come.
TEST_F(EngineTest, ShownAgainDuringTheFrameATickerKeepsItsPlaceInTheOrder) {
  struct Shows : Component {
    std::vector<SceneObject*> targets;
    Journal* j = nullptr;
    void OnFrame() override {
      j->push_back("show.Frame");
      for (SceneObject* o : targets) o->SetActive(true);
    }
  };
  SceneObject& early = engine.Create("early");
  early.Add<Recorder>(j, "early");
  SceneObject& middle = engine.Create("middle");
  // Sits between "early" and "late" in creation order, so when it shows both, the turn of one has
  // passed and the other's is still to come.
  Shows& shows = middle.Add<Shows>();
  shows.j = &j;
  SceneObject& late = engine.Create("late");
  late.Add<Recorder>(j, "late");
  Frames(1);
  early.SetActive(false);
  late.SetActive(false);
  Frames(1);
  // Set only now, so that the frames before this one show nothing and the two recorders stay
  // hidden until the frame under test.
  shows.targets = {&early, &late};
  j.clear();
  engine.Frame(0.004f);  // no physics step in these two
  // "early" is enabled too late for its Frame call, while "late" still gets one. Both get Late,
  // because that walk begins after the frame walk has ended.
  EXPECT_EQ(j, (Journal{"show.Frame", "early.Enabled", "late.Enabled", "late.Frame", "early.Late", "late.Late"}));
  j.clear();
  engine.Frame(0.004f);
  // "early" is back in front of "show" and was not moved to the end of the list. Showing objects
  // that are already active adds no further Enabled entries.
  EXPECT_EQ(j, (Journal{"early.Frame", "show.Frame", "late.Frame", "early.Late", "late.Late"}));
}

// The comparison is exact, with no tolerance, so WorldValues has to give the very same floats as
// the single reads. Turned parents with uneven scales, up to three levels deep, make a different
// order of calculation likely to show up.
TEST_F(EngineTest, WorldValuesAtOnceEqualEachReadAlone) {
  SceneObject& a = engine.Create("a");
  a.Place().SetLocalPosition({10, -2, 3});
  a.Place().SetLocalEuler({10, 90, 0});
  a.Place().SetLocalScale({2.f, 0.5f, 1.5f});
  SceneObject& b = engine.Create("b", &a);
  b.Place().SetLocalPosition({1, 2, 3});
  b.Place().SetLocalEuler({0, 45, 30});
  b.Place().SetLocalScale({0.3f, 3.f, 1.f});
  SceneObject& c = engine.Create("c", &b);
  c.Place().SetLocalPosition({-0.7f, 0.1f, 5});
  c.Place().SetLocalEuler({33, 0, 12});
  for (const SceneObject* o : {&a, &b, &c}) {
    const Placement::World w = o->Place().WorldValues();
    EXPECT_EQ(w.position, o->Place().Position()) << o->Name();
    EXPECT_EQ(w.rotation, o->Place().Rotation()) << o->Name();
    EXPECT_EQ(w.scale, o->Place().LossyScale()) << o->Name();
  }
}

TEST_F(EngineTest, HidingDisablesTheSubtreeAndShowingEnablesItWithoutASecondStart) {
  SceneObject& root = engine.Create("root");
  SceneObject& kid = engine.Create("kid", &root);
  kid.Add<Recorder>(j, "kid");
  Frames(1);
  j.clear();

  root.SetActive(false);
  EXPECT_FALSE(kid.IsActive());
  // ActiveSelf is the object's own flag, which hiding a parent leaves alone, while IsActive also
  // depends on the parents.
  EXPECT_TRUE(kid.ActiveSelf());
  EXPECT_EQ(j, (Journal{"kid.Disabled"}));
  Frames(1);
  EXPECT_EQ(j, (Journal{"kid.Disabled"})) << "hidden components do not tick";

  j.clear();
  root.SetActive(true);
  // The frame is needed for the check on Start below: a pending Start is only called in a frame,
  // so without one the count would be zero in any case.
  Frames(1);
  EXPECT_EQ(j[0], "kid.Enabled");
  EXPECT_EQ(std::count(j.begin(), j.end(), "kid.Start"), 0);
}

TEST_F(EngineTest, ObjectCreatedHiddenIsCreatedWhenFirstShown) {
  engine.BeginBuild();
  SceneObject& o = engine.Create("o");
  o.Add<Recorder>(j, "o");
  o.SetActive(false);
  engine.EndBuild();
  // EndBuild skips a hidden object altogether, so OnCreated cannot be relied on to have run for an
  // object that has never been shown.
  EXPECT_TRUE(j.empty());
  o.SetActive(true);
  EXPECT_EQ(j, (Journal{"o.Created", "o.Enabled"}));
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndWeakReferencesThenReadNull) {
  SceneObject& o = engine.Create("doomed");
  SceneObject& child = engine.Create("child", &o);
  Recorder& r = child.Add<Recorder>(j, "r");
  Ref<SceneObject> ref(o);
  Ref<Recorder> compRef(r);
  // Taken from the child, to show that destroying the parent also clears references to a component
  // and a placement further down the tree.
  Ref<Placement> placeRef(child.Place());
  Frames(1);
  j.clear();

  o.Destroy();
  EXPECT_TRUE(ref) << "still there until the frame ends";
  Frames(1);
  // The object was destroyed before this frame began, so the frame gives it no Frame or Late call,
  // only the two closing ones.
  EXPECT_EQ(j, (Journal{"r.Disabled", "r.Destroyed"})) << "a destroyed object is not ticked again";
  EXPECT_FALSE(ref);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(placeRef);
  EXPECT_EQ(engine.FindObject("doomed"), nullptr);
  j.clear();
  Frames(2);
  EXPECT_TRUE(j.empty());
}

TEST_F(EngineTest, SingletonClearsItselfOnlyWhenItIsStillTheInstance) {
  SceneObject& first = engine.Create("first");
  Manager& m1 = first.Add<Manager>();
  SceneObject& second = engine.Create("second");
  // OnCreated runs inside this Add, so the claim has already failed when it returns, and "second"
  // only waits for the end of the frame to go.
  second.Add<Manager>();
  EXPECT_EQ(Manager::Instance, &m1);
  Frames(1);
  EXPECT_EQ(engine.FindObject("second"), nullptr) << "the copy destroyed itself";
  // By now the copy's OnDestroyed has called ReleaseInstance as well, and that must not clear an
  // Instance held by another object.
  EXPECT_EQ(Manager::Instance, &m1);
  first.Destroy();
  Frames(1);
  EXPECT_EQ(Manager::Instance, nullptr);
}

TEST_F(EngineTest, ReparentingKeepsTheWorldPlacementAndFollowsTheNewParentsVisibility) {
  SceneObject& a = engine.Create("a");
  a.Place().SetLocalPosition({10, 0, 0});
  a.Place().SetLocalEuler({0, 90, 0});
  a.Place().SetLocalScale(Vec3(2.f));
  SceneObject& b = engine.Create("b");
  b.Place().SetLocalPosition({1, 2, 3});
  b.Place().SetLocalEuler({0, 45, 0});

  // The local values are worked out anew to keep the world ones. Under a parent turned by 90
  // degrees and scaled by 2, b needs a local turn of 45 - 90 = -45 degrees and a local scale of 1
  // / 2 = 0.5.
  b.Place().SetParent(&a.Place());
  EXPECT_NEAR(Math::Distance(b.Place().Position(), {1, 2, 3}), 0.f, 1e-5f);
  EXPECT_NEAR(b.Place().Euler().y, 45.f, 1e-3f);
  EXPECT_NEAR(b.Place().LossyScale().x, 1.f, 1e-6f);

  a.SetActive(false);
  EXPECT_FALSE(b.IsActive());
  b.Place().SetParent(nullptr);
  // b was hidden only through its parent, so leaving that parent shows it again without a
  // SetActive call.
  EXPECT_TRUE(b.IsActive());

  EXPECT_FALSE(a.Place().IsChildOf(b.Place()));
  b.Place().SetParent(&a.Place());
  a.Place().SetParent(&b.Place());  // a cycle: refused
  EXPECT_EQ(a.Place().Parent(), nullptr);
}

TEST_F(EngineTest, LoadingASceneReplacesItsObjectsButKeepsThoseKeptAcrossScenes) {
  Engine::RegisterScene(100, "first", [&](Scene& s) {
    s.Create("shelf").Add<Recorder>(j, "shelf");
    SceneObject& keeper = s.Create("keeper");
    keeper.Add<Recorder>(j, "keeper");
    keeper.KeepAcrossScenes();
  });
  Engine::RegisterScene(101, "second", [&](Scene& s) { s.Create("counter").Add<Recorder>(j, "counter"); });

  engine.LoadScene(100);
  Frames(1);
  j.clear();
  engine.LoadScene(101);
  // Outside a frame the load is done before LoadScene returns. The old scene is taken down
  // completely before the new one is created, and the keeper gets no call at all.
  EXPECT_EQ(j, (Journal{"shelf.Disabled", "shelf.Destroyed", "counter.Created", "counter.Enabled"}));
  EXPECT_EQ(engine.CurrentSceneIndex(), 101);
  EXPECT_NE(engine.FindObject("keeper"), nullptr);
  EXPECT_EQ(engine.FindObject("shelf"), nullptr);
}

TEST_F(EngineTest, LoadRequestedDuringAFrameHappensAtItsEnd) {
  Engine::RegisterScene(102, "target", [](Scene& s) { s.Create("target-object"); });
  struct Loader : Component {
    void OnFrame() override {
      GetEngine().LoadScene(102);
      // Checked inside the hook, straight after the request, to show that the load has only been
      // noted and the running frame still sees the old objects.
      EXPECT_EQ(GetEngine().FindObject("target-object"), nullptr);
    }
  };
  engine.Create("loader").Add<Loader>();
  Frames(1);
  EXPECT_EQ(engine.CurrentSceneIndex(), 102);
  EXPECT_NE(engine.FindObject("target-object"), nullptr);
}

TEST_F(EngineTest, BackgroundLoadReportsProgressAndWaitsForActivation) {
  Engine::RegisterScene(103, "store", [&](Scene& s) { s.Create("till").Add<Recorder>(j, "till"); });
  auto load = engine.LoadSceneInBackground(103);
  // Holds the finished load back: progress may climb to 0.9 but not beyond, and the new scene
  // stays out of reach until this is set to true.
  load->allowActivation = false;
  float last = -1.f;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    EXPECT_GE(load->progress, last);
    EXPECT_LE(load->progress, 0.9f);
    last = load->progress;
  }
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  EXPECT_TRUE(j.empty()) << "the staged scene is not alive yet";
  EXPECT_EQ(engine.FindObject("till"), nullptr);

  load->allowActivation = true;
  Frames(1);
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 1.f);
  EXPECT_EQ(engine.CurrentSceneIndex(), 103);
  EXPECT_EQ(j, (Journal{"till.Created", "till.Enabled"}));
}

TEST_F(EngineTest, TemplatesCloneFreshTreesWithThePlacementSetBeforeCreation) {
  struct Probe : Component {
    Vec3 seen{0.f};
    // Records the position as OnCreated sees it. Were the placement applied after creation, this
    // would read the origin and not {1, 2, 3}.
    void OnCreated() override { seen = Place().Position(); }
  };
  Templates::Register("test/probe", [](Scene& s) -> SceneObject& {
    SceneObject& root = s.Create("probe");
    root.Add<Probe>();
    s.Create("lid", &root);
    return root;
  });
  SceneObject* a = engine.Clone("test/probe", nullptr, Vec3{1, 2, 3});
  SceneObject* b = engine.Clone("test/probe");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Get<Probe>()->seen, Vec3(1, 2, 3));
  EXPECT_EQ(a->Place().ChildCount(), 1);
  // Has to exist before the failing Clone, so that it is listening when the error is logged.
  LogCapture log;
  EXPECT_EQ(engine.Clone("test/unknown"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "test/unknown"));
}

TEST_F(EngineTest, SystemsRunAroundTheComponentsInFrameOrder) {
  struct JournalSystem : EngineSystem {
    Journal* j;
    explicit JournalSystem(Journal* j) : j(j) {}
    SystemSlot Slot() const override { return SystemSlot::Physics; }
    void PollInput() override { j->push_back("sys.Input"); }
    void PhysicsStep(float) override { j->push_back("sys.Physics"); }
    void LateFrame() override { j->push_back("sys.Late"); }
    void AfterLateFrame() override { j->push_back("sys.AfterLate"); }
    void Draw() override { j->push_back("sys.Draw"); }
  };
  engine.AddSystem(std::make_unique<JournalSystem>(&j));
  engine.Create("o").Add<Recorder>(j, "o");
  // Create has already written o.Created and o.Enabled, which are not part of the frame order
  // under test.
  j.clear();
  engine.Frame(0.02f);
  // One frame of 0.02 s gives exactly one physics step. In both the physics and the late phase the
  // system goes before the components, and AfterLateFrame closes the frame once they are done.
  EXPECT_EQ(j, (Journal{"sys.Input", "o.Start", "sys.Physics", "o.Physics", "o.Frame", "sys.Late", "o.Late",
                        "sys.AfterLate"}))
      << "headless: no drawing";
}

TEST_F(EngineTest, SystemsRunBySlotThenInTheOrderTheyWereAdded) {
  struct SlotSystem : EngineSystem {
    Journal* j;
    SystemSlot slot;
    std::string name;
    SlotSystem(Journal* j, SystemSlot slot, std::string name) : j(j), slot(slot), name(std::move(name)) {}
    SystemSlot Slot() const override { return slot; }
    void PollInput() override { j->push_back(name); }
  };
  // Added in a mixed order on purpose, so that the order of adding cannot pass for the order of
  // slots. "menu" and "pointer" share the Ui slot and must keep the order they have here.
  const std::pair<SystemSlot, std::string> added[] = {
      {SystemSlot::Debug, "debug"},   {SystemSlot::Camera, "camera"}, {SystemSlot::Ui, "menu"},
      {SystemSlot::Physics, "physics"}, {SystemSlot::Draw, "draw"},   {SystemSlot::Input, "input"},
      {SystemSlot::Ui, "pointer"},    {SystemSlot::Audio, "audio"},   {SystemSlot::Navigation, "navigation"},
  };
  for (const auto& [slot, name] : added) engine.AddSystem(std::make_unique<SlotSystem>(&j, slot, name));
  engine.Frame(0.02f);
  EXPECT_EQ(j, (Journal{"input", "menu", "pointer", "physics", "navigation", "audio", "camera", "draw", "debug"}));
}

// The base per-frame hooks take a component off its tick list, so an override calling one
// would silently stop ticking: they are out of a component's reach, and this does not build
// if they come back into it.
struct CallsTheBaseHooks : Component {
  // T has to be a template parameter: only then does a call that is out of reach make the requires
  // expression false, where otherwise it would stop the build. Being a member, the probe is
  // checked with the access rights of a class derived from Component.
  template <class T> static constexpr bool CanCallFrame() { return requires(T& t) { t.Component::OnFrame(); }; }
  template <class T> static constexpr bool CanCallPhysics() { return requires(T& t) { t.Component::OnPhysicsStep(); }; }
  template <class T> static constexpr bool CanCallLate() { return requires(T& t) { t.Component::OnLateFrame(); }; }
  template <class T> static constexpr bool CanCallStart() { return requires(T& t) { t.Component::OnStart(); }; }
};
static_assert(!CallsTheBaseHooks::CanCallFrame<CallsTheBaseHooks>());
static_assert(!CallsTheBaseHooks::CanCallPhysics<CallsTheBaseHooks>());
static_assert(!CallsTheBaseHooks::CanCallLate<CallsTheBaseHooks>());
// The counter-check: if the probe answered false for everything, the three asserts above would
// pass without proving anything.
static_assert(CallsTheBaseHooks::CanCallStart<CallsTheBaseHooks>(), "the probe sees what a component may call");
