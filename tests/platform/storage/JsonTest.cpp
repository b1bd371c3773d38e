/*
 * Checks that records are written as compact JSON and read back by walking the members each record
 * names in its Fields template. The same Fields serves both directions, so its order fixes the
 * output while reading goes by name. Valid input overwrites only the members it mentions;
 * malformed or wrongly typed input must leave the record untouched and explain itself. Float tests
 * compare bits or signs where plain equality isn't enough.
 */
#include "platform/storage/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/AssetRef.h"

namespace {
struct BoxAndFurnitureData {
  int BarCode = 0;
  // Differs from zero so that a test can tell a member left out of the text from one read as 0.
  int NumOfProducts = -1;
  glm::vec3 Pos{};
  glm::vec3 Rot{};

  // The visitor gets each member by reference, so a writer can read it and a reader can fill it.
  // The strings are the names in the file.
  template <class V>
  void Fields(V& v) {
    v("BarCode", BarCode);
    v("NumOfProducts", NumOfProducts);
    v("Pos", Pos);
    v("Rot", Rot);
  }
  bool operator==(const BoxAndFurnitureData&) const = default;
};

struct BoxAndFurnitureList {
  std::vector<BoxAndFurnitureData> Data;

  template <class V>
  void Fields(V& v) {
    v("Data", Data);
  }
  bool operator==(const BoxAndFurnitureList&) const = default;
};

// Stored as its number: Large is written as 1.
enum class Size { Small, Large };

// Every kind of member a record may hold.
struct Everything {
  std::string Name;
  bool Lit = false;
  int Count = 0;
  float Price = 0.0f;
  double Total = 0.0;
  Size Kind = Size::Small;
  AssetRef Avatar;
  glm::vec3 Pos{};
  std::vector<int> Ids;
  std::vector<std::string> Tags;
  std::vector<BoxAndFurnitureData> Boxes;
  std::vector<std::vector<float>> Grid;
  // std::vector<bool> hands out proxy objects instead of bool references, so it can't be read
  // through the same element reference as the other lists.
  std::vector<bool> Flags;

  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("Lit", Lit);
    v("Count", Count);
    v("Price", Price);
    v("Total", Total);
    v("Kind", Kind);
    v("Avatar", Avatar);
    v("Pos", Pos);
    v("Ids", Ids);
    v("Tags", Tags);
    v("Boxes", Boxes);
    v("Grid", Grid);
    v("Flags", Flags);
  }
  bool operator==(const Everything&) const = default;
};

// Smallest record around one float, so a test's expected text is little more than the number.
struct OneFloat {
  float Value = 0.0f;
  template <class V>
  void Fields(V& v) {
    v("V", Value);
  }
};

struct Floats {
  std::vector<float> Values;
  std::vector<double> Doubles;
  template <class V>
  void Fields(V& v) {
    v("Values", Values);
    v("Doubles", Doubles);
  }
};

// Comparing bits tells -0.0 from 0.0, which compare equal as floats.
uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Gives a filled list to read into; after a failed read, comparing with a fresh one shows whether
// anything changed.
BoxAndFurnitureList SampleList() {
  return {{{2, -1, {1.5f, 0.25f, -3.0f}, {0.0f, 90.0f, 0.0f}}, {101, 4, {7.0f, 0.0f, 2.0f}, {0.0f, 180.0f, 0.0f}}}};
}
}  // namespace

TEST(Json, WritesABoxesFileCompactlyInDeclaredOrder) {
  BoxAndFurnitureList boxes;
  boxes.Data.push_back({2, -1, {1.5f, 0.25f, -3.0f}, {0.0f, 90.0f, 0.0f}});
  EXPECT_EQ(Json::Write(boxes),
            R"({"Data":[{"BarCode":2,"NumOfProducts":-1,"Pos":{"x":1.5,"y":0.25,"z":-3.0},"Rot":{"x":0.0,"y":90.0,"z":0.0}}]})");
  EXPECT_EQ(Json::Write(BoxAndFurnitureList{}), R"({"Data":[]})");
}

TEST(Json, WritesEveryMemberKindAndReadsItBack) {
  Everything all;
  // Mixes the characters that need escaping (quote, backslash, newline, control character) with é,
  // which is written as it is.
  all.Name = "Milk \"2%\"\\\n\x01 é";
  all.Lit = true;
  all.Count = std::numeric_limits<int>::min();
  all.Price = 2.5f;
  all.Total = 0.1;
  all.Kind = Size::Large;
  all.Avatar.instanceID = -4210;
  all.Pos = {0.0f, 1.0f, -0.5f};
  all.Tags = {"a", ""};
  all.Boxes = {{101, -1, {}, {}}};
  all.Grid = {{1.0f}, {}};
  all.Flags = {true, false};

  const std::string text = Json::Write(all);
  // Ids was never set and still appears as an empty list; members at their defaults aren't left
  // out.
  EXPECT_EQ(text,
            R"({"Name":"Milk \"2%\"\\\n\u0001 é","Lit":true,"Count":-2147483648,"Price":2.5,"Total":0.1,"Kind":1,)"
            R"("Avatar":{"instanceID":-4210},"Pos":{"x":0.0,"y":1.0,"z":-0.5},"Ids":[],"Tags":["a",""],)"
            R"("Boxes":[{"BarCode":101,"NumOfProducts":-1,"Pos":{"x":0.0,"y":0.0,"z":0.0},"Rot":{"x":0.0,"y":0.0,"z":0.0}}],)"
            R"("Grid":[[1.0],[]],"Flags":[true,false]})");
  Everything back;
  std::string error;
  ASSERT_TRUE(Json::Read(text, back, &error)) << error;
  EXPECT_EQ(back, all);
}

TEST(Json, TextThatIsNotUtf8IsStillWrittenAsReadableJson) {
  Everything bad;
  // In UTF-8 the byte 0xe9 opens a three-byte sequence, but nothing follows it here. Written raw,
  // it would make the file invalid JSON.
  bad.Name = "caf\xe9";  // Latin-1, not UTF-8
  Everything back;
  ASSERT_TRUE(Json::Read(Json::Write(bad), back));
  EXPECT_EQ(back.Name, "caf\xef\xbf\xbd");  // U+FFFD in place of the stray byte
}

TEST(Json, FloatsAreWrittenShortAndAlwaysAsFloats) {
  // The text is the shortest that reads back as the same float, and a whole number keeps ".0" so
  // that it still looks like a float. Floats near 123456789 are 8 apart, so that value is already
  // 123456792 before it is written.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {1.5f, "1.5"},
      {0.25f, "0.25"},
      {-3.0f, "-3.0"},
      {90.0f, "90.0"},
      {0.1f, "0.1"},
      {1e-7f, "1e-07"},
      {3.4e38f, "3.4e+38"},
      {-0.0f, "-0.0"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {16777216.0f, "16777216.0"},
      {123456789.0f, "123456792.0"},  // whole numbers are written out in full
  };
  for (const auto& c : cases) EXPECT_EQ(Json::Write(OneFloat{c.value}), std::string("{\"V\":") + c.text + "}");
}

TEST(Json, FloatsReadBackBitForBit) {
  Floats floats;
  floats.Values = {0.1f, 1e-7f, 3.4e38f, -0.0f, 0.0f, 1.17549435e-38f /* smallest normal */,
                   std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                   -std::numeric_limits<float>::max(), 16777217.0f, 7.33f, 1.0f / 3.0f};
  // And a spread over every sign, exponent and mantissa: a prime stride through all bit patterns.
  for (uint64_t bits = 0; bits < (uint64_t(1) << 32); bits += 21481) {
    float value;
    const uint32_t pattern = uint32_t(bits);
    std::memcpy(&value, &pattern, sizeof value);
    // Infinities and NaNs are left out because they are written as null and can't come back bit
    // for bit.
    if (std::isfinite(value)) floats.Values.push_back(value);
  }
  floats.Doubles = {0.1, 1e-300, std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), -0.0,
                    1.0 / 3.0};

  Floats back;
  std::string error;
  ASSERT_TRUE(Json::Read(Json::Write(floats), back, &error)) << error;
  // Must hold before the loop, which uses one index for both lists.
  ASSERT_EQ(back.Values.size(), floats.Values.size());
  for (size_t i = 0; i < floats.Values.size(); ++i)
    ASSERT_EQ(Bits(back.Values[i]), Bits(floats.Values[i])) << "value " << floats.Values[i];
  ASSERT_EQ(back.Doubles.size(), floats.Doubles.size());
  for (size_t i = 0; i < floats.Doubles.size(); ++i) {
    EXPECT_EQ(back.Doubles[i], floats.Doubles[i]);
    // Needed for -0.0, which the equality check above accepts as 0.0.
    EXPECT_EQ(std::signbit(back.Doubles[i]), std::signbit(floats.Doubles[i]));
  }
}

TEST(Json, NonFiniteFloatsBecomeNullAndReadAsNaN) {
  LogCapture log;
  const std::string text = Json::Write(OneFloat{std::numeric_limits<float>::infinity()});
  EXPECT_EQ(text, R"({"V":null})");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not finite"));
  // Starts from an ordinary number, so the NaN can only come from reading the null.
  OneFloat back{1.0f};
  ASSERT_TRUE(Json::Read(text, back));
  EXPECT_TRUE(std::isnan(back.Value));
}

TEST(Json, ReadingToleratesOrderMissingAndUnknownMembers) {
  // Covers input that must be accepted. In the int32 case the minimum is spelt -2147483647 - 1
  // because 2147483648 doesn't fit in an int before the minus is applied.
  const struct {
    const char* what;
    const char* text;
    BoxAndFurnitureData expected;
  } cases[] = {
      {"any order, integers for floats",
       R"({"Rot":{"z":3,"y":2.0,"x":1},"Pos":{"z":6.5,"x":4,"y":5},"NumOfProducts":7,"BarCode":8})",
       {8, 7, {4.0f, 5.0f, 6.5f}, {1.0f, 2.0f, 3.0f}}},
      {"missing members keep their value", R"({"BarCode":2})", {2, -1, {}, {}}},
      {"a vector with one member", R"({"Pos":{"y":1.5}})", {0, -1, {0.0f, 1.5f, 0.0f}, {}}},
      {"unknown members", R"({"BarCode":3,"Colour":"red","Extra":{"a":[1,{"b":null}]},"Pos":{"w":9,"x":1}})",
       {3, -1, {1.0f, 0.0f, 0.0f}, {}}},
      {"int32 limits", R"({"BarCode":2147483647,"NumOfProducts":-2147483648})", {2147483647, -2147483647 - 1, {}, {}}},
      {"spaces and lines", "{\n  \"BarCode\" : 5 ,\n\t\"NumOfProducts\": 12\n}\n", {5, 12, {}, {}}},
      {"empty object", "{}", {}},
  };
  for (const auto& c : cases) {
    // A new record for each case, so members missing from the text show their defaults: 0 for
    // BarCode, -1 for NumOfProducts.
    BoxAndFurnitureData record;
    std::string error;
    EXPECT_TRUE(Json::Read(c.text, record, &error)) << c.what << ": " << error;
    EXPECT_EQ(record, c.expected) << c.what;
  }
}

TEST(Json, AListReadReplacesTheListItHeld) {
  BoxAndFurnitureList boxes = SampleList();
  ASSERT_TRUE(Json::Read(R"({"Data":[{"BarCode":9}]})", boxes));
  ASSERT_EQ(boxes.Data.size(), 1u);
  // The old first element had product count -1 too, but its position was {1.5, 0.25, -3}; the
  // zeros here show that list elements are built afresh, not merged into old ones.
  EXPECT_EQ(boxes.Data[0], (BoxAndFurnitureData{9, -1, {}, {}}));
}

TEST(Json, MalformedTextIsAnErrorAndChangesNothing) {
  // The number 1e400 is too large even for a double, so it fails while parsing and not as a type
  // error. The 100,000 open brackets check that deep nesting ends in an error instead of
  // exhausting the stack.
  const std::string texts[] = {
      "",
      "{",
      R"({"Data":[})",
      R"({"Data":[],})",
      R"({"Data":[]} x)",
      R"({"Data":"unterminated})",
      R"({"Data":[{"BarCode":1e400}]})",
      "nul",
      std::string(100000, '['),
  };
  for (const std::string& text : texts) {
    BoxAndFurnitureList boxes = SampleList();
    std::string error;
    // Messages show at most 40 characters, which keeps the long bracket text out of the output.
    EXPECT_FALSE(Json::Read(text, boxes, &error)) << text.substr(0, 40);
    EXPECT_TRUE(error.starts_with("malformed JSON: ")) << error;
    EXPECT_EQ(boxes, SampleList()) << text.substr(0, 40);
  }
}

TEST(Json, AMemberOfTheWrongTypeIsAnErrorThatSaysWhere) {
  // The path names the exact member, with list positions counted from 0. The integers 2147483648
  // and -2147483649 lie one step outside int32. The value 1e39 fits a double but not a float, so
  // unlike 1e400 it parses and is refused by type.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"([])", "top level: expected an object, found array"},
      {R"({"Data":{}})", "Data: expected an array, found object"},
      {R"({"Data":[1]})", "Data[0]: expected an object, found number"},
      {R"({"Data":[{"BarCode":"2"}]})", "Data[0].BarCode: expected an int32, found string"},
      {R"({"Data":[{},{"BarCode":2.5}]})", "Data[1].BarCode: expected an int32, found number"},
      {R"({"Data":[{"BarCode":2147483648}]})", "Data[0].BarCode: expected an int32, found number"},
      {R"({"Data":[{"BarCode":-2147483649}]})", "Data[0].BarCode: expected an int32, found number"},
      {R"({"Data":[{"BarCode":null}]})", "Data[0].BarCode: expected an int32, found null"},
      {R"({"Data":[{"Pos":[1,2,3]}]})", "Data[0].Pos: expected an object, found array"},
      {R"({"Data":[{"Pos":{"y":"1"}}]})", "Data[0].Pos.y: expected a float, found string"},
      {R"({"Data":[{"Rot":{"x":1e39}}]})", "Data[0].Rot.x: expected a float, found number"},
      {R"({"Data":[{"Rot":{"x":true}}]})", "Data[0].Rot.x: expected a float, found boolean"},
  };
  for (const auto& c : cases) {
    BoxAndFurnitureList boxes = SampleList();
    std::string error;
    EXPECT_FALSE(Json::Read(c.text, boxes, &error)) << c.text;
    EXPECT_EQ(error, c.error);
    // Nothing is kept from a failed read, even when an earlier list element, such as the empty
    // object before the 2.5, was fine.
    EXPECT_EQ(boxes, SampleList()) << c.text;
  }

  Everything all;
  std::string error;
  // Numbers don't stand in for booleans, so 1 is refused.
  EXPECT_FALSE(Json::Read(R"({"Lit":1})", all, &error));
  EXPECT_EQ(error, "Lit: expected true or false, found number");
  EXPECT_FALSE(Json::Read(R"({"Tags":["a",2]})", all, &error));
  EXPECT_EQ(error, "Tags[1]: expected a string, found number");
  // The error argument may be left out; the result alone still reports the failure.
  EXPECT_FALSE(Json::Read(R"({"Total":"0.1"})", all));  // no error text asked for
}
