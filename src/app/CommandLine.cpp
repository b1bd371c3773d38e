/*
 * Turns the command line into LaunchOptions with the CLI11 library. Options are first declared,
 * mostly bound straight to a field of launch, so a field keeps its default when its option is
 * absent. The two validator makers check an argument's text before it is converted, and a refusal
 * comes back as a parse error. After a successful parse the values that could not be bound
 * directly are filled in.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "platform/core/NumberText.h"

namespace {
// The bounds of a range as a reader writes them: 0.0001, 1000000, -10000.
std::string Readable(double value) { return NumberText::GeneralText(float(value)); }

// A number (decimal, with a fraction or an exponent if wanted) from lowest to highest.
CLI::Validator NumberFrom(double lowest, double highest) {
  // The text is built once for both the refusal and the help. Only this text goes through a float;
  // the comparison below uses the doubles themselves.
  const std::string range = "from " + Readable(lowest) + " to " + Readable(highest);
  return CLI::Validator(
      [lowest, highest, range](std::string& input) -> std::string {
        char* end = nullptr;
        // strtod stops at the first character it cannot use: for "12x" end lies two characters in,
        // short of the size of three, so the text is refused. It also reads "nan" and "inf", and
        // nan compares false with both bounds, so isfinite has to catch it.
        const double value = std::strtod(input.c_str(), &end);
        if (input.empty() || end != input.c_str() + input.size() || !std::isfinite(value) || value < lowest ||
            value > highest)
          return "takes a number " + range + ", not \"" + input + "\"";
        // An empty string tells CLI11 that the argument is accepted; other text is the message.
        return {};
      },
      "NUMBER " + range);
}

// A whole number in decimal digits (a sign only for a negative one) from lowest to highest.
template <class T>
CLI::Validator WholeFrom(T lowest, T highest) {
  const std::string range = "from " + std::to_string(lowest) + " to " + std::to_string(highest);
  return CLI::Validator(
      [lowest, highest, range](std::string& input) -> std::string {
        T value{};
        const char* first = input.data();
        const char* last = first + input.size();
        // from_chars takes neither leading blanks nor a plus sign, and reports a number too large
        // for T as an error instead of clamping it. For an unsigned T a minus sign is an error
        // too, so a seed of -1 cannot wrap round to a huge one.
        auto [end, error] = std::from_chars(first, last, value);
        if (input.empty() || error != std::errc() || end != last || value < lowest || value > highest)
          return "takes a whole number " + range + ", not \"" + input + "\"";
        return {};
      },
      "WHOLE NUMBER " + range);
}
}  // namespace

int ParseCommandLine(int argc, const char* const* argv, LaunchOptions& launch, std::ostream& out, std::ostream& err) {
  CLI::App app{"minimart: run your own little supermarket"};
  // An alias into launch, so the options bound through it land in the caller's struct.
  GameOptions& options = launch.game;
  bool noVsync = false;
  // Held as text until the parse is over, so options.seed stays unset when no seed was given.
  std::string seed;
  app.add_flag("--headless", launch.headless, "Run without a window (tests, benchmarks, autopilot)");
  app.add_option("--scene", options.startScene, "Start in scene N instead of the launch flow")->check(WholeFrom(0, 99));
  auto* framesOpt =
      app.add_option("--frames", launch.frames, "Run N frames, then quit")->check(WholeFrom(0, 1'000'000'000));
  // The two bounds shut each other out: a run is limited by frames or by game time, not both.
  app.add_option("--seconds", launch.seconds, "Run S seconds of game time, then quit")
      ->check(NumberFrom(0, 1'000'000))
      ->excludes(framesOpt);
  app.add_flag("--fixed-dt", launch.fixedStep, "Advance frames in fixed steps instead of following the wall clock");
  // The lower bound must stay above zero, since Game::AdvanceSeconds divides by this length.
  app.add_option("--dt", options.fixedDt, "Length of one fixed frame in seconds (default 1/60)")
      ->check(NumberFrom(0.0001, 1));
  auto* dataDirOpt = app.add_option("--data-dir", options.dataDir, "Folder for saves, settings and the log");
  // T is spelled out because the two bounds have different types and could not be deduced as one.
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the game's randomness")
                      ->check(WholeFrom<uint64_t>(0, UINT64_MAX));
  auto* shotOpt =
      app.add_option("--screenshot", launch.screenshot, "After the run, write what the window shows to FILE.png");
  app.add_option("--bench-frames", launch.benchFrames, "Run N frames as fast as possible and print the frame times")
      ->check(WholeFrom(1, 1'000'000'000));
  app.add_option("--width", options.windowWidth, "Window width in pixels (default 1280)")->check(WholeFrom(64, 16384));
  app.add_option("--height", options.windowHeight, "Window height in pixels (default 720)")
      ->check(WholeFrom(64, 16384));
  app.add_flag("--fullscreen", options.fullscreen, "Start in full screen (F11 switches)");
  app.add_option("--ads", options.ads,
                 "The local stand-in ad network: fail, slow, showfail (comma-separated; default: $MINIMART_ADS)");
  app.add_flag("--developer", options.developer, "Developer shortcuts: the keypad's keys 1-9 queue free deliveries");
  app.add_flag("--no-vsync", noVsync, "Do not wait for the display's refresh");
  app.add_option("--lighting", options.lighting,
                 "Shade lit surfaces per pixel or per vertex (default auto: per vertex without a GPU)")
      ->check(CLI::IsMember({"auto", "pixel", "vertex"}));
  // At 0 Game::Boot turns shadows off and still hands the renderer a map size of 1.
  app.add_option("--shadow-map", options.shadowMapSize,
                 "Texels per side of the sun's shadow map (default 2048; 0: no shadows)")
      ->check(WholeFrom(0, 8192));
  app.add_option("--shadow-distance", options.shadowDistance, "Metres around the camera that receive shadows (default 16)")
      ->check(NumberFrom(2, 200));
  // The saves are replaced, so the folder has to be named; without needs() this would fall on the
  // default folder.
  app.add_option("--bench-store", launch.benchStore,
                 "Before starting, replace the saves in the data folder with a store played for many days "
                 "(full: every section open, shelves, fridges and freezers stocked to the brim)")
      ->check(CLI::IsMember({"full"}))
      ->needs(dataDirOpt);
  // One argument such as 1,0,2.5,90 is split at the commas into four values, and the range check
  // runs on each of them, the yaw included.
  app.add_option("--stand-at", launch.standAt,
                 "Put the player at X,Y,Z (metres, feet) turned YAW degrees once the scene is loaded")
      ->expected(4)
      ->delimiter(',')
      ->check(NumberFrom(-10000, 10000));
  app.add_option("--bench-queue", launch.benchQueue,
                 "Once the store has started, line N customers up at the checkout counter with products in hand")
      ->check(WholeFrom(0, 12));
  app.add_option("--bench-street", launch.benchStreet,
                 "Let at most N people walk the street, and first run 25 s of game time in long frames so "
                 "they are out (the same run-ahead for every N, so the light is the same)")
      ->check(WholeFrom(0, 20));
  app.add_option("--start-hour", launch.startHour, "Start the store's clock at this hour (0 to 24) instead of the scene's")
      ->check(NumberFrom(0, 23.99));
  auto* autopilotOpt = app.add_flag("--autopilot", launch.autopilot,
                                    "The store plays itself: opens, serves, restocks, orders and grows (the store scene)");
  // Refused without --autopilot; left out, the field stays at -1 and the autopilot has no last
  // day.
  app.add_option("--days", launch.days, "With --autopilot: quit after N game days")
      ->check(WholeFrom(1, 100'000))
      ->needs(autopilotOpt);
  // A screenshot reads the window's pixels, and a headless run opens no window.
  shotOpt->excludes(app.get_option("--headless"));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Asking for help also arrives here as an exception, with status 0. CLI11 has a different
    // nonzero code for each kind of error; they are all folded into 2.
    const int status = app.exit(error, out, err);
    return status == 0 ? 0 : 2;  // the help, or a command line we cannot run
  }
  // Cannot overflow or stop early: the check has already confirmed plain digits that fit in 64
  // bits.
  if (*seedOpt) options.seed = std::strtoull(seed.c_str(), nullptr, 10);
  options.vsync = !noVsync;
  // The flag lives in both structs, and Game reads only its own copy.
  options.headless = launch.headless;
  return -1;
}
