/*
 * Checks how an event calls its subscribers when they leave during a raise or are destroyed.
 * Listeners write what they hear into the fixture's journal, and all tests share one static event,
 * so subscriptions must be cleared between them.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/Event.h"

namespace {
using Journal = std::vector<std::string>;
static Event<int> Rang;

struct Listener : Component {
  Journal* j = nullptr;
  std::string name;
  Listener* victim = nullptr;  // unsubscribed by this listener when it hears the event
  void Hear(int v) {
    j->push_back(name + ":" + std::to_string(v));
    if (victim) Rang.Unsubscribe(victim, &Listener::Hear);
  }
  void HearAndLeave(int v) {
    j->push_back(name + " leaves:" + std::to_string(v));
    Rang.Unsubscribe(this, &Listener::HearAndLeave);
  }
};

class EventTest : public EngineTest {
 protected:
  // The event outlives the test's listeners, so leftover subscriptions would carry over into the
  // next test.
  void TearDown() override { Rang.Clear(); }
  Listener& make(const std::string& name) {
    Listener& l = engine.Create(name).Add<Listener>();
    l.j = &j;
    l.name = name;
    return l;
  }
};
}  // namespace

TEST_F(EventTest, RaisesInSubscriptionOrderAndNothingWithoutSubscribers) {
  Rang.Invoke(1);  // no subscribers: nothing happens
  Listener& a = make("a");
  Listener& b = make("b");
  // Subscribed against the order of creation, so the two orders can be told apart.
  Rang.Subscribe(&b, &Listener::Hear);
  Rang.Subscribe(&a, &Listener::Hear);
  Rang.Invoke(7);
  EXPECT_EQ(j, (Journal{"b:7", "a:7"}));
}

TEST_F(EventTest, UnsubscribingDuringARaiseCountsFromTheNextRaise) {
  Listener& a = make("a");
  Listener& b = make("b");
  Listener& c = make("c");
  a.victim = &c;
  Rang.Subscribe(&a, &Listener::Hear);
  Rang.Subscribe(&b, &Listener::HearAndLeave);
  Rang.Subscribe(&c, &Listener::Hear);
  Rang.Invoke(1);
  // c still hears this raise although a has already unsubscribed it.
  EXPECT_EQ(j, (Journal{"a:1", "b leaves:1", "c:1"}));
  j.clear();
  Rang.Invoke(2);
  EXPECT_EQ(j, (Journal{"a:2"}));
  EXPECT_EQ(Rang.Count(), 1);
}

TEST_F(EventTest, UnsubscribeMatchesOwnerAndMethodAndDestroyedOwnersAreDropped) {
  Listener& a = make("a");
  Listener& b = make("b");
  Rang.Subscribe(&a, &Listener::Hear);
  Rang.Subscribe(&b, &Listener::Hear);
  Rang.Unsubscribe(&a, &Listener::HearAndLeave);  // other method: no effect
  EXPECT_EQ(Rang.Count(), 2);
  // b never unsubscribes; the raise itself must skip an owner that is gone.
  b.Object().Destroy();
  Frames(1);
  Rang.Invoke(3);
  EXPECT_EQ(j, (Journal{"a:3"}));
}
