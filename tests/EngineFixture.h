#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

// A fresh engine per test, advanced in fixed frames.
class EngineTest : public ::testing::Test {
 protected:
  std::vector<std::string> j;  // a journal for Recorders; declared first so it outlives the engine
  Engine engine;
  void Frames(int count, float dt = 0.02f) {
    for (int i = 0; i < count; ++i) engine.Frame(dt);
  }
  // Adds an engine system (input, cameras, ...) and returns it; the engine owns it.
  template <class T, class... A>
  T& AddSystem(A&&... args) {
    auto system = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *system;
    engine.AddSystem(std::move(system));
    return ref;
  }
};

// Writes every hook it receives into a shared journal, as "<name>.<Hook>".
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
  void note(const std::string& what) { m_journal.push_back(m_name + "." + what); }

 protected:
  void OnCreated() override { note("Created"); }
  void OnEnabled() override { note("Enabled"); }
  void OnStart() override { note("Start"); }
  void OnFrame() override { note("Frame"); }
  void OnPhysicsStep() override { note("Physics"); }
  void OnLateFrame() override { note("Late"); }
  void OnDisabled() override { note("Disabled"); }
  void OnDestroyed() override { note("Destroyed"); }

 private:
  std::vector<std::string>& m_journal;
  std::string m_name;
};
