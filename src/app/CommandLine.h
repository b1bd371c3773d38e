#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/Game.h"

// What the command line asks of one run of the executable.
struct LaunchOptions {
  GameOptions game;
  bool headless = false;
  bool fixedStep = false;       // unbounded runs: fixed frames instead of the wall clock
  int frames = -1;              // -1: not bounded by frames
  float seconds = -1.f;         // -1: not bounded by game time
  int benchFrames = -1;
  std::string screenshot;
  std::string benchStore;
  std::vector<float> standAt;   // empty, or X, Y, Z (metres) and YAW (degrees)
  float startHour = -1.f;       // the store clock's start hour, 0..24; -1: the scene's
  bool autopilot = false;       // the store plays itself through the input layer
  int days = -1;                // with the autopilot: quit after this many days (-1: never)
  int benchQueue = 0;           // customers lined up at the counter once the store has started
  int benchStreet = -1;         // people the street holds at most, after a run-ahead; -1: the scene's, no run-ahead
};

// Reads the command line into launch. Returns -1 when the game is to run; otherwise the exit
// status, after the help (0) or a message naming the faulty option and what it takes (2) was
// written to out or err. Every number is checked for its range: nothing that is not a finite
// number in range (nan, 1e30, a seed of -1) gets through.
int ParseCommandLine(int argc, const char* const* argv, LaunchOptions& launch, std::ostream& out, std::ostream& err);
