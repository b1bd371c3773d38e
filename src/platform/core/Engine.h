#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Template.h"

class TweenSet;

// Where a system runs within each frame step. The engine keeps its systems in slot order, and
// within a slot in the order they were added, so who adds a system when (the game at boot, a
// test fixture, a component asking for physics on first use) cannot change what runs first.
enum class SystemSlot : uint8_t {
  Input,       // reads the devices: everything after sees this frame's input
  Ui,          // the pause menu, then the pointer pressing HUD buttons (reads the input and the menu)
  Physics,     // bodies, triggers, ray casts
  Navigation,  // the agents' crowd, after the bodies have moved
  Audio,       // the mixer, after the frame's sounds are started
  Camera,      // places the main camera after the late work moved what it follows
  Draw,        // the renderer, and work that needs it between frames (icons drawn once)
  Debug,       // collider and navigation lines over the picture
};

// A service plugged into the frame: physics, navigation, input, audio, drawing.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual SystemSlot Slot() const = 0;      // fixed for the system's life
  virtual void PollInput() {}               // step 1
  virtual void PhysicsStep(float dt) {}     // step 3, before the components' OnPhysicsStep
  virtual void LateFrame() {}               // step 6, before the components' OnLateFrame
  virtual void AfterLateFrame() {}          // step 6, after the components' OnLateFrame (camera placement)
  virtual void Draw() {}                    // step 7 (not called headless)
  virtual void SceneLoaded(Scene& scene) {}  // after a scene is built and its objects created
  virtual void SceneUnloading(Scene& scene) {}
};

// Progress of a scene built in the background: progress runs 0..0.9 while building, then the
// scene waits for allowActivation; isDone (and progress 1) once it has replaced the old one.
struct SceneLoad {
  int sceneIndex = -1;
  float progress = 0.f;
  bool allowActivation = true;
  bool isDone = false;
};

struct EngineConfig {
  bool headless = true;
  int maxPhysicsStepsPerFrame = 8;  // beyond this a slow frame drops physics time
};

// The world: scenes, objects, the frame loop, sequences and tweens.
//
// One frame, in this order (in every step that calls systems they run by SystemSlot: input, UI,
// physics, navigation, audio, camera, draw, debug):
//  1. input is polled
//  2. components enabled since the last frame get OnStart
//  3. fixed physics steps of 0.02 s out of the accumulated scaled time: the physics systems
//     simulate and deliver trigger/collision callbacks, then OnPhysicsStep
//  4. OnFrame
//  5. sequences whose wait is over resume; tweens advance
//  6. late work: systems, then OnLateFrame, then the systems' AfterLateFrame (the camera follows
//     what the late work moved)
//  7. drawing (skipped headless)
//  8. end-of-frame waits resume
//  9. destroyed objects are freed; a requested scene load or background activation happens
//
// Changing the scene while it is walked (from any hook, event or sequence):
//  - walks over the tree (hiding, showing, destroying, moving between scenes) copy each child
//    list before visiting it: children added during the walk are not visited by it, children
//    moved away still are;
//  - re-parenting applies at once: world placements read right after the call are the new ones,
//    and the object takes the new parent's visibility at once;
//  - components added during a frame step tick from the next frame; created objects get
//    OnCreated/OnEnabled at once (or at the end of the build they are part of);
//  - destroying is deferred to step 9: until then the object stays readable but finds skip it
//    and it is not ticked; at step 9 it gets OnDisabled, then OnDestroyed, and is freed.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  static Engine* Current() { return s_current; }

  // scenes (builders are registered once for the whole run, by index)
  using SceneBuilder = std::function<void(Scene&)>;
  static void RegisterScene(int index, std::string name, SceneBuilder builder);
  static bool HasScene(int index);
  void LoadScene(int index);  // at once outside a frame; at the end of the frame inside one
  std::shared_ptr<SceneLoad> LoadSceneInBackground(int index);
  Scene& CurrentScene() { return *m_current; }
  Scene& KeptScene() { return *m_kept; }
  int CurrentSceneIndex() const { return m_current->Index(); }

  // objects
  SceneObject& Create(std::string name, SceneObject* parent = nullptr);  // in the current scene
  // Builds a template's tree; the placement given is set before the clone's OnCreated runs.
  SceneObject* Clone(const Template& t, SceneObject* parent = nullptr,
                     std::optional<Vec3> position = {}, std::optional<Quat> rotation = {});
  SceneObject* Clone(std::string_view templateName, SceneObject* parent = nullptr,
                     std::optional<Vec3> position = {}, std::optional<Quat> rotation = {});
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  SceneObject* FindObject(std::string_view name) const;  // current scene, then the kept one

  // Objects created between BeginBuild and the matching EndBuild get their OnCreated/OnEnabled
  // together at the outermost EndBuild, in creation order (scene builders and clones use it).
  void BeginBuild();
  void EndBuild();

  // frame
  void Frame(float realDeltaSeconds);
  bool InFrame() const { return m_inFrame; }
  bool Headless() const { return m_config.headless; }
  void FreeDestroyed();  // step 9's freeing, for use outside a frame (tests, shutdown)

  // services
  void AddSystem(std::unique_ptr<EngineSystem> system);  // placed by its slot, after the slot's others
  template <class T> T* GetSystem() const;
  // The system of this type, added on first use (engine tests and benches; the game adds its
  // systems itself at boot).
  template <class T> T& SystemOf();
  SequenceScheduler& Sequences() { return m_sequences; }
  TweenSet& Tweens() { return *m_tweens; }

 private:
  friend class SceneObject;
  friend class Component;
  friend class Scene;
  friend class Placement;

  SceneObject& createIn(Scene& scene, std::string name, SceneObject* parent);
  void registerComponent(Component& c);
  void awaken(SceneObject& object);
  void refresh(Component& c);
  void activationChanged(SceneObject& object, bool nowActive);  // walks the subtree
  void updateHierarchyActive(SceneObject& object);               // after a re-parent
  void moveTree(SceneObject& object, Scene& to);
  void queueDestroy(SceneObject& root);
  void tearDown(SceneObject& object);  // disable, OnDestroyed, children first
  void runStarts();
  template <class F> void tick(std::vector<Component*>& list, uint8_t flag, F&& call);
  void compactTickLists();
  void unloadCurrent();
  void discardStaging();
  void stepBackgroundLoad();

  static inline Engine* s_current = nullptr;
  static inline uint64_t s_systemsGeneration = 1;  // bumped when any engine's systems change
  EngineConfig m_config;
  std::vector<Placement*> m_movedPlacements;  // watched ones (or above watched ones) that moved; outlives the scenes
  std::unique_ptr<Scene> m_kept;
  std::unique_ptr<Scene> m_current;
  std::unique_ptr<Scene> m_staging;  // background load, not yet revealed
  std::vector<SceneObject*> m_stagedAwake;

  int m_buildDepth = 0;
  Scene* m_buildTarget = nullptr;  // staging scene while a background build runs
  std::vector<SceneObject*> m_awakeQueue;
  std::vector<Component*> m_pendingStart;
  // Tick lists, in registration order: the live components whose hook may be overridden. A
  // component joins when it goes live and leaves at the end of a frame in which it stopped
  // being live or turned out not to override the hook, so a frame walks only what ticks.
  std::vector<Component*> m_frameList, m_physicsList, m_lateList;
  bool m_listsDirty = false;
  uint32_t m_lastSerial = 0;
  uint64_t m_listVersion = 0;  // bumped by every insertion, so a walk notices shifted entries
  void listLive(Component& c);
  std::array<std::pair<std::vector<Component*>*, uint8_t>, 3> tickLists();
  std::vector<SceneObject*> m_destroyQueue;
  bool m_inFrame = false;
  double m_physicsAccumulator = 0.0;
  std::optional<int> m_pendingLoad;
  std::shared_ptr<SceneLoad> m_background;
  int m_backgroundStep = 0;

  SequenceScheduler m_sequences;
  std::unique_ptr<TweenSet> m_tweens;
  std::vector<std::unique_ptr<EngineSystem>> m_systems;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (const Scene* scene : {m_current.get(), m_kept.get()})
    for (const auto& o : scene->Objects())
      if (includeInactive || o->IsActive())
        if (T* t = o->Get<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const Scene* scene : {m_current.get(), m_kept.get()})
    for (const auto& o : scene->Objects())
      if (includeInactive || o->IsActive())
        for (const auto& c : o->Components())
          if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T& Engine::SystemOf() {
  if (T* existing = GetSystem<T>()) return *existing;
  auto system = std::make_unique<T>();
  T& ref = *system;
  AddSystem(std::move(system));
  return ref;
}

template <class T>
T* Engine::GetSystem() const {
  // asked for many times a frame (every physics query): the last answer stands until a system
  // is added or an engine is made or goes
  struct Cache {
    const Engine* engine = nullptr;
    uint64_t generation = 0;
    T* system = nullptr;
  };
  static Cache cache;
  if (cache.engine == this && cache.generation == s_systemsGeneration) return cache.system;
  T* found = nullptr;
  for (const auto& s : m_systems)
    if (auto* t = dynamic_cast<T*>(s.get())) {
      found = t;
      break;
    }
  cache = {this, s_systemsGeneration, found};
  return found;
}
