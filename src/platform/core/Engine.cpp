/*
 * Runs the world: scenes own objects, objects carry components, and Frame drives systems, hooks,
 * sequences and tweens in a fixed order. Objects made in a build wait in a queue until the
 * outermost EndBuild awakens them; from then on refresh decides when a component is live and puts
 * it on the tick lists. Destruction is split as well: queueDestroy marks and queues, and
 * FreeDestroyed later runs the hooks and frees the memory. The queues and tick lists hold plain
 * pointers, so they must drop an object before its scene frees it.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"

namespace {
struct SceneEntry {
  std::string name;
  Engine::SceneBuilder builder;
};
// The map is built on first use, so scenes can be registered before any engine exists, and it
// outlives each engine.
std::map<int, SceneEntry>& SceneRegistry() {
  static std::map<int, SceneEntry> registry;
  return registry;
}

// Calls f on the object and its descendants, parents first. Children lists are copied level by
// level, so a callback that re-parents or creates objects does not break the walk.
template <class F>
void PreOrder(SceneObject& o, F&& f) {
  f(o);
  const std::vector<Placement*> children = o.Place().Children();
  for (Placement* c : children) PreOrder(c->Object(), f);
}
template <class F>
void PostOrder(SceneObject& o, F&& f) {
  const std::vector<Placement*> children = o.Place().Children();
  for (Placement* c : children) PostOrder(c->Object(), f);
  f(o);
}
}  // namespace

Engine::Engine(EngineConfig config) : m_config(config), m_tweens(std::make_unique<TweenSet>()) {
  assert(!s_current && "one engine at a time");
  s_current = this;
  // A new engine may sit at the address of an earlier one; the new generation keeps GetSystem from
  // answering with a system cached for that one.
  ++s_systemsGeneration;
  Time::Reset();
  m_kept = std::make_unique<Scene>(*this, -1, "kept");
  m_current = std::make_unique<Scene>(*this, -1, "empty");
}

Engine::~Engine() {
  // Objects go first, while the sequences and systems still exist for their OnDisabled and
  // OnDestroyed hooks to use.
  unloadCurrent();
  discardStaging();
  for (auto& o : m_kept->m_objects)
    if (!o->Parent()) queueDestroy(*o);
  FreeDestroyed();
  m_sequences.StopAll();
  ++s_systemsGeneration;  // no lookup answers with a system being freed
  m_systems.clear();
  ++s_systemsGeneration;
  m_kept.reset();
  m_current.reset();
  s_current = nullptr;
}

// ---- scenes ------------------------------------------------------------------------------------
void Engine::RegisterScene(int index, std::string name, SceneBuilder builder) {
  SceneRegistry()[index] = {std::move(name), std::move(builder)};
}

bool Engine::HasScene(int index) { return SceneRegistry().count(index) > 0; }

void Engine::LoadScene(int index) {
  if (!HasScene(index)) {
    Log::Error("No scene is registered with index " + std::to_string(index));
    return;
  }
  // Loading here would free objects that the frame is still walking. Only the last index asked for
  // in a frame is kept.
  if (m_inFrame) {
    m_pendingLoad = index;
    return;
  }
  unloadCurrent();
  auto scene = std::make_unique<Scene>(*this, index, SceneRegistry()[index].name);
  m_current = std::move(scene);
  // Holds back OnCreated until the builder has finished, so the hooks find the whole scene in
  // place.
  BeginBuild();
  SceneRegistry()[index].builder(*m_current);
  EndBuild();
  for (auto& s : m_systems) s->SceneLoaded(*m_current);
}

std::shared_ptr<SceneLoad> Engine::LoadSceneInBackground(int index) {
  auto load = std::make_shared<SceneLoad>();
  load->sceneIndex = index;
  if (!HasScene(index)) {
    Log::Error("No scene is registered with index " + std::to_string(index));
    return load;  // never completes
  }
  // The engine lets go of the older SceneLoad here, so that one never reaches isDone.
  if (m_background) Log::Warning("A background scene load replaces the one still in progress");
  discardStaging();
  m_background = load;
  m_backgroundStep = 0;
  return load;
}

// Takes one step at the end of each Frame. A load asked for during frame 1 shows 0.1 after it, is
// built at the end of frame 2 and is revealed at the end of frame 3 at the earliest.
void Engine::stepBackgroundLoad() {
  if (!m_background) return;
  SceneLoad& load = *m_background;
  switch (m_backgroundStep) {
    case 0:  // first frame: the loading screen gets to show 0
      load.progress = 0.1f;
      m_backgroundStep = 1;
      return;
    case 1: {  // second frame: build the scene, hidden from the frame loop
      m_staging = std::make_unique<Scene>(*this, load.sceneIndex, SceneRegistry()[load.sceneIndex].name);
      // While this is set, objects created without a parent go into the staging scene instead of
      // the current one.
      m_buildTarget = m_staging.get();
      BeginBuild();
      SceneRegistry()[load.sceneIndex].builder(*m_staging);
      EndBuild();  // with a build target set, the objects wait in m_stagedAwake
      m_buildTarget = nullptr;
      load.progress = 0.9f;
      m_backgroundStep = 2;
      return;
    }
    default:
      // The step number stays at 2, so the flag is tested again at the end of each frame and
      // progress rests at 0.9.
      if (!load.allowActivation) return;
      // The old scene's OnDestroyed hooks run before the staged objects' OnCreated, so a slot
      // given up with ReleaseInstance can be claimed by the new scene's manager.
      unloadCurrent();
      m_current = std::move(m_staging);
      {
        std::vector<SceneObject*> pending = std::move(m_stagedAwake);
        m_stagedAwake.clear();
        for (SceneObject* o : pending)
          if (o->IsActive() && !o->m_awakened && !o->m_destroying) awaken(*o);
      }
      for (auto& s : m_systems) s->SceneLoaded(*m_current);
      load.progress = 1.f;
      load.isDone = true;
      m_background.reset();
      return;
  }
}

void Engine::discardStaging() {
  if (!m_staging) return;
  for (auto& o : m_staging->m_objects)
    if (!o->Parent()) queueDestroy(*o);
  FreeDestroyed();
  m_staging.reset();
  m_stagedAwake.clear();
}

// Systems hear of the unloading while the objects are still whole. Only roots are queued, since
// queueDestroy marks their descendants; objects in the kept scene are not queued.
void Engine::unloadCurrent() {
  if (!m_current) return;
  for (auto& s : m_systems) s->SceneUnloading(*m_current);
  for (auto& o : m_current->m_objects)
    if (!o->Parent()) queueDestroy(*o);
  FreeDestroyed();
}

// ---- objects ----------------------------------------------------------------------------------
SceneObject& Engine::Create(std::string name, SceneObject* parent) {
  // A parent's scene wins over the build target, and the build target over the current scene.
  Scene& scene = parent ? *parent->OwnerScene() : (m_buildTarget ? *m_buildTarget : *m_current);
  return createIn(scene, std::move(name), parent);
}

SceneObject& Engine::createIn(Scene& scene, std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, scene, std::move(name));
  SceneObject& o = *object;
  // The scene's flat list owns each object, children included; the parent and child links below
  // are plain pointers.
  scene.m_objects.push_back(std::move(object));
  if (parent) {
    o.m_place.m_parent = &parent->m_place;
    parent->m_place.m_children.push_back(&o.m_place);
    o.m_activeInHierarchy = parent->IsActive();
  }
  // created on its own (outside a build) it is awakened by the first component added
  if (m_buildDepth > 0) m_awakeQueue.push_back(&o);
  else o.m_awakened = o.IsActive();
  return o;
}

SceneObject* Engine::Clone(const Template& t, SceneObject* parent, std::optional<Vec3> position,
                           std::optional<Quat> rotation) {
  if (!t.build) {
    Log::Error("Template '" + t.name + "' has no builder");
    return nullptr;
  }
  Scene& scene = parent ? *parent->OwnerScene() : (m_buildTarget ? *m_buildTarget : *m_current);
  // The build keeps the clone's hooks waiting until its parent and placement are set. Inside
  // another build they wait for that one's end too.
  BeginBuild();
  SceneObject& root = t.build(scene);
  if (parent) root.Place().SetParent(&parent->Place(), false);
  if (position) root.Place().SetPosition(*position);
  if (rotation) root.Place().SetRotation(*rotation);
  EndBuild();
  return &root;
}

SceneObject* Engine::Clone(std::string_view name, SceneObject* parent, std::optional<Vec3> position,
                           std::optional<Quat> rotation) {
  const Template* t = Templates::Find(name);
  if (!t) {
    Log::Error("No template is registered as '" + std::string(name) + "'");
    return nullptr;
  }
  return Clone(*t, parent, position, rotation);
}

SceneObject* Engine::FindObject(std::string_view name) const {
  if (SceneObject* o = m_current->Find(name)) return o;
  return m_kept->Find(name);
}

void Engine::BeginBuild() { ++m_buildDepth; }

void Engine::EndBuild() {
  assert(m_buildDepth > 0);
  // A Clone within a scene builder brings the depth from 2 to 1 and returns here; the EndBuild of
  // LoadScene brings it to 0 and awakens everything together.
  if (--m_buildDepth > 0) return;
  std::vector<SceneObject*> queue;
  // Emptied before any hook runs, so a Clone made from OnCreated fills and drains a queue of its
  // own without disturbing this walk.
  queue.swap(m_awakeQueue);
  if (m_buildTarget) {  // part of a background build: wait for activation
    m_stagedAwake.insert(m_stagedAwake.end(), queue.begin(), queue.end());
    return;
  }
  for (SceneObject* o : queue)
    if (o->IsActive() && !o->m_awakened && !o->m_destroying) awaken(*o);
}

// On an object not yet awakened the component only gets its serial; awaken creates it later.
void Engine::registerComponent(Component& c) {
  c.m_serial = ++m_lastSerial;
  SceneObject& o = c.Object();
  if (o.m_awakened && o.IsActive() && !o.m_destroying) {  // added to a live object: created at once
    c.m_created = true;
    c.OnCreated();
    refresh(c);
  }
}

void Engine::awaken(SceneObject& o) {
  o.m_awakened = true;
  for (size_t i = 0; i < o.m_components.size(); ++i) {  // by index: OnCreated may add components
    Component& c = *o.m_components[i];
    // An OnCreated hook that adds a component to this object has it created at once by
    // registerComponent, as m_awakened is already set. The loop still reaches it and must not
    // create it twice.
    if (c.m_created) continue;
    c.m_created = true;
    c.OnCreated();
    if (!o.IsActive() || o.m_destroying) return;  // OnCreated hid or destroyed its own object
    refresh(c);
  }
}

// Compares the state a component should have with the one it has, so repeated calls run no hook
// twice. m_live changes before the hook, which lets a nested call from within the hook see the new
// state.
void Engine::refresh(Component& c) {
  const bool live = c.m_created && c.m_enabled && !c.m_dead && c.Object().IsActive();
  if (live == c.m_live) return;
  c.m_live = live;
  if (live) {
    // A component disabled before its first start stays in m_pendingStart, and m_startQueued keeps
    // it from being queued again when it is re-enabled.
    if (!c.m_started && !c.m_startQueued) {
      c.m_startQueued = true;
      m_pendingStart.push_back(&c);
    }
    listLive(c);
    c.OnEnabled();
  } else {
    m_listsDirty = true;  // off the tick lists at the end of the frame
    c.OnDisabled();
  }
}

std::array<std::pair<std::vector<Component*>*, uint8_t>, 3> Engine::tickLists() {
  return {{{&m_frameList, Component::kTickFrame}, {&m_physicsList, Component::kTickPhysics}, {&m_lateList, Component::kTickLate}}};
}

void Engine::listLive(Component& c) {
  const auto bySerial = [](uint32_t serial, const Component* other) { return serial < other->m_serial; };
  for (auto [list, flag] : tickLists()) {
    // A component disabled and re-enabled within one frame is still on its lists, because they are
    // compacted only at the end; m_listed prevents a second entry.
    if (!(c.m_ticks & flag) || (c.m_listed & flag)) continue;
    c.m_listed |= flag;
    // Keeps the list sorted by serial: 4 goes between 2 and 5. The tick walk relies on this order.
    list->insert(std::upper_bound(list->begin(), list->end(), c.m_serial, bySerial), &c);
    ++m_listVersion;
  }
}

void Engine::activationChanged(SceneObject& root, bool nowActive) {
  // Parents come first, so each child reads its parent's new state. A child hidden by its own flag
  // stays hidden, and its unchanged state needs no refresh.
  PreOrder(root, [&](SceneObject& o) {
    const bool parentActive = !o.Parent() || o.Parent()->IsActive();
    const bool active = o.m_activeSelf && parentActive;
    if (active == o.m_activeInHierarchy) return;
    o.m_activeInHierarchy = active;
    if (!o.m_awakened) {
      if (active && m_buildDepth == 0 && !o.m_destroying) awaken(o);
      return;
    }
    for (size_t i = 0; i < o.m_components.size(); ++i) {
      Component& c = *o.m_components[i];
      // Needed for components that are themselves disabled too: refresh sees no change in those
      // and would leave their sequences running.
      if (!active) m_sequences.StopOwnedBy(&c);
      refresh(c);
    }
  });
  (void)nowActive;
}

void Engine::updateHierarchyActive(SceneObject& o) {
  const bool parentActive = !o.Parent() || o.Parent()->IsActive();
  const bool active = o.m_activeSelf && parentActive;
  if (active != o.m_activeInHierarchy) activationChanged(o, active);
}

void Engine::moveTree(SceneObject& root, Scene& to) {
  Scene& from = *root.m_scene;
  if (&from == &to) return;
  std::vector<SceneObject*> tree;
  PreOrder(root, [&](SceneObject& o) { tree.push_back(&o); });
  // Only the owning pointers change lists; the objects stay at their addresses, so the links
  // between them and the engine's lists remain valid.
  for (SceneObject* o : tree) {
    auto it = std::find_if(from.m_objects.begin(), from.m_objects.end(), [&](const auto& p) { return p.get() == o; });
    if (it == from.m_objects.end()) continue;
    to.m_objects.push_back(std::move(*it));
    from.m_objects.erase(it);
    o->m_scene = &to;
  }
}

void Engine::queueDestroy(SceneObject& root) {
  // Destroying a child of a tree already queued does nothing, so the child is torn down once, with
  // that tree.
  if (root.m_destroying) return;
  PreOrder(root, [](SceneObject& o) { o.m_destroying = true; });
  m_destroyQueue.push_back(&root);
}

void Engine::tearDown(SceneObject& root) {
  // disable first (parents first, as hiding does), then OnDestroyed children first
  PreOrder(root, [&](SceneObject& o) {
    for (auto& c : o.m_components) {
      m_sequences.StopOwnedBy(c.get());
      // Set before OnDisabled, so the hook can neither start a sequence on this component nor
      // bring it back to life with SetEnabled.
      c->m_dead = true;
      if (c->m_live) {
        c->m_live = false;
        c->OnDisabled();
      }
    }
  });
  PostOrder(root, [&](SceneObject& o) {
    for (auto& c : o.m_components) {
      m_sequences.StopOwnedBy(c.get());  // a sequence started from OnDisabled
      // A component whose object was never shown had no OnCreated, so it gets no OnDestroyed.
      if (c->m_created) c->OnDestroyed();
    }
  });
  root.m_place.detach();
}

// Works in two phases: first the hooks of all doomed trees run while every object is still in
// memory, then the engine's lists drop their pointers and the scenes free the objects.
void Engine::FreeDestroyed() {
  if (m_destroyQueue.empty()) return;
  std::vector<SceneObject*> doomed;
  while (!m_destroyQueue.empty()) {  // OnDestroyed may destroy more
    std::vector<SceneObject*> batch;
    batch.swap(m_destroyQueue);
    for (SceneObject* root : batch) {
      tearDown(*root);
      PreOrder(*root, [&](SceneObject& o) { doomed.push_back(&o); });
    }
  }
  auto dead = [](Component* c) { return c->m_dead; };
  std::erase_if(m_frameList, dead);
  std::erase_if(m_physicsList, dead);
  std::erase_if(m_lateList, dead);
  std::erase_if(m_pendingStart, dead);
  std::erase_if(m_awakeQueue, [](SceneObject* o) { return o->m_destroying; });
  std::erase_if(m_stagedAwake, [](SceneObject* o) { return o->m_destroying; });
  // Scenes free objects in list order, not tree order; with the links cleared, no doomed child
  // list points at a freed object.
  for (SceneObject* o : doomed) o->m_place.m_children.clear();
  for (Scene* scene : {m_current.get(), m_kept.get(), m_staging.get()}) {
    if (!scene) continue;
    std::erase_if(scene->m_objects, [](const auto& o) { return o->m_destroying; });
  }
}

// ---- frame --------------------------------------------------------------------------------------
void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  const SystemSlot slot = system->Slot();
  // The upper bound puts a system after others of its slot: with Input and Audio present, Physics
  // goes between them and a second Audio goes last.
  const auto at = std::upper_bound(m_systems.begin(), m_systems.end(), slot,
                                   [](SystemSlot s, const auto& other) { return s < other->Slot(); });
  m_systems.insert(at, std::move(system));
  ++s_systemsGeneration;
}

void Engine::runStarts() {
  // by index: a starting component may create more, which start in this same pass
  for (size_t i = 0; i < m_pendingStart.size(); ++i) {
    Component* c = m_pendingStart[i];
    if (!c || c->m_dead || c->m_started) continue;
    if (!c->m_live) continue;  // disabled again before its first frame: starts when re-enabled
    c->m_started = true;
    c->m_startQueued = false;
    c->OnStart();
  }
  // Components that are not live remain queued, and start in the first frame that finds them live.
  std::erase_if(m_pendingStart, [](Component* c) { return c->m_started || c->m_dead; });
}

template <class F>
void Engine::tick(std::vector<Component*>& list, uint8_t flag, F&& call) {
  const uint32_t newest = m_lastSerial;  // components added during the walk tick from the next frame
  const auto bySerial = [](uint32_t serial, const Component* other) { return serial < other->m_serial; };
  for (size_t i = 0; i < list.size();) {
    Component* c = list[i];
    // The list is sorted by serial, so everything after this entry is newer too.
    if (c->m_serial > newest) break;
    // Entries that stopped being live stay listed until compactTickLists, so they are passed over
    // here. One that went live after runStarts waits for its OnStart in the next frame.
    if (!(c->m_ticks & flag) || !c->m_live || !c->m_started || c->m_object->m_destroying) {
      ++i;
      continue;
    }
    // With serials 3 and 7 listed, a call on 7 that makes 5 live shifts 7 from index 1 to 2.
    // Stepping to 2 would call 7 again; the search by serial continues at 3 instead.
    const uint64_t version = m_listVersion;
    call(*c);
    if (!(c->m_ticks & flag)) m_listsDirty = true;
    // a component that went live during the call may stand before this one: find our place again
    i = version == m_listVersion ? i + 1 : size_t(std::upper_bound(list.begin(), list.end(), c->m_serial, bySerial) - list.begin());
  }
}

// Runs after the frame's walks, since erasing entries during one would shift those still to be
// visited.
void Engine::compactTickLists() {
  if (!m_listsDirty) return;
  m_listsDirty = false;
  for (const auto& entry : tickLists()) {
    const uint8_t flag = entry.second;
    std::erase_if(*entry.first, [flag](Component* c) {
      if ((c->m_ticks & flag) && c->m_live) return false;
      // Without clearing the bit, listLive would take the component as still listed and never
      // insert it again.
      c->m_listed &= uint8_t(~flag);
      return true;
    });
  }
}

void Engine::Frame(float realDelta) {
  realDelta = std::max(0.f, realDelta);
  m_inFrame = true;
  m_sequences.SetInFrame(true);
  Time::unscaledDeltaTime = realDelta;
  Time::deltaTime = realDelta * Time::timeScale;
  Time::realTimeExact += realDelta;
  Time::timeExact += Time::deltaTime;
  Time::realTime = float(Time::realTimeExact);
  Time::time = float(Time::timeExact);

  // 1. input
  for (auto& s : m_systems) s->PollInput();
  // 2. first-frame starts
  runStarts();
  // 3. fixed physics steps
  m_physicsAccumulator += Time::deltaTime;
  int steps = 0;
  const double fixed = Time::fixedDeltaTime;
  // The small tolerance lets a step run when rounding leaves the sum just short of it. With steps
  // of 0.02 s, a 0.05 s frame runs two and carries 0.01 s over.
  while (m_physicsAccumulator + 1e-9 >= fixed) {
    // With the default limit of 8, a 0.5 s frame simulates 0.16 s and drops the other 0.34 s.
    if (steps == m_config.maxPhysicsStepsPerFrame) {
      m_physicsAccumulator = 0.0;  // too slow to catch up: let physics time slip
      break;
    }
    m_physicsAccumulator -= fixed;
    ++steps;
    const float frameDelta = Time::deltaTime;
    // Code that reads Time::deltaTime during a step gets the fixed step; the frame's own value is
    // put back afterwards for OnFrame and the tweens.
    Time::deltaTime = Time::fixedDeltaTime;
    for (auto& s : m_systems) s->PhysicsStep(Time::fixedDeltaTime);
    tick(m_physicsList, Component::kTickPhysics, [](Component& c) { c.OnPhysicsStep(); });
    Time::deltaTime = frameDelta;
  }
  // 4. every frame
  tick(m_frameList, Component::kTickFrame, [](Component& c) { c.OnFrame(); });
  // 5. sequences, tweens
  m_sequences.ResumeWaiting();
  m_tweens->Advance(Time::deltaTime);
  // 6. late work
  for (auto& s : m_systems) s->LateFrame();
  tick(m_lateList, Component::kTickLate, [](Component& c) { c.OnLateFrame(); });
  for (auto& s : m_systems) s->AfterLateFrame();
  // 7. drawing
  if (!m_config.headless)
    for (auto& s : m_systems) s->Draw();
  // 8. end of frame
  m_sequences.ResumeEndOfFrame();
  // 9. freeing, scene changes
  FreeDestroyed();
  compactTickLists();
  // Must be cleared before the LoadScene call below, which would otherwise only store the index
  // again.
  m_inFrame = false;
  m_sequences.SetInFrame(false);
  if (m_pendingLoad) {
    const int index = *m_pendingLoad;
    m_pendingLoad.reset();
    LoadScene(index);
  }
  stepBackgroundLoad();
  ++Time::frameCount;
}
