#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AutopilotHands.h"

class BoxContainer;
class CustomerAI;
class Game;
class LogCapture;

// What one played day came to, logged when its summary is confirmed.
struct AutopilotDay {
  int day = 0;
  int level = 0;
  float coins = 0.f;
  float sales = 0.f;    // coins taken at the counter
  int served = 0;       // customers who paid
  int gaveUp = 0;       // customers who left the shop without paying
  int stuck = 0;        // times a person stood stuck (made no way for its stuck time)
  int errors = 0;       // error lines logged
  int failedSteps = 0;  // steps that ran out of time and were dropped
  int frames = 0;
  int openFrames = 0;  // frames the shop was open
  int fullFrames = 0;  // of those, frames it held all the customers it admits at once
  int saleFrames = 0;  // frames a customer's products lay on the counter until it had paid
  int awayFrames = 0;  // of those, frames nobody was at the till
  double frameMs = 0.0;  // wall-clock milliseconds of a frame on average (the autopilot and the game)
};

// A player that runs the store alone, through the input layer only (see AutopilotHands): it opens
// the shop in the morning, serves every customer at the counter by taps and keys, fills the
// shelves from the delivered boxes and bins the empty ones, buys stock, licences, sections and
// shelves on the laptop when it can pay, puts new shelves up, and confirms each day's end. It
// reads the scene to decide, like a person looking at the screen. Its plan is a queue of small
// named steps, each with a time budget; a step out of time is logged and the plan starts over.
class Autopilot {
 public:
  // days: stop after this many confirmed day ends (-1: never)
  // printDays: also write the line a day to standard output (the game run, not the tests)
  Autopilot(Game& game, int days, bool printDays = false);
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  void Frame();  // this frame's decision and input; call before each game frame
  bool Finished() const { return m_days >= 0 && int(m_played.size()) >= m_days; }
  const std::vector<AutopilotDay>& Played() const { return m_played; }
  const AutopilotDay& Today() const { return m_today; }

 private:
  struct Step {
    std::string name;
    std::function<bool()> run;  // one frame of it; true when done
    float budget = 20.f;        // game seconds before it is given up
  };
  void plan();  // the next errand, when nothing is under way
  void add(std::string name, std::function<bool()> run, float budget = 20.f);
  void dropPlan(const std::string& why);
  void watchPeople();
  void countLog();
  void dayDone();

  // errands
  bool endOfDay();
  bool openShop();
  bool serve();
  bool restock();
  bool laptopErrand();
  bool placeFurniture();
  void handsFree();  // first step of an errand away from the counter
  // a step that walks up to a box lying on the floor, to `distance` from it on this side
  void walkUpTo(std::string name, BoxContainer* box, float distance);

  Game& m_game;
  AutopilotHands m_hands;
  int m_days;
  bool m_printDays;
  std::deque<Step> m_plan;
  float m_stepTime = 0.f;
  int m_wait = 0;  // frames to let pass before the next decision
  long m_frames = 0;
  double m_dayStarted = 0.0;  // wall-clock seconds
  std::unique_ptr<LogCapture> m_log;
  std::vector<AutopilotDay> m_played;
  AutopilotDay m_today;
  std::map<const CustomerAI*, int> m_people;  // bit 0: shopping, bit 1: paying, bit 2: stuck
  float m_laptopAfter = 0.f;  // game time before which the laptop is not visited again
  int m_spotTried = 0;       // the furniture spot to try next
  int m_aimTry = 0;          // the point of a shelf portion, and where to stand, to try next
  float m_lastPlaced = 0.f;  // step time of the last unit put onto a shelf
  int m_boxUnits = 0;        // units in the box being emptied, the frame before
  std::map<const BoxContainer*, float> m_boxRested;  // boxes no unit went out of, and till when they are left
};
