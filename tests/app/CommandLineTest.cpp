/*
 * Checks the command line's number options from both sides of their limits. A helper runs the
 * parser on a list of words and gathers the status, both output streams and the filled options, so
 * a test can judge them together. Status 2 goes with a refusal and its message, -1 with a line
 * that was accepted.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {
struct Parsed {
  int status;
  std::string out, err;
  LaunchOptions launch;
};

Parsed Parse(std::vector<std::string> words) {
  // The parser gets a program name in front, as main would. It has to go in before the pointers
  // are taken, since inserting moves the strings they point into.
  words.insert(words.begin(), "minimart");
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  Parsed parsed;
  std::ostringstream out, err;
  parsed.status = ParseCommandLine(int(argv.size()), argv.data(), parsed.launch, out, err);
  parsed.out = out.str();
  parsed.err = err.str();
  return parsed;
}
}  // namespace

// A value that is not a finite number in the option's range is refused with a message that
// names the option and a range a reader can take in (not a 309-digit number).
TEST(CommandLine, RefusesValuesOutsideTheirRangeNamingTheOptionAndTheRange) {
  struct Case {
    std::vector<std::string> words;
    const char* option;
    const char* range;
  };
  // Besides plain misses such as 24 for the hour, these hold numbers with text after them ("2s",
  // "12ab"), NaN and infinity, and values just past what an integer type holds: 2147483648 for 32
  // bits signed, 18446744073709551616 for 64 bits unsigned. Those must be refused, not wrapped or
  // cut short.
  const Case cases[] = {
      {{"--seconds", "nan"}, "--seconds", "from 0 to 1000000"},
      {{"--seconds", "inf"}, "--seconds", "from 0 to 1000000"},
      {{"--seconds", "1e30"}, "--seconds", "from 0 to 1000000"},
      {{"--seconds", "-1"}, "--seconds", "from 0 to 1000000"},
      {{"--seconds", "2s"}, "--seconds", "from 0 to 1000000"},
      {{"--dt", "nan"}, "--dt", "from 0.0001 to 1"},
      {{"--dt", "0"}, "--dt", "from 0.0001 to 1"},
      {{"--frames", "1e30"}, "--frames", "from 0 to 1000000000"},
      {{"--frames", "-5"}, "--frames", "from 0 to 1000000000"},
      {{"--frames", "99999999999999999999"}, "--frames", "from 0 to 1000000000"},
      {{"--stand-at", "nan,0,0,0"}, "--stand-at", "from -10000 to 10000"},
      {{"--stand-at", "0,0,1e30,0"}, "--stand-at", "from -10000 to 10000"},
      {{"--stand-at", "0,0,0,inf"}, "--stand-at", "from -10000 to 10000"},
      {{"--seed", "-1"}, "--seed", "from 0 to 18446744073709551615"},
      {{"--seed", "18446744073709551616"}, "--seed", "from 0 to 18446744073709551615"},
      {{"--seed", "12ab"}, "--seed", "from 0 to 18446744073709551615"},
      {{"--shadow-distance", "nan"}, "--shadow-distance", "from 2 to 200"},
      {{"--width", "1e9"}, "--width", "from 64 to 16384"},
      {{"--scene", "2147483648"}, "--scene", "from 0 to 99"},
      {{"--start-hour", "24"}, "--start-hour", "from 0 to 23.99"},
      {{"--start-hour", "-1"}, "--start-hour", "from 0 to 23.99"},
      {{"--start-hour", "nan"}, "--start-hour", "from 0 to 23.99"},
      {{"--bench-street", "21"}, "--bench-street", "from 0 to 20"},
      {{"--bench-street", "-1"}, "--bench-street", "from 0 to 20"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.words);
    const std::string what = c.words[0] + " " + c.words[1];
    EXPECT_EQ(parsed.status, 2) << what;
    EXPECT_NE(parsed.err.find(c.option), std::string::npos) << what << ": " << parsed.err;
    EXPECT_NE(parsed.err.find(c.range), std::string::npos) << what << ": " << parsed.err;
    // A 309-digit limit would break this bound by itself.
    EXPECT_LT(parsed.err.size(), 300u) << what << ": " << parsed.err;
  }
}

TEST(CommandLine, TakesValuesAtTheEdgesOfTheirRanges) {
  const Parsed parsed = Parse({"--headless", "--seconds", "1000000", "--dt", "0.0001", "--seed", "18446744073709551615",
                               "--stand-at", "-10000,0.5,10000,-90", "--scene", "2", "--start-hour", "23.99", "--bench-street", "20"});
  // Stops here on a refusal, as the options below mean nothing unless the whole line was taken.
  ASSERT_EQ(parsed.status, -1) << parsed.err;
  EXPECT_TRUE(parsed.launch.headless);
  EXPECT_TRUE(parsed.launch.game.headless);
  EXPECT_EQ(parsed.launch.seconds, 1e6f);
  EXPECT_EQ(parsed.launch.game.fixedDt, 0.0001f);
  // The largest seed shows that the digits are read as an integer: a double would round it up to 2
  // to the power 64.
  EXPECT_EQ(parsed.launch.game.seed, UINT64_MAX);
  EXPECT_EQ(parsed.launch.standAt, (std::vector<float>{-10000.f, 0.5f, 10000.f, -90.f}));
  EXPECT_EQ(parsed.launch.game.startScene, 2);
  EXPECT_EQ(parsed.launch.startHour, 23.99f);
  EXPECT_EQ(Parse({}).launch.startHour, -1.f) << "the scene's own start hour";
  EXPECT_EQ(parsed.launch.benchStreet, 20);
  EXPECT_EQ(Parse({}).launch.benchStreet, -1) << "the scene's own street, no run-ahead";

  // Zero is a value like the others, so giving it must not look the same as leaving the option
  // out: seed 0 is stored, while an empty command line leaves the seed unset.
  const Parsed plain = Parse({"--frames", "0", "--seed", "0"});
  ASSERT_EQ(plain.status, -1) << plain.err;
  EXPECT_EQ(plain.launch.frames, 0);
  EXPECT_EQ(plain.launch.game.seed, 0u);
  EXPECT_FALSE(Parse({}).launch.game.seed.has_value());
}
