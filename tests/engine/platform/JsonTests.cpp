/*
 * Pins down how engine::json reads fields into C++ values and how it writes floats and whole
 * documents. ReadRecord parses a text and hands it to Record::FromJson, which calls json::Read for
 * one field after another; Wave supplies the nested case, both alone and in a list. The starting
 * values in these structs matter, since a field that is absent or null has to keep them. Error
 * messages are compared word for word, including the path to the field that failed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/Json.h"

using engine::Json;
namespace json = engine::json;

namespace {
// The one-byte underlying type sets the range for reading: 2 becomes Tower, while 256 does not fit
// and is reported as out of range.
enum class Kind : uint8_t { None = 0, Wall = 1, Tower = 2 };

struct Wave {
  int count = 1;
  std::string unit = "scout";
  void FromJson(const Json& j) {
    json::Read(j, "count", count);
    json::Read(j, "unit", unit);
  }
};

// Several defaults are unlike a zeroed value, such as -1, 0.5 and "default", so a read that
// wrongly clears a field shows up in the tests.
struct Record {
  bool flag = false;
  int number = -1;
  uint8_t small = 0;
  int64_t wide = 0;
  uint64_t huge = 0;
  float ratio = 0.5f;
  double precise = 0.25;
  std::string label = "default";
  Kind kind = Kind::None;
  // Braces make this a list holding the single value 9, not nine zeros.
  std::vector<int> levels{9};
  Wave wave;
  std::vector<Wave> waves;
  void FromJson(const Json& j) {
    json::Read(j, "flag", flag);
    json::Read(j, "number", number);
    json::Read(j, "small", small);
    json::Read(j, "wide", wide);
    json::Read(j, "huge", huge);
    json::Read(j, "ratio", ratio);
    json::Read(j, "precise", precise);
    json::Read(j, "label", label);
    json::Read(j, "kind", kind);
    json::Read(j, "levels", levels);
    json::Read(j, "wave", wave);
    json::Read(j, "waves", waves);
  }
};

Record ReadRecord(const std::string& text) {
  Record r;
  r.FromJson(Json::parse(text));
  return r;
}
}  // namespace

TEST(JsonReadTest, ReadsEverySupportedKind) {
  // The numbers probe the field widths: 255 is the largest uint8_t, -9000000000 needs more than 32
  // bits, and 18446744073709551615 is the largest uint64_t. The key "unknown" matches no field and
  // must be ignored.
  Record r = ReadRecord(R"({"flag": true, "number": -42, "small": 255, "wide": -9000000000,
      "huge": 18446744073709551615, "ratio": 2, "precise": 0.1, "label": "Gate", "kind": 2,
      "levels": [1, 2, 3], "wave": {"count": 7}, "waves": [{"unit": "knight"}, {"count": 3}],
      "unknown": [1]})");
  EXPECT_TRUE(r.flag);
  EXPECT_EQ(r.number, -42);
  EXPECT_EQ(r.small, 255);
  EXPECT_EQ(r.wide, -9000000000LL);
  EXPECT_EQ(r.huge, UINT64_MAX);
  EXPECT_EQ(r.ratio, 2.0f);  // an integer is a number too
  // Exact comparison works because the literal and the parsed text round to the same double.
  EXPECT_EQ(r.precise, 0.1);
  EXPECT_EQ(r.label, "Gate");
  EXPECT_EQ(r.kind, Kind::Tower);
  EXPECT_EQ(r.levels, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(r.wave.count, 7);
  EXPECT_EQ(r.wave.unit, "scout");  // missing nested key keeps its default
  ASSERT_EQ(r.waves.size(), 2u);
  EXPECT_EQ(r.waves[0].unit, "knight");
  EXPECT_EQ(r.waves[0].count, 1);
  EXPECT_EQ(r.waves[1].count, 3);
}

TEST(JsonReadTest, MissingAndNullKeepTheCurrentValue) {
  // The two texts must behave alike: an explicit null counts as an absent key, for lists and
  // objects too.
  for (const char* text : {"{}", R"({"number": null, "label": null, "levels": null, "wave": null})"}) {
    Record r = ReadRecord(text);
    EXPECT_EQ(r.number, -1) << text;
    EXPECT_EQ(r.label, "default") << text;
    EXPECT_EQ(r.levels, std::vector<int>{9}) << text;
    EXPECT_EQ(r.wave.count, 1) << text;
  }
}

TEST(JsonReadTest, WrongKindsNameTheField) {
  struct Case {
    const char* json;
    const char* message;
  };
  // An integer field refuses 2.0 even though its value is whole. 3000000000 is an integer but
  // exceeds the int maximum of 2147483647, so it gets the range message instead. Nested failures
  // carry the whole path: the second wave's bad unit is reported as 'waves[1].unit', with indexes
  // counted from 0.
  const Case cases[] = {
      {R"({"number": 1.5})", "Field 'number' must be an integer"},
      {R"({"number": 2.0})", "Field 'number' must be an integer"},
      {R"({"number": "3"})", "Field 'number' must be an integer"},
      {R"({"number": 3000000000})", "Field 'number' is out of range"},
      {R"({"small": 256})", "Field 'small' is out of range"},
      {R"({"small": -1})", "Field 'small' is out of range"},
      {R"({"huge": -1})", "Field 'huge' is out of range"},
      {R"({"wide": 18446744073709551615})", "Field 'wide' is out of range"},
      {R"({"kind": 256})", "Field 'kind' is out of range"},
      {R"({"kind": "Wall"})", "Field 'kind' must be an integer"},
      {R"({"flag": 1})", "Field 'flag' must be true or false"},
      {R"({"ratio": "0.5"})", "Field 'ratio' must be a number"},
      {R"({"label": 5})", "Field 'label' must be a string"},
      {R"({"levels": 5})", "Field 'levels' must be a list"},
      {R"({"levels": [1, "x"]})", "Field 'levels[1]' must be an integer"},
      {R"({"wave": [1]})", "Field 'wave' must be an object"},
      {R"({"wave": {"count": true}})", "Field 'wave.count' must be an integer"},
      {R"({"waves": [{}, {"unit": 4}]})", "Field 'waves[1].unit' must be a string"},
  };
  for (const Case& c : cases) {
    try {
      ReadRecord(c.json);
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const engine::ParseError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.json;
    }
  }
}

TEST(JsonReadTest, AFailedListReadLeavesTheList) {
  Record r;
  // Two good elements come before the bad one, so filling the list in place would leave 1 and 2 in
  // it; the old value must survive whole.
  EXPECT_THROW(r.FromJson(Json::parse(R"({"levels": [1, 2, "x"]})")), engine::ParseError);
  EXPECT_EQ(r.levels, std::vector<int>{9});
}

TEST(JsonReadTest, RequiredKeysMustBePresent) {
  int id = 5;
  EXPECT_THROW(json::ReadRequired(Json::parse("{}"), "id", id), engine::ParseError);
  try {
    // Unlike Read, ReadRequired treats null as missing and does not keep the current value
    // quietly.
    json::ReadRequired(Json::parse(R"({"id": null})"), "id", id);
    ADD_FAILURE() << "null accepted";
  } catch (const engine::ParseError& e) {
    EXPECT_STREQ(e.what(), "Field 'id' is missing");
  }
  json::ReadRequired(Json::parse(R"({"id": 8})"), "id", id);
  EXPECT_EQ(id, 8);
  EXPECT_THROW(json::ReadRequired(Json::parse(R"({"id": "8"})"), "id", id), engine::ParseError);
}

TEST(JsonReadTest, ReadingFromANonObjectIsAnError) {
  int value = 0;
  // An array has no keys, yet this must not pass as a missing field that keeps its default.
  EXPECT_THROW(json::Read(Json::parse("[1, 2]"), "value", value), engine::ParseError);
}

TEST(JsonWriteTest, FloatsAreWrittenInTheirShortestFormWithAPoint) {
  // Whole values need ".0" to stay recognisable as floats. 16777216 is 2 to the 24th, where a
  // float's run of consecutive integers ends.
  const std::pair<float, const char*> cases[] = {
      {1.0f, "1.0"}, {0.3f, "0.3"}, {500.0f, "500.0"},         {-0.25f, "-0.25"},
      {0.1f, "0.1"}, {0.0f, "0.0"}, {123456.79f, "123456.79"}, {16777216.0f, "16777216.0"},
  };
  for (const auto& [value, text] : cases) {
    Json j = json::FloatValue(value);
    EXPECT_EQ(j.dump(), text);
    // The text is parsed as a double and narrowed, which must give back the same float. Simply
    // widening 0.3f to a double would print 0.30000001192092896 instead of 0.3.
    EXPECT_EQ(static_cast<float>(Json::parse(j.dump()).get<double>()), value) << text;
  }
  Json obj = Json::object();
  obj["a"] = json::FloatValue(1.0f);
  obj["b"] = json::FloatValue(0.3f);
  obj["c"] = json::FloatValue(500.0f);
  EXPECT_EQ(obj.dump(), R"({"a":1.0,"b":0.3,"c":500.0})");
  // JSON has no notation for NaN or infinity, so these are refused rather than written.
  EXPECT_THROW(json::FloatValue(std::numeric_limits<float>::quiet_NaN()), engine::ArgumentError);
  EXPECT_THROW(json::FloatValue(std::numeric_limits<float>::infinity()), engine::ArgumentError);
}

TEST(JsonWriteTest, DumpIsCompactUtf8InInsertionOrder) {
  Json obj = Json::object();
  obj["zeta"] = 1;
  obj["alpha"] = "caf\xc3\xa9";
  obj["list"] = Json::array({true, nullptr});
  // "zeta" stays ahead of "alpha" because keys are not sorted, and the accented letter is written
  // as its two UTF-8 bytes rather than as an escape.
  EXPECT_EQ(json::Dump(obj), "{\"zeta\":1,\"alpha\":\"caf\xc3\xa9\",\"list\":[true,null]}");
  // The byte 0xff never occurs in valid UTF-8.
  obj["bad"] = "\xff";
  EXPECT_THROW(json::Dump(obj), engine::ArgumentError);
}
