/*
 * Drives coroutine sequences through the engine's frame loop and checks when they resume and what
 * ends them. Runner's coroutines append to a journal owned by the fixture. A test starts some of
 * them, steps time with Frames() and compares the whole journal, so a line that is missing, extra
 * or out of order fails. A body runs inside StartSequence up to its first wait, and what follows
 * runs only while frames are stepped. Handles, hiding and destroying are then used to cut
 * sequences short.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/Ref.h"

namespace {
using Journal = std::vector<std::string>;

// The coroutine bodies write through j without a null check, so it must be set before one is
// started; SequenceTest::make does that.
struct Runner : Component {
  Journal* j = nullptr;

  Sequence waits(float seconds) {
    j->push_back("begin");
    co_await Wait(seconds);
    j->push_back("after wait");
  }
  Sequence realWaits(float seconds) {
    co_await WaitReal(seconds);
    j->push_back("after real wait");
  }
  Sequence frames() {
    j->push_back("f" + std::to_string(Time::frameCount));
    co_await NextFrame();
    j->push_back("f" + std::to_string(Time::frameCount));
    co_await EndOfFrame();
    j->push_back("eof" + std::to_string(Time::frameCount));
  }
  // The tag is taken by value so that the coroutine keeps its own copy across the wait.
  Sequence child(std::string tag) {
    co_await Wait(0.1f);
    j->push_back("child " + tag);
  }
  Sequence parent() {
    co_await child("one");
    j->push_back("parent after one");
    co_await child("two");
    j->push_back("parent done");
  }
  Sequence hidesItself() {
    co_await NextFrame();
    // Hiding the object does not unwind the running body. It goes on to its next co_await and is
    // not resumed after that.
    Object().SetActive(false);
    j->push_back("still running until the next wait");
    co_await NextFrame();
    j->push_back("never");
  }
};

class SequenceTest : public EngineTest {
 protected:
  // This initializer calls make(), which uses engine and j. Both come from the base fixture, so
  // they exist before this member is set up.
  Runner& runner = make();
  Runner& make() {
    Runner& r = engine.Create("runner").Add<Runner>();
    r.j = &j;
    return r;
  }
};
}  // namespace

TEST_F(SequenceTest, RunsAtOnceUpToTheFirstWaitThenResumesWhenGameTimeHasPassed) {
  SequenceHandle h = runner.StartSequence(runner.waits(0.1f));
  EXPECT_EQ(j, (Journal{"begin"}));
  EXPECT_TRUE(h.IsRunning());
  Frames(4, 0.02f);  // 0.08 s
  EXPECT_EQ(j.size(), 1u);
  Frames(1, 0.02f);  // 0.10 s
  EXPECT_EQ(j.back(), "after wait");
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(engine.Sequences().Count(), 0);
}

TEST_F(SequenceTest, ZeroTimeScaleHoldsGameWaitsButNotRealWaits) {
  runner.StartSequence(runner.waits(0.5f));
  runner.StartSequence(runner.realWaits(0.5f));
  // With the scale at 0, sixty frames of 0.02 s let 1.2 s of real time pass but no game time, so
  // only the real 0.5 s wait ends. The 26 frames below then give 0.52 s of game time, one frame
  // more than the wait needs.
  Time::timeScale = 0.f;
  Frames(60, 0.02f);
  EXPECT_EQ(j, (Journal{"begin", "after real wait"}));
  Time::timeScale = 1.f;
  Frames(26, 0.02f);
  EXPECT_EQ(j.back(), "after wait");
}

TEST_F(SequenceTest, EveryWaitLastsAtLeastUntilTheNextFrameAndEndOfFrameComesAfterTheFrame) {
  runner.StartSequence(runner.frames());  // started between frames: frame 0 is next
  Frames(1);
  EXPECT_EQ(j, (Journal{"f0", "f0", "eof0"}));
  j.clear();
  struct Waiter : Component {
    Journal* j;
    void OnFrame() override {
      // Starting from inside frame 1 is the point: a zero wait must not resume within that same
      // frame, so the journal has to say frame 2.
      if (Time::frameCount == 1) StartSequence(zero());
    }
    Sequence zero() {
      co_await Wait(0.f);
      j->push_back("resumed in frame " + std::to_string(Time::frameCount));
    }
  };
  engine.Create("w").Add<Waiter>().j = &j;
  Frames(3);
  EXPECT_EQ(j, (Journal{"resumed in frame 2"}));
}

TEST_F(SequenceTest, ChildSequencesRunInsideTheirParent) {
  runner.StartSequence(runner.parent());
  // Each child waits 0.1 s, which is five frames of 0.02 s. The second child starts within frame
  // 5, as soon as the first one ends, and so finishes in frame 10.
  Frames(4);
  EXPECT_TRUE(j.empty());
  Frames(1);
  EXPECT_EQ(j, (Journal{"child one", "parent after one"})) << "the parent goes on as soon as its child ends";
  Frames(5);
  EXPECT_EQ(j, (Journal{"child one", "parent after one", "child two", "parent done"}));
}

TEST_F(SequenceTest, HandleStopsOneSequenceAndStoppingAParentStopsItsChild) {
  SequenceHandle a = runner.StartSequence(runner.waits(0.1f));
  SequenceHandle b = runner.StartSequence(runner.parent());
  a.Stop();
  b.Stop();
  Frames(20);
  EXPECT_EQ(j, (Journal{"begin"}));
  EXPECT_FALSE(a.IsRunning());
  a.Stop();  // stopping twice is harmless
}

TEST_F(SequenceTest, HidingTheObjectStopsItsSequencesAndStartingOnAHiddenObjectDoesNothing) {
  runner.StartSequence(runner.waits(0.1f));
  runner.StartSequence(runner.hidesItself());
  // hidesItself resumes in the first frame and hides the object, long before the 0.1 s wait of the
  // other sequence is over. That one therefore never writes "after wait".
  Frames(10);
  EXPECT_EQ(j, (Journal{"begin", "still running until the next wait"}));
  SequenceHandle h = runner.StartSequence(runner.waits(0.1f));
  EXPECT_TRUE(h.Empty());
  EXPECT_EQ(j.size(), 2u) << "not run even up to its first wait";
  runner.Object().SetActive(true);
  Frames(10);
  EXPECT_EQ(j.size(), 2u) << "showing again does not bring stopped sequences back";
}

TEST_F(SequenceTest, DestroyingTheObjectStopsItsSequences) {
  runner.StartSequence(runner.waits(0.1f));
  runner.Object().Destroy();
  Frames(10);
  EXPECT_EQ(j, (Journal{"begin"}));
  EXPECT_EQ(engine.Sequences().Count(), 0);
}

TEST_F(SequenceTest, ValueParametersAndRefsSurviveWaits) {
  struct Mover : Component {
    // Both the Ref and the label live in the coroutine's own frame. The Ref tests false once its
    // object is destroyed, so the body can check it after the wait.
    Sequence carry(Ref<SceneObject> box, std::string label, Journal* j) {
      co_await Wait(0.05f);
      j->push_back(label + (box ? " alive" : " gone"));
    }
  };
  Mover& m = engine.Create("m").Add<Mover>();
  SceneObject& box = engine.Create("box");
  // Forty characters exceed the inline buffer of the usual std::string implementations, so this
  // label sits on the heap while "second" below fits inside the string object. Both kinds have to
  // survive the wait.
  m.StartSequence(m.carry(Ref<SceneObject>(box), std::string(40, 'x'), &j));
  m.StartSequence(m.carry(Ref<SceneObject>(box), "second", &j));
  box.Destroy();
  Frames(5);
  EXPECT_EQ(j, (Journal{std::string(40, 'x') + " gone", "second gone"}));
}
