#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

// Writes every contact callback into a journal as "<name>.<Callback>:<other's name>".
class ContactLog : public Component {
 public:
  ContactLog(std::vector<std::string>& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
  void OnTriggerEnter(SceneObject& other) override { note("Enter", other); }
  void OnTriggerExit(SceneObject& other) override { note("Exit", other); }
  void OnCollision(SceneObject& other) override { note("Collision", other); }

 private:
  void note(const char* what, SceneObject& other) { m_journal.push_back(m_name + "." + what + ":" + other.Name()); }
  std::vector<std::string>& m_journal;
  std::string m_name;
};

// Small physics scenes built straight into the engine.
class PhysicsTest : public EngineTest {
 protected:
  // A 20 x 20 m floor slab whose top face is at y = 0.
  SceneObject& Floor(const std::string& name = "floor") {
    SceneObject& o = engine.Create(name);
    o.Place().SetLocalPosition({0, -0.5f, 0});
    o.Add<BoxCollider>().SetSize({20, 1, 20});
    return o;
  }

  SceneObject& Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(0.4f)) {
    SceneObject& o = engine.Create(name);
    o.Place().SetLocalPosition(position);
    o.Add<BoxCollider>().SetSize(size);
    o.Add<RigidBody>();
    return o;
  }

  SceneObject& Zone(const std::string& name, const Vec3& position, const Vec3& size) {
    SceneObject& o = engine.Create(name);
    o.Place().SetLocalPosition(position);
    auto& c = o.Add<BoxCollider>();
    c.SetSize(size);
    c.SetIsTrigger(true);
    return o;
  }

  // An upright person-sized capsule on a kinematic body: moved by code, like agents and the player.
  SceneObject& Walker(const std::string& name, const Vec3& position) {
    SceneObject& o = engine.Create(name);
    o.Place().SetLocalPosition(position);
    auto& c = o.Add<CapsuleCollider>();
    c.SetRadius(0.3f);
    c.SetHeight(1.8f);
    c.SetCenter({0, 0.9f, 0});
    o.Add<RigidBody>().SetIsKinematic(true);
    return o;
  }

  int Count(const std::string& entry) const { return int(std::count(j.begin(), j.end(), entry)); }

  void Seconds(float seconds, float dt = 0.02f) { Frames(int(seconds / dt + 0.5f), dt); }
};
