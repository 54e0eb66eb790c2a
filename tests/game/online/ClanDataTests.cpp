// The clan record's delimited text both ways (record and serializer), what its
// readers accept and the error each malformed text gives, the JSON form, the
// clan-list asset and the debug script that fills it.
#include <gtest/gtest.h>

#include <exception>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Json.h"
#include "game/online/clans/ClanConstants.h"
#include "game/online/clans/ClanData.h"
#include "game/online/clans/ClanDataContainer.h"
#include "game/online/clans/ClanDataSerializer.h"
#include "game/online/clans/ClanTestScript.h"
#include "tests/support/SteppedAppTest.h"

namespace ClanSystem {
// Failures show the record as its text.
void PrintTo(const ClanData& data, std::ostream* out) { *out << data.ToDelimitedString(); }
}  // namespace ClanSystem

namespace {

using namespace ClanSystem;

// Slashes divide the text into seven pieces: the four texts, the joining requirements, location,
// language, type, the war data and the icon. Within a piece "#" divides the components, so the
// empty title and motto still need their "#" signs: "Wolves##We fight#" is four components.
const std::string kWolvesText = "Wolves##We fight#/400#5/1/1/1/3#True/2#4";

// The record that kWolvesText and kWolvesJson spell out. A value changed here has to change in
// both texts as well, and in the case tables that repeat them.
ClanData Wolves() {
  ClanData data;
  data.WritableDatas = {"Wolves", "", "We fight", ""};
  data.JoiningRequirements = {400, 5};
  data.Location = Countries::UnitedStates;
  data.Language = Languages::English;
  data.Type = ClanType::AnyoneCanJoin;
  data.WarDatas = {WarFrequency::OnceAWeek, true};
  data.IconData = {2, 4};
  return data;
}

// Edits a fresh copy of Wolves(), so a case differs from the example clan only in what its edit
// sets and cases cannot affect one another.
template <class F>
ClanData With(F edit) {
  ClanData data = Wolves();
  edit(data);
  return data;
}

TEST(ClanTextTest, RecordsAndTheirTextsConvertBothWays) {
  struct Case {
    const char* name;
    ClanData record;
    std::string text;
  };
  // The third case shows that the texts are kept byte for byte, outer and double blanks included.
  // The last shows that an enum travels as its plain number: location 99 names no country, yet is
  // written as "99" and read back as 99 instead of being refused or set to a default.
  const std::vector<Case> cases{
      {"the example clan", Wolves(), kWolvesText},
      {"all default", ClanData{}, "###/0#0/0/0/0/0#False/0#0"},
      {"every text and extreme numbers", With([](ClanData& d) {
         d.WritableDatas = {"Ünal 狼", "The Pack", " padded ", "Never  rest"};
         // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an
         // int before the minus sign is applied.
         d.JoiningRequirements = {-2147483647 - 1, 2147483647};
         d.Location = Countries::México;
         d.Language = Languages::한국어;
         d.Type = ClanType::Closed;
         d.WarDatas = {WarFrequency::Never, false};
         d.IconData = {-1, 0};
       }),
       "Ünal 狼#The Pack# padded #Never  rest/-2147483648#2147483647/14/10/2/4#False/-1#0"},
      {"numbers naming no enumerator", With([](ClanData& d) {
         d.Location = static_cast<Countries>(99);
         d.Language = static_cast<Languages>(-3);
         d.Type = static_cast<ClanType>(7);
         d.WarDatas.Frequency = static_cast<WarFrequency>(12);
       }),
       "Wolves##We fight#/400#5/99/-3/7/12#True/2#4"},
  };
  const ClanDataSplitSerializer serializer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Record and serializer are held to one text and one result, so neither can change the format
    // without the other.
    EXPECT_EQ(c.record.ToDelimitedString(), c.text);
    EXPECT_EQ(serializer.Serialize(c.record), c.text);
    EXPECT_EQ(ClanData::FromDelimitedString(c.text), c.record);
    EXPECT_EQ(serializer.Deserialize(c.text), c.record);
  }
}

// Each part handles just its own slice between two slashes, so it can be read and written without
// the rest of the record.
TEST(ClanTextTest, ThePartsReadAndWriteTheirOwnComponents) {
  EXPECT_EQ(ClanWritableDatas::FromDelimitedString("Wolves##We fight#"), Wolves().WritableDatas);
  EXPECT_EQ(ClanJoiningRequirements::FromDelimitedString("400#5"), Wolves().JoiningRequirements);
  EXPECT_EQ(ClanWarDatas::FromDelimitedString("3#True"), Wolves().WarDatas);
  EXPECT_EQ(ClanIconData::FromDelimitedString("2#4"), Wolves().IconData);
  EXPECT_EQ(Wolves().WritableDatas.ToDelimitedString(), "Wolves##We fight#");
  EXPECT_EQ(Wolves().WarDatas.ToDelimitedString(), "3#True");
  // Three "#" signs separate four empty texts, which equal the default part.
  EXPECT_EQ(ClanWritableDatas::FromDelimitedString("###"), ClanWritableDatas{});
}

TEST(ClanTextTest, NumbersAndTheWarLogReadWithBlanksSignsAndAnyCase) {
  struct Case {
    std::string text;
    ClanData expected;
  };
  // Reading is looser than writing. " +400 " and "0002" read as 400 and 2, and "-0" as 0, which is
  // Türkiye here. The war log may have blanks, tabs or line ends around it and any mix of cases.
  // As the results equal Wolves(), writing them again gives the plain form, not the text that was
  // read.
  const std::vector<Case> cases{
      {"Wolves##We fight#/400#5/1/1/1/3# true /2#4", Wolves()},
      {"Wolves##We fight#/400#5/1/1/1/3#tRuE/2#4", Wolves()},
      {"Wolves##We fight#/400#5/1/1/1/3#\tFALSE\n/2#4", With([](ClanData& d) { d.WarDatas.PublicWarLog = false; })},
      {"Wolves##We fight#/ +400 #\t5\n/+1/ 1/1 /3#True/+2# 4", Wolves()},
      {"Wolves##We fight#/-400#-5/1/1/1/3#True/2#4", With([](ClanData& d) {
         d.JoiningRequirements = {-400, -5};
       })},
      {"Wolves##We fight#/400#5/99/1/1/3#True/2#4", With([](ClanData& d) { d.Location = static_cast<Countries>(99); })},
      {"Wolves##We fight#/400#5/-0/1/1/3#True/2#4", With([](ClanData& d) { d.Location = Countries::Türkiye; })},
      {"Wolves##We fight#/400#5/1/1/1/3#True/0002#4", Wolves()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ClanData::FromDelimitedString(c.text), c.expected);
    EXPECT_EQ(ClanDataSplitSerializer{}.Deserialize(c.text), c.expected);
  }
}

TEST(ClanTextTest, EachMalformedTextFailsWithThePieceItBreaks) {
  const ClanDataSplitSerializer serializer;
  // Written as they stand, such texts do not read back.
  const std::string slashInName = serializer.Serialize(With([](ClanData& d) { d.WritableDatas.Name = "Wol/ves"; }));
  // A slash in the name adds a piece, eight instead of seven, so the whole record is refused. A
  // "#" in the description keeps the seven pieces but makes five components of the first one, so
  // the error comes from ClanWritableDatas instead.
  const std::string hashInDescription =
      serializer.Serialize(With([](ClanData& d) { d.WritableDatas.Description = "We #1"; }));
  // The writer does not escape its separators. The first case below rests on that, so the test
  // stops here if the text comes out differently.
  ASSERT_EQ(slashInName, "Wol/ves##We fight#/400#5/1/1/1/3#True/2#4");

  // A wrong number of pieces is the one failure that the record and the serializer word
  // differently. This marker makes the loop expect each reader's own message, while any other text
  // is expected from both.
  const std::string kCount = "count";  // the reader's own message for the component count
  struct Case {
    std::string text;
    std::string message;
  };
  // The count cases have eight pieces (a trailing slash adds an empty one), six, and one for the
  // empty text. A number must fill its component, so "1.5", "0x2" and "4 5" fail, and 2147483648
  // is one more than 32 bits hold. The war log takes words only: "1" is refused. In the last case
  // both "x" and the lone "2" are wrong, and the error names "x" because the requirements are read
  // before the icon.
  const std::vector<Case> cases{
      {slashInName, kCount},
      {kWolvesText + "/", kCount},
      {"###/0#0/0/0/0/0#False", kCount},
      {"", kCount},
      {hashInDescription, "Invalid format for ClanWritableDatas, expected 4 components."},
      {"Wolves#We fight#/400#5/1/1/1/3#True/2#4", "Invalid format for ClanWritableDatas, expected 4 components."},
      {"Wolves##We fight#/400/1/1/1/3#True/2#4", "Invalid format for ClanJoiningRequirements, expected 2 components."},
      {"Wolves##We fight#/400#5#6/1/1/1/3#True/2#4",
       "Invalid format for ClanJoiningRequirements, expected 2 components."},
      {"Wolves##We fight#/400#5/1/1/1/3#True#1/2#4", "Invalid format for ClanWarDatas, expected 2 components."},
      {"Wolves##We fight#/400#5/1/1/1/True/2#4", "Invalid format for ClanWarDatas, expected 2 components."},
      {"Wolves##We fight#/400#5/1/1/1/3#True/2", "Invalid format for ClanIconData, expected 2 components."},
      {"Wolves##We fight#/abc#5/1/1/1/3#True/2#4", "Not a 32-bit integer: 'abc'"},
      {"Wolves##We fight#/2147483648#5/1/1/1/3#True/2#4", "Not a 32-bit integer: '2147483648'"},
      {"Wolves##We fight#/400#-2147483649/1/1/1/3#True/2#4", "Not a 32-bit integer: '-2147483649'"},
      {"Wolves##We fight#/400#5//1/1/3#True/2#4", "Not a 32-bit integer: ''"},
      {"Wolves##We fight#/400#5/1/ /1/3#True/2#4", "Not a 32-bit integer: ' '"},
      {"Wolves##We fight#/400#5/1/1/+-1/3#True/2#4", "Not a 32-bit integer: '+-1'"},
      {"Wolves##We fight#/400#5/1/1/1/1.5#True/2#4", "Not a 32-bit integer: '1.5'"},
      {"Wolves##We fight#/400#5/1/1/1/3#True/0x2#4", "Not a 32-bit integer: '0x2'"},
      {"Wolves##We fight#/400#5/1/1/1/3#True/2#4 5", "Not a 32-bit integer: '4 5'"},
      {"Wolves##We fight#/400#5/1/1/1/3#yes/2#4", "Not a boolean: 'yes'"},
      {"Wolves##We fight#/400#5/1/1/1/3#1/2#4", "Not a boolean: '1'"},
      // The first piece that fails ends the read.
      {"Wolves##We fight#/x#5/1/1/1/3#True/2", "Not a 32-bit integer: 'x'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const bool count = c.message == kCount;
    try {
      (void)ClanData::FromDelimitedString(c.text);
      // Reached only when the read did not throw. An exception of another type passes the handler
      // below and GoogleTest fails the test with it, so the type is checked along with the
      // message.
      ADD_FAILURE() << "the record read it";
    } catch (const ClanFormatError& e) {
      EXPECT_EQ(std::string(e.what()), count ? "Invalid format" : c.message);
    }
    try {
      (void)serializer.Deserialize(c.text);
      ADD_FAILURE() << "the serializer read it";
    } catch (const ClanFormatError& e) {
      EXPECT_EQ(std::string(e.what()), count ? "Invalid format, expected 7 components." : c.message);
    }
  }
}

// Compared with literals because the backend knows the object and the roles by these texts. The
// replies that ServeClan builds in ClanManagerTests.cpp use the same three.
TEST(ClanTextTest, TheConstantsNameTheGroupObjectAndRoles) {
  EXPECT_STREQ(ClanConstants::CLAN_DATA, "ClanData");
  EXPECT_STREQ(ClanConstants::ADMIN_KEY, "admins");
  EXPECT_STREQ(ClanConstants::PLEB_KEY, "members");
}

// Enums appear as numbers and empty texts as "", not null. The text is compared character by
// character, so the two-space indent and the order of the fields are part of what is expected.
const std::string kWolvesJson = R"({
  "WritableDatas": {
    "Name": "Wolves",
    "Title": "",
    "Description": "We fight",
    "Motto": ""
  },
  "JoiningRequirements": {
    "MinimumTrophiesToJoin": 400,
    "MinimumTownHallLevel": 5
  },
  "Location": 1,
  "Language": 1,
  "Type": 1,
  "WarDatas": {
    "Frequency": 3,
    "PublicWarLog": true
  },
  "IconData": {
    "Pattern": 2,
    "Background": 4
  }
})";

TEST(ClanJsonTest, TheRecordIsIndentedJsonOfItsFieldNames) {
  const ClanDataSerializer<ClanData> serializer;
  EXPECT_EQ(serializer.Serialize(Wolves()), kWolvesJson);
  EXPECT_EQ(serializer.Deserialize(kWolvesJson), Wolves());
  // A default record has to survive the trip too, so its zeros and empty texts are not mistaken
  // for missing data.
  EXPECT_EQ(serializer.Deserialize(serializer.Serialize(ClanData{})), ClanData{});
}

TEST(ClanJsonTest, NullTextsComeBackEmptyAndMissingFieldsKeepTheirDefaults) {
  const ClanDataSerializer<ClanData> serializer;
  const ClanData read = serializer.Deserialize(
      R"({"WritableDatas": {"Name": null, "Title": null, "Description": null, "Motto": null}, "Location": null})");
  // The null texts become empty and the null location becomes 0. The objects left out altogether
  // keep their defaults, so the result equals a default record and can be written as delimited
  // text.
  EXPECT_EQ(read, ClanData{});
  EXPECT_EQ(ClanDataSplitSerializer{}.Serialize(read), "###/0#0/0/0/0/0#False/0#0");
  // The JSON below gives only the background inside "IconData", so the pattern has to stay 0:
  // defaults hold inside an object that is present, not just for whole objects left out.
  const ClanData closed{.Type = ClanType::Closed, .IconData = {0, 9}};
  EXPECT_EQ(serializer.Deserialize(R"({"Type": 2, "IconData": {"Background": 9}})"), closed);
}

// The nested cause of a wrapped failure, or "" when there is none.
std::string CauseOf(const std::exception& e) {
  try {
    // Throws the cause only if the exception carries one, otherwise it returns and the function
    // ends with "". A cause that is not a std::exception would leave the function uncaught.
    std::rethrow_if_nested(e);
  } catch (const std::exception& cause) {
    return cause.what();
  }
  return "";
}

TEST(ClanJsonTest, FailuresAreWrappedWithTheReadersOrWritersCause) {
  const ClanDataSerializer<ClanData> serializer;
  // An empty text is turned away as a bad argument, with the parameter's name, and has its own
  // error type. The texts further down are not empty and fail while being read.
  try {
    (void)serializer.Deserialize("");
    ADD_FAILURE() << "an empty text read";
  } catch (const ClanArgumentError& e) {
    EXPECT_STREQ(e.what(), "JSON string cannot be null or empty");
    EXPECT_EQ(e.ParamName(), "json");
  }

  struct Case {
    std::string json;
    std::string cause;
  };
  // Each cause is looked for as a part of the message, since a parse error may say more than these
  // words. Nested fields are named by their path, as in 'WarDatas.PublicWarLog'. The JSON form is
  // stricter than the delimited one: "True" in quotes is text there and is refused as a boolean.
  const std::vector<Case> cases{
      {"{", "parse error"},
      {"[]", "must be a JSON object"},
      {"null", "must be a JSON object"},
      {"7", "must be a JSON object"},
      {R"({"Type": "Closed"})", "Field 'Type' must be an integer"},
      {R"({"Type": 2147483648})", "Field 'Type' is out of range"},
      {R"({"WarDatas": {"PublicWarLog": "True"}})", "Field 'WarDatas.PublicWarLog' must be true or false"},
      {R"({"WritableDatas": "Wolves"})", "Field 'WritableDatas' must be an object"},
      {R"({"WritableDatas": {"Name": 5}})", "Field 'WritableDatas.Name' must be a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      (void)serializer.Deserialize(c.json);
      ADD_FAILURE() << "it read";
    } catch (const engine::ParseError& e) {
      // The outer message is the same for each of these cases, so only the nested cause tells
      // which field was wrong.
      EXPECT_STREQ(e.what(), "Deserialization failed.");
      EXPECT_NE(CauseOf(e).find(c.cause), std::string::npos) << CauseOf(e);
    }
  }

  // The byte 0xFF never occurs in valid UTF-8, so a name holding it cannot be written as JSON. The
  // failure is caught as EngineError, where reading failures are caught as ParseError.
  try {
    (void)serializer.Serialize(With([](ClanData& d) { d.WritableDatas.Name = "\xff"; }));
    ADD_FAILURE() << "invalid UTF-8 was written";
  } catch (const engine::EngineError& e) {
    EXPECT_STREQ(e.what(), "Serialization failed.");
    EXPECT_NE(CauseOf(e).find("UTF-8"), std::string::npos) << CauseOf(e);
  }
}

class ClanDataContainerTest : public SteppedAppTest {
 protected:
  // The asset is created through the database, and the fixture only keeps a plain pointer that it
  // does not delete.
  void SetUp() override { container = engine::AssetDatabase::Current().Create<ClanDataContainer>("clans"); }

  static std::string ListJson(const std::vector<ClanData>& clans) {
    // Starts as an array so that an empty list of clans would still give "[]", the form
    // SetClanList accepts for clearing.
    engine::Json list = engine::Json::array();
    for (const ClanData& c : clans) list.push_back(c.ToJson());
    return list.dump();
  }

  // Differs from Wolves() in name and type, so a list in the wrong order, or the wrong list, does
  // not compare equal.
  ClanData Foxes() {
    return With([](ClanData& d) {
      d.WritableDatas.Name = "Foxes";
      d.Type = ClanType::InviteOnly;
    });
  }

  ClanDataContainer* container = nullptr;
};

TEST_F(ClanDataContainerTest, SetClanListReplacesTheListOnlyWithAWholeArray) {
  container->SetClanList(ListJson({Wolves(), Foxes()}));
  EXPECT_EQ(container->GetClanList(), (std::vector<ClanData>{Wolves(), Foxes()}));

  // The fourth text is the telling one: its first entry is a good clan and its second is 5. The
  // new list must be read to its end before the old one is replaced, or the container would be
  // left with half of it. The third is an object around a list, which is not taken for the list
  // itself.
  const std::vector<std::string> bad{"", "{", R"({"Clans": []})", "[" + Wolves().ToJson().dump() + ", 5]",
                                     R"([{"Type": "Closed"}])"};
  for (const std::string& json : bad) {
    SCOPED_TRACE(json);
    EXPECT_THROW(container->SetClanList(json), engine::ParseError);
    EXPECT_EQ(container->GetClanList().size(), 2u);
  }
  // An empty array is a valid list and clears the container, unlike the empty text above, which
  // throws and leaves it as it was.
  container->SetClanList("[]");
  EXPECT_TRUE(container->GetClanList().empty());
}

TEST_F(ClanDataContainerTest, TheAssetReadsItsAuthoredClans) {
  // The type is registered before the load because the asset names its class only by the text in
  // "$type".
  ClanDataContainer::RegisterType();
  const engine::Json asset = {{"$type", "ClanDataContainer"},
                              {"Clans", engine::Json::parse(ListJson({Foxes(), Wolves()}))}};
  auto* loaded = dynamic_cast<ClanDataContainer*>(engine::AssetDatabase::Current().LoadInline(asset, "test"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetClanList(), (std::vector<ClanData>{Foxes(), Wolves()}));
}

TEST_F(ClanDataContainerTest, TheDebugScriptCopiesOnSpaceAndRefillsOnA) {
  auto* script = engine::GameObject::Create("ClanTest")->AddComponent<ClanTestScript>();
  script->_dataContainer = container;
  script->_clanDataJson = ListJson({Foxes()});
  // Container and script start with different lists, so it can be told which of the two ended up
  // where.
  container->SetClanList(ListJson({Wolves()}));
  // The keys are held for one step and released for another. The step after the release lets the
  // next press of the same key count as a new one, which the second Space below depends on.
  auto press = [&](std::vector<engine::KeyCode> keys) {
    for (engine::KeyCode k : keys) engine::InputFeed::Key(k, true);
    app.Step();
    for (engine::KeyCode k : keys) engine::InputFeed::Key(k, false);
    app.Step();
  };
  // The container already holds a clan, so the empty list after three frames shows that the script
  // does not copy by itself.
  app.StepFrames(3);
  EXPECT_TRUE(script->_list.empty()) << "nothing without a key";

  // Both in one frame: the copy comes first, so it holds the old list.
  press({engine::KeyCode::Space, engine::KeyCode::A});
  EXPECT_EQ(script->_list, std::vector<ClanData>{Wolves()});
  EXPECT_EQ(container->GetClanList(), std::vector<ClanData>{Foxes()});
  press({engine::KeyCode::Space});
  // The list is now Foxes alone: a copy replaces the earlier one and does not add to it.
  EXPECT_EQ(script->_list, std::vector<ClanData>{Foxes()});

  // Without a container the keys do nothing.
  script->_dataContainer = nullptr;
  // Emptied first, since the list still holds Foxes from the last copy and could not show that
  // this press did nothing.
  script->_list.clear();
  press({engine::KeyCode::Space, engine::KeyCode::A});
  EXPECT_TRUE(script->_list.empty());
}

}  // namespace
