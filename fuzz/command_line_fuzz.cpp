// The command line: the words of the input (separated by NUL bytes) as the arguments, and the
// advertising modes the game reads from it next.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzStore.h"
#include "app/CommandLine.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Log.h"

namespace {
bool Between(double v, double lowest, double highest) { return std::isfinite(v) && v >= lowest && v <= highest; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetConsoleLevel(LogLevel(int(LogLevel::Error) + 1));  // unknown advertising modes are logged
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"minimart"};
  std::string word;
  for (char c : FuzzStore::Text(data, size)) {
    if (c == '\0') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  if (words.size() > 64) return -1;  // not a command line anyone types; not kept in the corpus
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());

  LaunchOptions launch;
  std::ostringstream out, err;
  const int status = ParseCommandLine(int(argv.size()), argv.data(), launch, out, err);
  FUZZ_EXPECT(status == -1 || status == 0 || status == 2, "exit status " + std::to_string(status));
  if (status != -1) {
    FUZZ_EXPECT(!(out.str().empty() && err.str().empty()), "a refusal that says nothing");
    return 0;
  }
  // What the game runs with is in range: nothing unbounded, nothing that is not a number.
  const GameOptions& g = launch.game;
  FUZZ_EXPECT(launch.frames == -1 || Between(launch.frames, 0, 1e9), "--frames");
  FUZZ_EXPECT(launch.seconds == -1.f || Between(launch.seconds, 0, 1e6), "--seconds");
  FUZZ_EXPECT(launch.benchFrames == -1 || Between(launch.benchFrames, 1, 1e9), "--bench-frames");
  FUZZ_EXPECT(Between(g.fixedDt, 0.0001, 1), "--dt");
  FUZZ_EXPECT(g.startScene == -1 || Between(g.startScene, 0, 99), "--scene");
  FUZZ_EXPECT(Between(g.windowWidth, 64, 16384) && Between(g.windowHeight, 64, 16384), "--width/--height");
  FUZZ_EXPECT(Between(g.shadowMapSize, 0, 8192), "--shadow-map");
  FUZZ_EXPECT(Between(g.shadowDistance, 2, 200), "--shadow-distance");
  FUZZ_EXPECT(launch.standAt.empty() || launch.standAt.size() == 4, "--stand-at of " + std::to_string(launch.standAt.size()));
  for (float v : launch.standAt) FUZZ_EXPECT(Between(v, -10000, 10000), "--stand-at");
  FUZZ_EXPECT(g.lighting == "auto" || g.lighting == "pixel" || g.lighting == "vertex", "--lighting");
  const AdNetworkConfig ads = AdNetworkConfig::Parse(g.ads);
  FUZZ_EXPECT(Between(ads.loadSeconds, 0, 60) && Between(ads.watchSeconds, 0, 60), "--ads");
  return 0;
}
