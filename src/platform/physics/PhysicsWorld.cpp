#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace {
btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet's constructor takes x, y, z, w while Quat takes w first, so the two conversions must keep
// their different orders.
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

constexpr float kTouchDistance = 0.01f;  // contact points closer than this count as touching
constexpr float kTeleportDistance = 1.f;  // a kinematic body moved further in one step jumps there
// below these speeds for two seconds a body falls asleep (Bullet's own are meant for larger worlds)
constexpr float kSleepLinear = 0.2f;   // metres per second
constexpr float kSleepAngular = 0.3f;  // radians per second

// A collider as the world last built it; a difference means its shape must be rebuilt.
struct Member {
  Collider* collider = nullptr;
  ColliderShape shape;
  Vec3 center{0.f};
  Vec3 scale{1.f};
  bool trigger = false;
  float friction = 0.f;
  float bounciness = 0.f;
  // The comparison is exact, so even a tiny change in scale or friction counts as a difference and
  // makes SyncIn rebuild the whole object.
  bool operator==(const Member&) const = default;
};

Member Describe(Collider& c, const Vec3& scale) {
  return {&c, c.Shape(), c.center, scale, c.isTrigger, c.friction, c.bounciness};
}
Member Describe(Collider& c) { return Describe(c, c.Place().LossyScale()); }

// Bullet keeps pointers into these arrays for as long as the mesh shape lives.
struct MeshData {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  // Holds raw pointers into the two vectors above, so they must not grow once it is made. The
  // whole struct lives behind a unique_ptr, so its address stays put when the proxy's list of
  // meshes grows.
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

struct BodySettings {
  float mass = 1.f;
  bool kinematic = false;
  bool gravity = true;
  float drag = 0.f;
  float angularDrag = 0.f;
  bool operator==(const BodySettings&) const = default;
};

// Values are limited before they are stored or compared. Bullet takes a mass of 0 to mean an
// immovable body, hence the small minimum, and a drag changed from 1.5 to 2 causes no rebuild
// because both become 1.
BodySettings SettingsOf(const RigidBody& rb) {
  return {std::max(rb.mass, 1e-4f), rb.isKinematic, rb.useGravity, std::clamp(rb.drag, 0.f, 1.f),
          std::clamp(rb.angularDrag, 0.f, 1.f)};
}

// Two objects meeting, keyed by the order in which they entered the world.
struct ObjectPair {
  uint64_t a = 0, b = 0;  // serials, a < b
  SceneObject* objectA = nullptr;
  SceneObject* objectB = nullptr;
  bool trigger = false;
  // The trigger flag is part of the key because the same two objects can touch with solid shapes
  // and also meet through a trigger zone. Those are separate meetings with separate callbacks.
  auto Key() const { return std::tuple(a, b, trigger); }
};

// The target's state is tested again before each component, so when one callback hides or destroys
// the object, the components after it are no longer called.
template <class F>
void NotifyComponents(SceneObject& target, F&& call) {
  if (target.IsDestroying() || !target.IsActive()) return;
  const auto& components = target.Components();
  for (size_t i = 0; i < components.size(); ++i) {  // by index: a callback may add components
    Component* c = components[i].get();
    if (c->IsActiveAndEnabled() && target.IsActive() && !target.IsDestroying()) call(*c);
  }
}

float MaxAbs(const Vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
}  // namespace

// What the world holds for one object: a body, a lone collider or a trigger zone.
struct PhysicsProxy {
  enum class Kind : uint8_t { Static, Trigger, Body };
  Kind kind = Kind::Static;
  SceneObject* object = nullptr;
  uint64_t serial = 0;     // the object's
  uint64_t made = 0;       // when it was made: the world's list of proxies is in this order
  RigidBody* body = nullptr;
  bool bodied = false;     // its object carries a body (also for trigger zones on it)
  bool dynamic = false;    // a body moved by forces
  BodySettings settings;
  std::vector<Member> members;  // Static/Trigger: the one collider; Body: the compound's children in order
  std::unique_ptr<btCollisionObject> co;
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  std::vector<std::unique_ptr<MeshData>> meshes;
  Vec3 placedPosition{0.f};
  Quat placedRotation{1.f, 0.f, 0.f, 0.f};
  bool wokeForStep = false;  // a resting collider kept awake for one step after it moved or arrived
  bool moved = false;        // its placement (or a parent's) changed since the last step

  // The cast holds because MakeBody creates a btRigidBody for Kind::Body, while MakeStatic creates
  // a plain btCollisionObject for the other kinds.
  btRigidBody* Rigid() const { return kind == Kind::Body ? static_cast<btRigidBody*>(co.get()) : nullptr; }
};

namespace {
PhysicsProxy* ProxyOf(const btCollisionObject* co) {
  return co ? static_cast<PhysicsProxy*>(co->getUserPointer()) : nullptr;
}
}  // namespace

struct PhysicsWorld::Impl {
  // Bullet looks through every collision object of the world for the kinematic bodies whose
  // motion it measures; the world keeps its bodies at hand
  struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    const std::vector<PhysicsProxy*>* bodies = nullptr;
    void saveKinematicState(btScalar timeStep) override {
      for (const PhysicsProxy* p : *bodies) {
        btRigidBody* rb = p->Rigid();
        if (rb->getActivationState() != ISLAND_SLEEPING && rb->isKinematicObject()) rb->saveKinematicState(timeStep);
      }
    }
  };
  struct PairFilter : btOverlapFilterCallback {
    const Impl* impl = nullptr;
    // Once set, this callback replaces Bullet's own group and mask test. It reads the proxies
    // through the user pointers, which therefore have to be set before an object is added to the
    // world.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
      const PhysicsProxy* pa = ProxyOf(static_cast<const btCollisionObject*>(a->m_clientObject));
      const PhysicsProxy* pb = ProxyOf(static_cast<const btCollisionObject*>(b->m_clientObject));
      return pa && pb && impl->ShouldMeet(*pa, *pb);
    }
  };
  struct ObjectEntry {
    uint64_t serial = 0;
    std::vector<PhysicsProxy*> proxies;
  };

  // Bullet's parts, declared so that the world goes first
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  std::vector<std::unique_ptr<PhysicsProxy>> proxies;  // in the order they were made
  std::unordered_map<const SceneObject*, ObjectEntry> objects;
  std::vector<ObjectPair> pairs;    // meeting as of the last step, sorted by key
  std::vector<ObjectPair> current;  // scratch for the step
  std::vector<SceneObject*> rebuildList;
  std::vector<Placement*> movedPlaces;     // scratch for the step
  std::vector<PhysicsProxy*> movedProxies;  // scratch for the step
  std::vector<PhysicsProxy*> bodies;        // the Body proxies, in the order they were made
  std::vector<PhysicsProxy*> woken;         // the proxies kept awake for this step
  std::vector<SceneObject*> reshaped;       // objects whose colliders or bodies were set since the last step
  std::vector<SceneObject*> candidates;     // scratch for the step
  Engine* engine = nullptr;                 // whose placements are watched (known from the first arrival)
  uint32_t ignored[32] = {};        // bit j of ignored[i]: layers i and j never meet
  uint64_t nextSerial = 1;
  uint64_t nextMade = 1;
  int depth = 0;            // callbacks under way
  bool flushing = false;
  std::vector<ObjectPair> pendingExits;  // caused by a callback, told once it is done

  Impl() {
    filter.impl = this;
    world.bodies = &bodies;
    world.setGravity(btVector3(0, Physics::kGravity, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);  // resting things keep their bounds
  }
  ~Impl() {
    for (auto& p : proxies) removeFromWorld(*p);
  }

  bool LayersCollide(int a, int b) const {
    // Layers outside the table meet everything. The test also keeps the array index and the shift
    // below within range.
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return !((ignored[a] >> b) & 1u);
  }

  // A trigger meeting needs a body on at least one of the two objects, and a kinematic one will
  // do. A solid contact needs at least one dynamic body. So a kinematic platform sets off a
  // trigger zone, yet it makes no contact with a static wall or with another kinematic body.
  bool ShouldMeet(const PhysicsProxy& a, const PhysicsProxy& b) const {
    if (a.object == b.object) return false;
    const bool trigger = a.kind == PhysicsProxy::Kind::Trigger || b.kind == PhysicsProxy::Kind::Trigger;
    if (trigger ? !(a.bodied || b.bodied) : !(a.dynamic || b.dynamic)) return false;
    if (!LayersCollide(a.object->Layer(), b.object->Layer())) return false;
    return !SharesBody(a, b) && !SharesBody(b, a);
  }

  // true when b hangs under a's object and that object carries the body
  static bool SharesBody(const PhysicsProxy& a, const PhysicsProxy& b) {
    if (!a.bodied) return false;
    for (const Placement* p = b.object->Place().Parent(); p; p = p->Parent())
      if (&p->Object() == a.object) return true;
    return false;
  }

  // ---- building ---------------------------------------------------------------------------------
  std::unique_ptr<btCollisionShape> MakeShape(const Member& m, PhysicsProxy& owner) {
    const Vec3 s = glm::abs(m.scale);
    switch (m.shape.kind) {
      case ColliderShape::Kind::Box: {
        const Vec3 half = glm::max(glm::abs(m.shape.size) * s * 0.5f, Vec3(1e-3f));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // The margin shrinks with the thinnest side so that it stays a small part of a flat box:
        // half extents of 1, 0.05 and 1 give 0.01 in place of 0.04.
        box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        return box;
      }
      case ColliderShape::Kind::Sphere:
        // A sphere cannot be stretched, so the largest axis of the scale decides: radius 0.5 under
        // a scale of (1, 3, 2) becomes 1.5.
        return std::make_unique<btSphereShape>(std::max(std::fabs(m.shape.size.x) * MaxAbs(s), 1e-3f));
      case ColliderShape::Kind::Capsule: {
        const float r = std::max(std::fabs(m.shape.size.x) * std::max(s.x, s.z), 1e-3f);
        const float h = std::fabs(m.shape.size.y) * s.y;
        // The collider's height includes the round ends, while Bullet wants the distance between
        // the centres of the two caps. Height 2 with radius 0.5 gives 1; a height below twice the
        // radius gives 0, which is a sphere.
        return std::make_unique<btCapsuleShape>(r, std::max(0.f, h - 2.f * r));
      }
      case ColliderShape::Kind::Mesh: {
        const TriangleMesh* mesh = m.shape.mesh;
        if (!mesh || mesh->indices.size() < 3 || mesh->vertices.empty()) return nullptr;
        auto data = std::make_unique<MeshData>();
        data->vertices.reserve(mesh->vertices.size() * 3);
        for (const Vec3& v : mesh->vertices) {
          // The signed scale is used here, unlike for the other shapes, so a negative scale
          // mirrors the mesh.
          const Vec3 p = m.scale * v;  // the centre offset is in the object's transform
          data->vertices.insert(data->vertices.end(), {p.x, p.y, p.z});
        }
        // Indices left over after the last full triangle are dropped: 7 indices make 2 triangles
        // and the seventh is never read.
        const size_t triCount = mesh->indices.size() / 3;
        for (size_t i = 0; i < triCount * 3; ++i) {
          const uint32_t index = mesh->indices[i];
          if (index >= mesh->vertices.size()) {
            Log::Warning("Mesh collider on '" + owner.object->Name() + "' has an index past its vertices; ignored");
            return nullptr;
          }
          data->indices.push_back(int(index));
        }
        data->array = std::make_unique<btTriangleIndexVertexArray>(
            int(triCount), data->indices.data(), int(3 * sizeof(int)), int(mesh->vertices.size()),
            data->vertices.data(), int(3 * sizeof(btScalar)));
        auto shape = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
        owner.meshes.push_back(std::move(data));
        return shape;
      }
    }
    return nullptr;
  }

  // The world transform of a proxy: a body sits at its placement (its shapes are offset inside
  // the compound); a lone collider sits at its shape's centre.
  btTransform TransformOf(const PhysicsProxy& p) const {
    const Placement& place = p.object->Place();
    return TransformOf(p, place.Position(), place.Rotation());
  }
  static btTransform TransformOf(const PhysicsProxy& p, Vec3 position, const Quat& rotation) {
    // The offset is scaled first and then rotated. A centre of (0, 1, 0) under a scale of 2 and a
    // quarter turn about z moves the shape by (-2, 0, 0). The scale is the one stored at the last
    // build, which holds because a changed scale leads to a rebuild.
    if (p.kind != PhysicsProxy::Kind::Body && !p.members.empty())
      position += rotation * (p.members[0].scale * p.members[0].center);
    return btTransform(ToBt(rotation), ToBt(position));
  }

  void addToWorld(PhysicsProxy& p) {
    if (btRigidBody* rb = p.Rigid()) world.addRigidBody(rb);
    else world.addCollisionObject(p.co.get());
  }

  void removeFromWorld(PhysicsProxy& p) {
    // An object without a broadphase handle is not in the world, so removing a proxy twice, or
    // before it was added, does nothing.
    if (!p.co || !p.co->getBroadphaseHandle()) return;
    if (btRigidBody* rb = p.Rigid()) world.removeRigidBody(rb);
    else world.removeCollisionObject(p.co.get());
  }

  // Wakes the bodies resting against a proxy that is about to change, so they do not hang in
  // the air where it was.
  void wakeTouching(const PhysicsProxy& p) {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* mf = dispatcher.getManifoldByIndexInternal(i);
      if (mf->getBody0() == p.co.get()) mf->getBody1()->activate(true);
      else if (mf->getBody1() == p.co.get()) mf->getBody0()->activate(true);
    }
  }

  // Makes the proxy for one collider that is not part of a body's compound, which is either a
  // solid that stays put or a trigger zone. The caller still has to add it to the world.
  std::unique_ptr<PhysicsProxy> MakeStatic(Collider& c, uint64_t serial, bool bodied) {
    auto p = std::make_unique<PhysicsProxy>();
    p->kind = c.isTrigger ? PhysicsProxy::Kind::Trigger : PhysicsProxy::Kind::Static;
    p->object = &c.Object();
    p->serial = serial;
    p->bodied = bodied;
    p->members.push_back(Describe(c));
    p->shape = MakeShape(p->members[0], *p);
    if (!p->shape) p->shape = std::make_unique<btCompoundShape>();  // nothing yet (a mesh still to come)
    p->co = std::make_unique<btCollisionObject>();
    p->co->setCollisionShape(p->shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Overlaps with the zone still produce contact points, which CollectPairs reads, but nothing
    // is pushed away by them.
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p->co->setCollisionFlags(flags);
    p->co->setFriction(c.friction);
    p->co->setRestitution(c.bounciness);
    p->co->setUserPointer(p.get());
    p->co->setWorldTransform(TransformOf(*p));
    p->placedPosition = p->object->Place().Position();
    p->placedRotation = p->object->Place().Rotation();
    // Bullet skips the narrow test when neither object of a pair is active. Without waking this
    // one, a body already asleep at that spot would not be noticed. SyncOut puts it back to rest
    // after the step.
    p->wokeForStep = true;  // meet resting bodies it was placed onto
    p->co->forceActivationState(ACTIVE_TAG);
    return p;
  }

  // Makes one rigid body out of all the solid colliders. The previous body, if there is one, must
  // still be alive here, because a dynamic body takes over its velocities; otherwise a rebuild in
  // mid-fall would stop it.
  std::unique_ptr<PhysicsProxy> MakeBody(RigidBody& rb, const std::vector<Collider*>& solids, uint64_t serial,
                                         const btRigidBody* previous) {
    auto p = std::make_unique<PhysicsProxy>();
    p->kind = PhysicsProxy::Kind::Body;
    p->object = &rb.Object();
    p->serial = serial;
    p->body = &rb;
    p->bodied = true;
    p->settings = SettingsOf(rb);
    p->dynamic = !p->settings.kinematic;
    for (Collider* c : solids) p->members.push_back(Describe(*c));

    auto compound = [&]() {
      auto shape = std::make_unique<btCompoundShape>();
      for (const Member& m : p->members) {
        auto part = MakeShape(m, *p);
        // A skipped part would shift the children against the members, and Raycast uses a child's
        // index to find its member. The two stay aligned because only meshes can give null and
        // Rebuild keeps those out of the list.
        if (!part) continue;
        shape->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(m.scale * m.center)), part.get());
        p->parts.push_back(std::move(part));
      }
      return shape;
    };
    // A single centred collider needs no compound. Its own shape is used directly, which also lets
    // RayQuery meet it with the closed-form tests.
    if (p->members.size() == 1 && p->members[0].center == Vec3(0.f)) p->shape = MakeShape(p->members[0], *p);
    if (!p->shape) p->shape = compound();

    const float mass = p->dynamic ? p->settings.mass : 0.f;
    btVector3 inertia(0, 0, 0);
    if (p->dynamic) {
      // Bullet treats an inertia of zero as one that cannot be turned, so a body without colliders
      // gets a made-up value: mass 2 gives 0.2 about each axis.
      if (p->members.empty()) inertia = btVector3(mass, mass, mass) * 0.1f;  // nothing to measure
      else p->shape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, p->shape.get(), inertia);
    info.m_startWorldTransform = TransformOf(*p);
    info.m_linearDamping = p->settings.drag;
    info.m_angularDamping = p->settings.angularDrag;
    // Bullet keeps one friction and one restitution per body, so the first solid collider decides
    // for all of them.
    if (!p->members.empty()) {
      info.m_friction = p->members[0].friction;
      info.m_restitution = p->members[0].bounciness;
    }
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(p.get());
    body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    if (!p->dynamic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else if (previous && !previous->isKinematicObject()) {
      body->setLinearVelocity(previous->getLinearVelocity());
      body->setAngularVelocity(previous->getAngularVelocity());
    }
    // Must be set before the body is added, because that is when the world hands its gravity to
    // the body.
    if (!p->settings.gravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    p->co = std::move(body);
    p->placedPosition = p->object->Place().Position();
    p->placedRotation = p->object->Place().Rotation();
    return p;
  }

  // Makes the world hold exactly what the object's enabled colliders and body ask for. Silent:
  // pairs that still meet after the next step are not reported again.
  void Rebuild(SceneObject& object, PhysicsWorld& owner) {
    RigidBody* body = nullptr;
    std::vector<Collider*> colliders;
    for (const auto& c : object.Components()) {
      if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->m_world == &owner) colliders.push_back(col);
      else if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && rb->m_world == &owner && !body) body = rb;
    }

    std::erase(reshaped, &object);  // built as the colliders stand now
    auto found = objects.find(&object);
    const btRigidBody* previous = nullptr;
    std::vector<std::unique_ptr<PhysicsProxy>> retired;
    if (found != objects.end()) {
      for (PhysicsProxy* p : found->second.proxies) {
        if (p->kind == PhysicsProxy::Kind::Body) previous = p->Rigid();
        wakeTouching(*p);
        removeFromWorld(*p);
        auto it = std::find_if(proxies.begin(), proxies.end(), [&](const auto& q) { return q.get() == p; });
        retired.push_back(std::move(*it));
        proxies.erase(it);
        if (p->kind == PhysicsProxy::Kind::Body) std::erase(bodies, p);
        if (p->wokeForStep) std::erase(woken, p);
      }
      found->second.proxies.clear();
    }
    if (!body && colliders.empty()) {
      if (found != objects.end()) {
        objects.erase(found);
        object.Place().SetWatched(false);
      }
      return;
    }
    engine = &object.GetEngine();
    object.Place().SetWatched(true);
    ObjectEntry& entry = objects[&object];
    if (entry.serial == 0) entry.serial = nextSerial++;

    std::vector<std::unique_ptr<PhysicsProxy>> made;
    if (body) {
      std::vector<Collider*> solids;
      for (Collider* c : colliders) {
        if (c->isTrigger) continue;
        if (c->Shape().kind == ColliderShape::Kind::Mesh) {
          Log::Warning("Mesh collider on '" + object.Name() + "' cannot move with its body; ignored");
          continue;
        }
        solids.push_back(c);
      }
      made.push_back(MakeBody(*body, solids, entry.serial, previous));
      body->m_proxy = made.back().get();
    }
    for (Collider* c : colliders)
      if (c->isTrigger || !body)
        made.push_back(MakeStatic(*c, entry.serial, body != nullptr));
    for (auto& p : made) {
      p->made = nextMade++;
      addToWorld(*p);
      if (p->kind == PhysicsProxy::Kind::Body) {
        p->co->activate(true);
        bodies.push_back(p.get());
      }
      if (p->wokeForStep) woken.push_back(p.get());
      entry.proxies.push_back(p.get());
      proxies.push_back(std::move(p));
    }
  }

  // ---- stepping -----------------------------------------------------------------------------------
  void SyncIn(PhysicsWorld& owner) {
    // Only the proxies whose placements (or a parent's) changed can stand elsewhere; the rest
    // keep their transforms and bounds.
    movedPlaces.clear();
    if (engine) Placement::TakeMoved(*engine, movedPlaces);
    auto markMoved = [&] {
      for (Placement* place : movedPlaces)
        if (auto it = objects.find(&place->Object()); it != objects.end())
          for (PhysicsProxy* p : it->second.proxies) p->moved = true;
    };
    markMoved();

    // shapes and body settings first: a rebuilt body takes the commands below. Only objects whose
    // colliders or bodies were set, and moved ones (a collider takes its scale from its object),
    // can have changed.
    candidates.clear();
    candidates.swap(reshaped);
    for (Placement* place : movedPlaces) candidates.push_back(&place->Object());
    rebuildList.clear();
    for (SceneObject* object : candidates) {
      auto it = objects.find(object);
      if (it == objects.end()) continue;
      for (PhysicsProxy* p : it->second.proxies) {
        bool changed = p->body && SettingsOf(*p->body) != p->settings;
        const Vec3 scale = p->moved ? p->object->Place().LossyScale() : Vec3(0.f);
        for (size_t i = 0; i < p->members.size() && !changed; ++i) {
          const Member& m = p->members[i];
          changed = Describe(*m.collider, p->moved ? scale : m.scale) != m;
        }
        if (changed && std::find(rebuildList.begin(), rebuildList.end(), object) == rebuildList.end())
          rebuildList.push_back(object);
      }
    }
    if (!rebuildList.empty()) {
      // in the order of the world's list, so that the world is rebuilt alike however the
      // changes were found
      auto firstMade = [&](SceneObject* o) { return objects.find(o)->second.proxies.front()->made; };
      std::sort(rebuildList.begin(), rebuildList.end(), [&](SceneObject* a, SceneObject* b) { return firstMade(a) < firstMade(b); });
      for (SceneObject* o : rebuildList) Rebuild(*o, owner);
      markMoved();  // the new proxies of moved objects
    }

    movedProxies.clear();
    for (Placement* place : movedPlaces)
      if (auto it = objects.find(&place->Object()); it != objects.end())
        movedProxies.insert(movedProxies.end(), it->second.proxies.begin(), it->second.proxies.end());
    for (PhysicsProxy* p : movedProxies) {
      p->moved = false;
      const Placement::World pose = p->object->Place().WorldValues();
      const Vec3& position = pose.position;
      const Quat& rotation = pose.rotation;
      if (position == p->placedPosition && rotation == p->placedRotation) continue;
      const bool jumped = Math::Distance(position, p->placedPosition) > kTeleportDistance;
      p->placedPosition = position;
      p->placedRotation = rotation;
      const btTransform t = TransformOf(*p, position, rotation);
      p->co->setWorldTransform(t);
      // awake for the step, so the step itself brings its bounds up to date
      if (btRigidBody* rb = p->Rigid()) {
        if (p->dynamic || jumped) rb->setInterpolationWorldTransform(t);
        rb->activate(true);
      } else {
        if (!p->wokeForStep) woken.push_back(p);
        p->wokeForStep = true;
        p->co->forceActivationState(ACTIVE_TAG);
      }
    }

    for (PhysicsProxy* p : bodies) {
      if (p->body->m_commands.empty()) continue;
      btRigidBody* rb = p->Rigid();
      for (const RigidBody::Command& c : p->body->m_commands) {
        if (!p->dynamic) break;
        switch (c.kind) {
          case RigidBody::Command::Kind::Impulse: rb->applyCentralImpulse(ToBt(c.value)); break;
          case RigidBody::Command::Kind::Velocity: rb->setLinearVelocity(ToBt(c.value)); break;
          case RigidBody::Command::Kind::Reset:
            rb->setLinearVelocity(btVector3(0, 0, 0));
            rb->setAngularVelocity(btVector3(0, 0, 0));
            break;
        }
        rb->activate(true);
      }
      p->body->m_commands.clear();
    }
  }

  void SyncOut() {
    for (PhysicsProxy* p : woken) {
      p->wokeForStep = false;
      p->co->forceActivationState(ISLAND_SLEEPING);
    }
    woken.clear();
    for (PhysicsProxy* p : bodies) {
      btRigidBody* rb = p->Rigid();
      if (p->dynamic && rb->isActive()) {
        const btTransform& t = rb->getWorldTransform();
        Placement& place = p->object->Place();
        place.SetPosition(FromBt(t.getOrigin()));
        place.SetRotation(FromBt(t.getRotation()));
        p->placedPosition = place.Position();  // read back: a parent's transform rounds
        p->placedRotation = place.Rotation();
      }
      p->body->m_velocity = FromBt(rb->getLinearVelocity());
      p->body->m_angularVelocity = FromBt(rb->getAngularVelocity());
      p->body->m_sleeping = !rb->isActive();
    }
  }

  // Lists the objects that really touch. A manifold alone proves nothing, as Bullet also keeps
  // points that are still slightly apart.
  void CollectPairs() {
    current.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* mf = dispatcher.getManifoldByIndexInternal(i);
      const PhysicsProxy* pa = ProxyOf(mf->getBody0());
      const PhysicsProxy* pb = ProxyOf(mf->getBody1());
      if (!pa || !pb || pa->object == pb->object) continue;
      const bool trigger = pa->kind == PhysicsProxy::Kind::Trigger || pb->kind == PhysicsProxy::Kind::Trigger;
      // Trigger zones need a true overlap. Solid shapes get a small allowance, since bodies at
      // rest may settle a hair's breadth apart and would otherwise flicker between touching and
      // not.
      const float limit = trigger ? 0.f : kTouchDistance;
      bool meeting = false;
      for (int j = 0; j < mf->getNumContacts() && !meeting; ++j) meeting = mf->getContactPoint(j).getDistance() <= limit;
      if (!meeting) continue;
      if (pa->serial < pb->serial) current.push_back({pa->serial, pb->serial, pa->object, pb->object, trigger});
      else current.push_back({pb->serial, pa->serial, pb->object, pa->object, trigger});
    }
    // Several colliders on one object give several manifolds for the same two objects. Sorting
    // puts equal keys side by side for unique, and Deliver relies on the order too.
    std::sort(current.begin(), current.end(), [](const ObjectPair& x, const ObjectPair& y) { return x.Key() < y.Key(); });
    current.erase(std::unique(current.begin(), current.end(),
                              [](const ObjectPair& x, const ObjectPair& y) { return x.Key() == y.Key(); }),
                  current.end());
  }

  // Looks up only the address and never follows it, so the pointer may be stale. The serial tells
  // apart an object that left and came back, or a new one at a reused address.
  bool Registered(const SceneObject* o, uint64_t serial) const {
    auto it = objects.find(o);
    return it != objects.end() && it->second.serial == serial;
  }

  enum class Contact : uint8_t { Enter, Exit, Collision };

  // Calls both objects' enabled components. A callback may hide, destroy or switch off
  // anything: exits this causes wait until the callback in progress has been told to everyone,
  // so nobody hears an exit before the matching entry.
  void Notify(const ObjectPair& p, Contact kind) {
    ++depth;
    auto call = [&](SceneObject& self, SceneObject& other) {
      NotifyComponents(self, [&](Component& c) {
        if (kind == Contact::Enter) c.OnTriggerEnter(other);
        else if (kind == Contact::Exit) c.OnTriggerExit(other);
        else c.OnCollision(other);
      });
    };
    const bool begins = kind != Contact::Exit;
    // An exit is told without asking for registration, because an object that has just lost its
    // last shape is no longer in the table. For a beginning, both sides are checked again before
    // the second call, since the first may have removed either.
    if (!begins || Registered(p.objectA, p.a)) call(*p.objectA, *p.objectB);
    if (!begins || (Registered(p.objectA, p.a) && Registered(p.objectB, p.b))) call(*p.objectB, *p.objectA);
    --depth;
    if (depth > 0 || flushing) return;
    flushing = true;
    while (!pendingExits.empty()) {
      // Copied before it is erased, because the callbacks below can add to this list. While
      // flushing is set, such exits join the end of the queue and are told by this loop rather
      // than by a nested one.
      const ObjectPair next = pendingExits.front();
      pendingExits.erase(pendingExits.begin());
      Notify(next, Contact::Exit);
    }
    flushing = false;
  }

  // Exits, then entries and collisions, in key order.
  void Deliver() {
    std::vector<ObjectPair> exits, begins;
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < current.size()) {
      if (j == current.size() || (i < pairs.size() && pairs[i].Key() < current[j].Key())) {
        if (pairs[i].trigger) exits.push_back(pairs[i]);
        ++i;
      } else if (i == pairs.size() || current[j].Key() < pairs[i].Key()) {
        begins.push_back(current[j]);
        ++j;
      } else {
        ++i, ++j;
      }
    }
    // Swapped before any callback runs, so that LeaveAll, when reached from a callback, edits the
    // up-to-date pairs. The loops below use local lists for the same reason.
    pairs.swap(current);
    for (const ObjectPair& p : exits) Notify(p, Contact::Exit);
    for (const ObjectPair& p : begins)
      if (Registered(p.objectA, p.a) && Registered(p.objectB, p.b)) Notify(p, p.trigger ? Contact::Enter : Contact::Collision);
  }

  // The object has no shape left in the world: it leaves every trigger zone it was in, now.
  void LeaveAll(uint64_t serial) {
    std::vector<ObjectPair> leaving;
    // The pairs are taken out before anyone is told, so the next Deliver cannot report the same
    // exits again.
    std::erase_if(pairs, [&](const ObjectPair& p) {
      if (p.a != serial && p.b != serial) return false;
      if (p.trigger) leaving.push_back(p);
      return true;
    });
    if (depth > 0 || flushing) {
      pendingExits.insert(pendingExits.end(), leaving.begin(), leaving.end());
      return;
    }
    for (const ObjectPair& p : leaving) Notify(p, Contact::Exit);
  }

  // The serial is read before Rebuild, which may erase the entry, and the entry is looked up
  // afresh afterwards. A serial of 0 means the object was not in the world and so has no pairs to
  // leave. A body that has lost its last collider keeps its entry but has no shape, so it leaves
  // its zones as well.
  void Changed(SceneObject& object, PhysicsWorld& owner) {
    auto found = objects.find(&object);
    const uint64_t serial = found == objects.end() ? 0 : found->second.serial;
    Rebuild(object, owner);
    if (serial == 0) return;
    found = objects.find(&object);
    const bool shapeLeft = found != objects.end() &&
                           std::any_of(found->second.proxies.begin(), found->second.proxies.end(),
                                       [](const PhysicsProxy* p) { return !p->members.empty(); });
    if (!shapeLeft) LeaveAll(serial);
  }

  // ---- queries ----------------------------------------------------------------------------------------
  // The nearest hit along a ray. Boxes, spheres and capsules are met in closed form; meshes and
  // compound bodies go through Bullet's own test.
  struct RayQuery : btBroadphaseRayCallback {
    Vec3 origin, direction;  // direction unit length
    LayerMask mask = kAllLayers;
    bool triggers = false;
    const PhysicsProxy* best = nullptr;
    Vec3 normal{0.f};
    int part = -1;

    bool process(const btBroadphaseProxy* proxy) override {
      return process(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    bool process(const btCollisionObject* co) {
      const PhysicsProxy* p = ProxyOf(co);
      if (!p || (!triggers && p->kind == PhysicsProxy::Kind::Trigger)) return true;
      if (!(mask & LayerBit(p->object->Layer()))) return true;
      const btTransform& t = co->getWorldTransform();
      const Quat rotation = FromBt(t.getRotation());
      const Vec3 localOrigin = glm::inverse(rotation) * (origin - FromBt(t.getOrigin()));
      const Vec3 localDir = glm::inverse(rotation) * direction;
      float distance = m_lambda_max;
      Vec3 localNormal{0.f};
      int hitPart = -1;
      bool hit = false;
      const btCollisionShape* shape = co->getCollisionShape();
      switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
          hit = HitBox(localOrigin, localDir, FromBt(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin()),
                       distance, localNormal);
          break;
        case SPHERE_SHAPE_PROXYTYPE:
          hit = HitSphere(localOrigin, localDir, Vec3(0.f), static_cast<const btSphereShape*>(shape)->getRadius(),
                          distance, localNormal);
          break;
        case CAPSULE_SHAPE_PROXYTYPE: {
          const auto* capsule = static_cast<const btCapsuleShape*>(shape);
          hit = HitCapsule(localOrigin, localDir, capsule->getRadius(), capsule->getHalfHeight(), distance, localNormal);
          break;
        }
        default: {  // meshes, compounds
          struct Closest : btCollisionWorld::ClosestRayResultCallback {
            using ClosestRayResultCallback::ClosestRayResultCallback;
            int part = -1;
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
              part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
              return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
            }
          };
          const btVector3 from = ToBt(origin), to = ToBt(origin + direction * m_lambda_max);
          Closest closest(from, to);
          btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                          btTransform(btQuaternion::getIdentity(), to),
                                          const_cast<btCollisionObject*>(co), shape, t, closest);
          if (closest.hasHit()) {
            hit = true;
            distance = closest.m_closestHitFraction * m_lambda_max;
            localNormal = glm::inverse(rotation) * glm::normalize(FromBt(closest.m_hitNormalWorld));
            hitPart = closest.part;
          }
        }
      }
      if (hit && distance < m_lambda_max) {
        m_lambda_max = distance;  // nothing further away matters now
        best = p;
        normal = rotation * localNormal;
        part = hitPart;
      }
      return true;
    }

    // Each test gives the entry distance (below the current limit) and the outward normal
    // there; a ray starting inside the shape does not hit it.
    static bool HitBox(const Vec3& o, const Vec3& d, const Vec3& half, float& distance, Vec3& n) {
      float enter = -1e30f, leave = 1e30f;
      int axis = -1;
      for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-9f) {
          if (std::fabs(o[i]) > half[i]) return false;
          continue;
        }
        float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) enter = t1, axis = i;
        leave = std::min(leave, t2);
        if (enter > leave) return false;
      }
      if (axis < 0 || enter < 0.f || enter >= distance) return false;
      n = Vec3(0.f);
      n[axis] = d[axis] > 0.f ? -1.f : 1.f;
      distance = enter;
      return true;
    }

    // Expects d to be of unit length, which drops the quadratic's leading factor. From 5 units
    // away towards the centre of a sphere of radius 1, b is -5 and k is 24, so the root is 1 and
    // the hit is at 4.
    static bool HitSphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, float& distance, Vec3& n) {
      const Vec3 oc = o - c;
      const float b = glm::dot(oc, d), k = glm::dot(oc, oc) - r * r;
      if (k <= 0.f) return false;  // inside
      const float disc = b * b - k;
      if (disc < 0.f) return false;
      const float t = -b - std::sqrt(disc);
      if (t < 0.f || t >= distance) return false;
      distance = t;
      n = glm::normalize(oc + d * t);
      return true;
    }

    static bool HitCapsule(const Vec3& o, const Vec3& d, float r, float halfSpan, float& distance, Vec3& n) {
      const Vec3 nearest{0.f, std::clamp(o.y, -halfSpan, halfSpan), 0.f};
      if (glm::dot(o - nearest, o - nearest) <= r * r) return false;  // inside
      bool hit = false;
      const float a = d.x * d.x + d.z * d.z;
      if (a > 1e-12f) {  // the side: an infinite cylinder cut to the span
        const float b = o.x * d.x + o.z * d.z, k = o.x * o.x + o.z * o.z - r * r;
        const float disc = b * b - a * k;
        if (disc >= 0.f) {
          const float t = (-b - std::sqrt(disc)) / a;
          const float y = o.y + d.y * t;
          if (t >= 0.f && t < distance && std::fabs(y) <= halfSpan) {
            distance = t;
            n = glm::normalize(Vec3(o.x + d.x * t, 0.f, o.z + d.z * t));
            hit = true;
          }
        }
      }
      // Both caps are tested as whole spheres. Their inner halves lie within the capsule, so they
      // cannot give a hit ahead of the true entry. Each call comes before "|| hit" so that it runs
      // even after the side was hit and can still bring the distance down.
      hit = HitSphere(o, d, {0.f, halfSpan, 0.f}, r, distance, n) || hit;
      hit = HitSphere(o, d, {0.f, -halfSpan, 0.f}, r, distance, n) || hit;
      return hit;
    }
  };
};

// ---- PhysicsWorld ---------------------------------------------------------------------------------------
PhysicsWorld& PhysicsWorld::Of(Engine& engine) { return engine.SystemOf<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld() : m(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// The order matters: placements are written back before the callbacks, so these see where things
// are after the step.
void PhysicsWorld::PhysicsStep(float dt) {
  m->SyncIn(*this);
  // With 0 substeps Bullet takes a single step of exactly dt, without dividing it up or carrying a
  // remainder over to the next call.
  m->world.stepSimulation(dt, 0, dt);
  m->SyncOut();
  m->CollectPairs();
  m->Deliver();
}

void PhysicsWorld::Attach(Collider& collider) {
  collider.m_world = this;
  m->Changed(collider.Object(), *this);
}

void PhysicsWorld::Detach(Collider& collider) {
  collider.m_world = nullptr;
  m->Changed(collider.Object(), *this);
}

void PhysicsWorld::Attach(RigidBody& body) {
  body.m_world = this;
  m->Changed(body.Object(), *this);
}

void PhysicsWorld::Detach(RigidBody& body) {
  body.m_world = nullptr;
  // Cleared before Changed, which destroys the proxy this points to. Commands still queued are
  // dropped, so they cannot reach a later body if the component is attached again.
  body.m_proxy = nullptr;
  body.m_commands.clear();
  m->Changed(body.Object(), *this);
}

void PhysicsWorld::SettingsSet(SceneObject& object) {
  if (std::find(m->reshaped.begin(), m->reshaped.end(), &object) == m->reshaped.end()) m->reshaped.push_back(&object);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Warning("IgnoreLayerCollision: layers are 0..31, got " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  // Both directions are kept equal, so LayersCollide needs to look at only one of them. For layers
  // 3 and 5 this is bit 5 of ignored[3] and bit 3 of ignored[5].
  if (ignore) {
    m->ignored[a] |= 1u << b;
    m->ignored[b] |= 1u << a;
  } else {
    m->ignored[a] &= ~(1u << b);
    m->ignored[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return m->LayersCollide(a, b); }

namespace {
// A ray query from origin along direction (any length) up to range; false for a ray that
// cannot hit anything.
bool Aim(PhysicsWorld::Impl::RayQuery& query, const Vec3& origin, const Vec3& direction, float range) {
  const float length = glm::length(direction);
  if (!(range > 0.f) || !(length > 1e-6f) || !std::isfinite(range)) return false;
  query.origin = origin;
  query.direction = direction / length;
  for (int i = 0; i < 3; ++i) {
    query.m_rayDirectionInverse[i] = query.direction[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : 1.f / query.direction[i];
    query.m_signs[i] = query.m_rayDirectionInverse[i] < 0.f;
  }
  query.m_lambda_max = range;
  return true;
}

std::optional<RayHit> HitOf(const PhysicsWorld::Impl::RayQuery& query) {
  if (!query.best) return std::nullopt;
  const PhysicsProxy* p = query.best;
  RayHit hit;
  hit.object = p->object;
  if (p->members.size() == 1) hit.collider = p->members[0].collider;
  else if (query.part >= 0 && size_t(query.part) < p->members.size()) hit.collider = p->members[size_t(query.part)].collider;
  hit.distance = query.m_lambda_max;
  hit.point = query.origin + query.direction * hit.distance;
  hit.normal = query.normal;
  return hit;
}

// The proxies whose bounds overlap a box, filtered as ray queries filter them; all of them, or
// only whether there is one.
struct BoundsProbe : btBroadphaseAabbCallback {
  LayerMask mask = kAllLayers;
  bool triggers = false;
  std::vector<const PhysicsProxy*>* out = nullptr;  // none: stop at the first
  bool found = false;
  bool process(const btBroadphaseProxy* proxy) override {
    const PhysicsProxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!p || (!triggers && p->kind == PhysicsProxy::Kind::Trigger) || !(mask & LayerBit(p->object->Layer()))) return true;
    found = true;
    if (!out) return false;
    out->push_back(p);
    return true;
  }
};
}  // namespace

std::optional<RayHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float range, LayerMask mask,
                                            TriggerQuery triggers) const {
  Impl::RayQuery query;
  if (!Aim(query, origin, direction, range)) return std::nullopt;
  query.mask = mask;
  query.triggers = triggers == TriggerQuery::Collide;
  m->broadphase.rayTest(ToBt(origin), ToBt(origin + query.direction * range), query);
  return HitOf(query);
}

std::optional<RayHit> PhysicsWorld::RaycastAmong(const std::vector<const PhysicsProxy*>& candidates, const Vec3& origin,
                                                 const Vec3& direction, float range) const {
  Impl::RayQuery query;  // the candidates were filtered when gathered
  if (!Aim(query, origin, direction, range)) return std::nullopt;
  query.triggers = true;
  for (const PhysicsProxy* p : candidates) query.process(p->co.get());
  return HitOf(query);
}

bool PhysicsWorld::AnyBoundsIn(const Vec3& lo, const Vec3& hi, LayerMask mask, TriggerQuery triggers) const {
  BoundsProbe probe;
  probe.mask = mask;
  probe.triggers = triggers == TriggerQuery::Collide;
  m->broadphase.aabbTest(ToBt(glm::min(lo, hi)), ToBt(glm::max(lo, hi)), probe);
  return probe.found;
}

void PhysicsWorld::GatherBoundsIn(const Vec3& lo, const Vec3& hi, LayerMask mask, TriggerQuery triggers,
                                  std::vector<const PhysicsProxy*>& out) const {
  BoundsProbe probe;
  probe.mask = mask;
  probe.triggers = triggers == TriggerQuery::Collide;
  probe.out = &out;
  m->broadphase.aabbTest(ToBt(glm::min(lo, hi)), ToBt(glm::max(lo, hi)), probe);
}

void PhysicsWorld::AppendDebugLines(std::vector<DebugLine>& lines) const {
  for (const auto& p : m->proxies) {
    const btRigidBody* rb = p->Rigid();
    Color color = p->kind == PhysicsProxy::Kind::Trigger ? Color{1.f, 0.9f, 0.1f, 1.f} : Color{0.2f, 1.f, 0.3f, 1.f};
    if (rb && !rb->isActive()) color = Color{0.55f, 0.55f, 0.55f, 1.f};
    // Draws the proxies' members, so a mesh collider that Rebuild left out of a body does not
    // appear. Sleeping bodies are grey.
    for (const Member& mem : p->members) mem.collider->AppendWireframe(lines, color);
  }
}
