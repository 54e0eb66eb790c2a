// The village map body's own writer and reader against the generic JSON
// path they stand in for, and against text that is not JSON.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Json.h"
#include "game/data/dynamic/BuildingMapJson.h"
#include "game/data/dynamic/BuildingMapDynamicData.h"

using namespace Global::Data;

namespace {

// What the generic path makes of the text.
std::string ThroughTree(const std::string& text) {
  BuildingMapDynamicData map;
  map.FromJson(engine::Json::parse(text));
  return engine::json::Dump(map.ToJson());
}

// Reads with the dedicated reader and writes with the dedicated writer. Comparing this text with
// ThroughTree covers both at once, and layout or key order in the input does not matter, since
// both sides write it anew.
std::string ThroughReader(const std::string& text) {
  auto list = BuildingMapJson::Read(text);
  return BuildingMapJson::Write(list.get());
}

// Returns the message as text, so a case compares one string whatever happens. The field error is
// caught first; the wider std::exception handler would otherwise take it and add its prefix.
std::string FieldErrorOf(const std::string& text) {
  try {
    BuildingMapJson::Read(text);
  } catch (const engine::json::FieldError& e) {
    return e.what();
  } catch (const std::exception& e) {
    return std::string("not a field error: ") + e.what();
  }
  return "no error";
}

}  // namespace

TEST(SaveMapJsonTest, ReadsWhatTheJsonTreeReads) {
  const char* texts[] = {
      R"({"content":[]})",
      "{}",
      R"({"content":null})",
      " \n{ \"content\" : [ { \"building\" : \"Hut\" , \"commonContent\" : { \"level\" : 3 } } ] }\t",
      // Any key order, unknown members of any shape, nulls keep defaults.
      R"({"version":[1,{"a":[[],{}]},"x\"y"],"content":[{"resourcesContent":{"lastCollectDate":"05/06/2024 07:08:09",)"
      R"("storedAmount":-5,"extra":{"deep":[true,false,null,1.5e3]}},"commonContent":{"uniqueId":9,"buildDate":null},)"
      R"("building":"Gold\u0053torage"},{}],"after":0})",
      // Escapes and UTF-8 pass through.
      R"({"content":[{"building":"a\"b\\c\/d\n\t\u00e9\ud83d\ude00","commonContent":{"buildDate":"Bj\u00f6rn"}}]})",
      "{\"content\":[{\"building\":\"Caf\xC3\xA9 \xF0\x9F\x8F\xB0\"}]}",
      R"({"content":[{"commonContent":{"positionX":-2147483648,"positionZ":2147483647,"level":0,"uniqueId":-0}}]})",
      R"({"content":[{"a":1}],"content":[{"building":"last wins"}]})",
  };
  for (const char* text : texts) EXPECT_EQ(ThroughReader(text), ThroughTree(text)) << text;
}

TEST(SaveMapJsonTest, WritesWhatTheJsonTreeWrites) {
  BuildingMapDynamicData map;
  // Names that test the escaping: a quote and backslash, a newline and a control byte, two-byte
  // UTF-8, and an empty name.
  const char* names[] = {"TownHall", "quote \" and \\", "line\nbreak\x01", "Caf\xC3\xA9", ""};
  int id = 0;
  for (const char* name : names) {
    auto r = std::make_shared<BuildingContentDynamicData>();
    r->building = name;
    r->commonContent.uniqueId = ++id;
    r->commonContent.positionX = -id;
    r->commonContent.upgradeDate = "05/06/2024 07:08:09";
    // Only records with odd ids get resources, so both a present and a null resourcesContent are
    // written.
    if (id % 2) {
      r->resourcesContent = std::make_shared<BuildingResourcesContentDynamicData>();
      r->resourcesContent->storedAmountSecondary = 1 << 30;
    }
    map.content->push_back(r);
  }
  // A null record in the list must be handled the same way by both writers.
  map.content->push_back(nullptr);
  EXPECT_EQ(BuildingMapJson::Write(map.content.get()), engine::json::Dump(map.ToJson()));
  EXPECT_EQ(BuildingMapJson::Write(nullptr), R"({"content":[]})");

  // The byte FF cannot occur in UTF-8. The writer must throw instead of producing a save that
  // could not be read back.
  map.content->front()->building = "bad \xFF byte";
  EXPECT_THROW(BuildingMapJson::Write(map.content.get()), engine::ArgumentError);
}

TEST(SaveMapJsonTest, ValuesOfTheWrongKindNameTheirField) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The message gives the path to the value, with list indices from zero. 2.0 and 1e2 are whole
  // numbers but not written as integers, so they are refused. 2147483648 is one above the int
  // maximum, and 18446744073709551615 fits only an unsigned 64-bit type; cut down to int it would
  // become -1.
  const Case cases[] = {
      {R"({"content":{}})", "Field 'content' must be a list"},
      {R"({"content":[1]})", "Field 'content[0]' must be an object"},
      {R"({"content":[{},null]})", "Field 'content[1]' must be an object"},
      {R"({"content":[{"building":7}]})", "Field 'content[0].building' must be a string"},
      {R"({"content":[{},{"commonContent":[]}]})", "Field 'content[1].commonContent' must be an object"},
      {R"({"content":[{"commonContent":{"level":"2"}}]})", "Field 'content[0].commonContent.level' must be an integer"},
      {R"({"content":[{"commonContent":{"level":2.0}}]})", "Field 'content[0].commonContent.level' must be an integer"},
      {R"({"content":[{"commonContent":{"level":1e2}}]})", "Field 'content[0].commonContent.level' must be an integer"},
      {R"({"content":[{"commonContent":{"level":2147483648}}]})",
       "Field 'content[0].commonContent.level' is out of range"},
      {R"({"content":[{"commonContent":{"level":-2147483649}}]})",
       "Field 'content[0].commonContent.level' is out of range"},
      {R"({"content":[{"commonContent":{"level":18446744073709551615}}]})",
       "Field 'content[0].commonContent.level' is out of range"},
      {R"({"content":[{"resourcesContent":{"lastCollectDate":false}}]})",
       "Field 'content[0].resourcesContent.lastCollectDate' must be a string"},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldErrorOf(c.text), c.message) << c.text;
}

TEST(SaveMapJsonTest, TextThatIsNotJsonIsRefused) {
  // Far deeper than the nesting limit, yet expected to be reported as invalid JSON: the lists are
  // never closed, and that takes precedence over the depth message tested below.
  const std::string unclosed = "{\"skip\":" + std::string(200000, '[');
  const std::string texts[] = {
      "",
      "   ",
      "nul",
      "{",
      R"({"content":[],})",
      R"({"content" []})",
      R"({"content":[{"building":"open}]})",
      R"({"content":[{"building":"\x"}]})",
      R"({"content":[{"building":"\ud800"}]})",
      R"({"content":[{"building":"\udc00"}]})",
      R"({"content":[{"building":"\u12"}]})",
      "{\"content\":[{\"building\":\"tab\there\"}]}",
      "{\"content\":[{\"building\":\"\xC3\"}]}",
      "{\"content\":[{\"building\":\"\xED\xA0\x80\"}]}",
      R"({"content":[{"commonContent":{"level":01}}]})",
      R"({"content":[{"commonContent":{"level":1.}}]})",
      R"({"content":[{"commonContent":{"level":-}}]})",
      R"({"content":[{"commonContent":{"level":NaN}}]})",
      R"({'content':[]})",
      R"({"content":[]} x)",
      R"({"content":[]}{})",
      std::string("{\"content\":[]}\0", 15),
      R"({"content":[{}})",
      R"({"content":[{}]]})",
      R"({"skip":[[[],"content":[]})",
      // Members that are not read are still checked.
      R"({"skip":[1 2],"content":[]})",
      R"({"skip":{"a" 1},"content":[]})",
      R"({"skip":[tru],"content":[]})",
      R"({"skip":"\q","content":[]})",
      R"({"skip":[-01],"content":[]})",
      R"({"content":[{"extra":{"a":1,}}]})",
      "{\"content\":[],\"skip\":\"\xFF\"}",
      unclosed,
  };
  for (const std::string& text : texts) {
    try {
      BuildingMapJson::Read(text);
      ADD_FAILURE() << "read: " << text.substr(0, 60);
    } catch (const engine::json::FieldError& e) {
      // Broken syntax must not surface as a field error, which is meant for valid JSON with a
      // value of the wrong kind.
      ADD_FAILURE() << "a field error for " << text.substr(0, 60) << ": " << e.what();
    } catch (const engine::ParseError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("not valid JSON")) << e.what();
    }
  }
  // These are valid JSON but their root is not an object, so they get a message of their own.
  for (const char* text : {"[]", "5", "\"text\"", "null", " null \n", " [1,{}] ", "false"})
    EXPECT_THROW(
        {
          try {
            BuildingMapJson::Read(text);
          } catch (const engine::ParseError& e) {
            EXPECT_STREQ(e.what(), "not a JSON object");
            // Rethrown after the message check, because EXPECT_THROW passes only if the exception
            // leaves the block.
            throw;
          }
        },
        engine::ParseError);
}

// The root object is the first level; a member that is not read counts the same.
TEST(SaveMapJsonTest, NestingDeeperThan64LevelsIsRefused) {
  // The root object, the content list and the record take three levels, so levels - 3 brackets
  // fill the rest: 61 for 64 levels. Needs levels of at least 3, since the subtraction is unsigned
  // and would wrap.
  auto nested = [](size_t levels) {
    return "{\"content\":[{\"commonContent\":{\"level\":1},\"skip\":" + std::string(levels - 3, '[') +
           std::string(levels - 3, ']') + "}]}";
  };
  // Exactly 64 levels must still load, with the known field beside the deep member read correctly.
  auto list = BuildingMapJson::Read(nested(64));
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ(list->front()->commonContent.level, 1);

  // The last text reaches level 65 through an unread member of the root: one object plus 64 lists.
  // These texts are properly closed, so depth is the only reason to refuse them.
  const std::string texts[] = {nested(65), nested(200000),
                               "{\"skip\":" + std::string(64, '[') + std::string(64, ']') + ",\"content\":[]}"};
  for (const std::string& text : texts) {
    try {
      BuildingMapJson::Read(text);
      ADD_FAILURE() << "read: " << text.substr(0, 60);
    } catch (const engine::ParseError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("nested deeper than 64 levels")) << e.what();
    }
  }
}
