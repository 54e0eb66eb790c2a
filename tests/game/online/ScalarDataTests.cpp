// The scalar player values on the in-memory backend: what Set and Increase
// store, raise and queue before and after a login, the "GeneralData" text
// written and read, the hash key's services, the local save item and what
// the provider does after a login with a fresh or a kept data folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Json.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/VillageEvents.h"
#include "game/data/container/GameDataContainer.h"
#include "game/online/cloud/CloudFunctionManager.h"
#include "game/online/crypto/EncryptionService.h"
#include "game/online/data/CharData.h"
#include "game/online/data/DataProvider.h"
#include "game/online/data/DataProviderLists.h"
#include "game/online/data/ExperienceEventHandler.h"
#include "game/online/data/FloatData.h"
#include "game/online/data/IntegerData.h"
#include "game/online/data/ScalarLocalDataProvider.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "game/startup/GameDataManager.h"
#include "tests/game/online/CloudFixture.h"

namespace {

using namespace DataSystem;
using PlayFabSystems::Cloud::CloudFunctionManager;
using PlayFabSystems::Cloud::UserData;
using PlayFabSystems::Login::PlayFabLoginManager;

// Sixteen characters, used as the encryption key too: a value hashed after the login can be
// decrypted here only with this text.
constexpr const char* kKey = "0123456789abcdef";  // the account id ServeAccount logs in as
constexpr float kFrame = 0.1f;

template <class T>
T Decrypted(const std::string& text, const char* key = kKey) {
  return EncryptionSystem::EncryptionService().Decrypt<T>(text, std::string_view(key));
}
// The counterpart of Decrypted. Passing another key makes a text that the logged-in account cannot
// read, which the foreign text test relies on.
template <class T>
std::string Encrypted(T value, const char* key = kKey) {
  return *EncryptionSystem::EncryptionService().Encrypt(value, std::string_view(key));
}

// The provider, its two integers and a character, the local save item and
// the three services bound in the project container as the loading scene
// binds them.
class ScalarDataTest : public CloudTest {
 protected:
  ScalarDataTest() {
    // The backend's answers are set up before the components exist, so no request can go out
    // without a handler.
    ServeAccount();
    // An account without player data.
    backend->OnFunction("RequestPlayFabData",
                        [](const std::optional<std::string>&) { return std::optional<std::string>("[]"); });
    engine::GameObject* root = engine::GameObject::Create("Services");
    cloud = root->AddComponent<CloudFunctionManager>();
    loginManager = root->AddComponent<PlayFabLoginManager>();
    provider = root->AddComponent<DataProvider>();
    auto& db = engine::AssetDatabase::Current();
    experience = Value<IntegerData>("Experience");
    level = Value<IntegerData>("Level");
    letter = Value<CharData>("Letter");
    lists = db.Create<DataProviderLists>("Lists");
    // The order in these lists is the order of the output: integers first, then characters. Both
    // the GeneralData text and the local JSON are compared literally, so reordering here breaks
    // those tests.
    lists->integerDataList = {experience, level};
    lists->charDataList = {letter};
    local = db.Create<ScalarLocalDataProvider>("ScalarData");
    local->lists = lists;
    local->Initialize();
    local->CreateCleanData();  // as the save's start-up on a fresh folder
    // Counting starts after CreateCleanData, so a test's localWrites holds only what happened
    // after the start-up.
    saves = local->OnDataUpdated().Add([this] { ++localWrites; });
    provider->SetLists(lists, local);
    provider->Initialize(nullptr);
    provider->Construct(cloud);
    auto& c = app.projectContainer();
    c.Bind<PlayFabLoginManager>().FromInstance(loginManager).AsSingle();
    c.Bind<IDataProvider>().FromInstance(static_cast<IDataProvider*>(provider)).AsSingle();
    c.Bind<CloudFunctionManager>().FromInstance(cloud).AsSingle();
    c.Bind<Global::Data::GameDataContainer>()
        .FromInstance(root->AddComponent<Global::Data::GameDataContainer>())
        .AsSingle();  // the cloud manager's injection
    // The first frame runs only after every service is bound, so start-up work in it can resolve
    // them.
    app.Step(kFrame);
  }

  // ID and DataName are the same text, so a value can be found by either. The reading tests tell
  // the two lookups apart by changing one of them in the record.
  template <class V>
  V* Value(const std::string& name) {
    V* value = engine::AssetDatabase::Current().Create<V>(name);
    value->ID = name;
    value->DataName = name;
    return value;
  }
  // Logs in and lets the provider's after-login step run.
  void LogInAndUpload() {
    Login();
    // Polls for at most 20 frames of 0.1, two simulated seconds, because the upload comes some
    // frames after the login. The ASSERT below leaves only this helper; a calling test still runs
    // on after a failure.
    for (int i = 0; i < 20 && !provider->UploadedAfterLogin(); ++i) app.Step(kFrame);
    ASSERT_TRUE(provider->UploadedAfterLogin());
  }
  // Tells "nothing queued" (nullopt) from a queued text, which may itself be an empty list.
  std::optional<std::string> QueuedGeneralData() const {
    auto it = cloud->pendingUpdates().find(UserData::GeneralData);
    if (it == cloud->pendingUpdates().end()) return std::nullopt;
    return it->second;
  }
  // The queued text's Value of the record with this ID.
  std::string QueuedValueOf(const std::string& id) const {
    // With nothing queued the text becomes "[]", the loop has no records and the result is empty.
    // A null Value gives the same empty result, so an empty answer does not say which of these
    // happened.
    const engine::Json json = engine::Json::parse(QueuedGeneralData().value_or("[]"));
    for (const auto& record : json)
      if (record["ID"] == id && record["Value"].is_string()) return record["Value"].get<std::string>();
    return std::string();
  }

  CloudFunctionManager* cloud = nullptr;
  PlayFabLoginManager* loginManager = nullptr;
  DataProvider* provider = nullptr;
  IntegerData* experience = nullptr;
  IntegerData* level = nullptr;
  CharData* letter = nullptr;
  DataProviderLists* lists = nullptr;
  ScalarLocalDataProvider* local = nullptr;
  engine::Subscription saves;
  int localWrites = 0;
};

TEST_F(ScalarDataTest, SetAndIncreaseStoreAndRaiseOfflineAndHashAndQueueOnceLoggedIn) {
  std::vector<int32_t> raised;
  // The listener gets the new total, not the step: Set(5) then Increase(3) raises 5 and 8.
  engine::Subscription listen = experience->OnDataUpdated().Add([&](int32_t v) { raised.push_back(v); });
  experience->Set(5);
  experience->Increase(3);
  EXPECT_EQ(experience->Get(), 8);
  EXPECT_EQ(raised, (std::vector<int32_t>{5, 8}));
  EXPECT_EQ(localWrites, 2) << "every change asks the local save for a write";
  EXPECT_TRUE(experience->GetHashedValue().empty()) << "no key before a login";
  EXPECT_FALSE(QueuedGeneralData()) << "the upload follows the login";

  local->CreateCleanData();  // a fresh folder; the account has nothing to read
  experience->Set(8);
  LogInAndUpload();
  EXPECT_EQ(Decrypted<int32_t>(experience->GetHashedValue()), 8);
  EXPECT_EQ(Decrypted<int32_t>(QueuedValueOf("Experience")), 8) << "the login queues every value once";
  // Level was never set, yet its encrypted 0 is queued: the upload after the login covers
  // unchanged values too.
  EXPECT_EQ(Decrypted<int32_t>(QueuedValueOf("Level")), 0);

  // A change after the login hashes the value again and renews the queued text at once, without
  // another login: 8 + 2 is queued as 10.
  experience->Increase(2);
  EXPECT_EQ(experience->Get(), 10);
  // Only the last event is compared, because the listener stayed attached through the reset and
  // the login.
  EXPECT_EQ(raised.back(), 10);
  EXPECT_EQ(Decrypted<int32_t>(experience->GetHashedValue()), 10);
  EXPECT_EQ(Decrypted<int32_t>(QueuedValueOf("Experience")), 10);
  // Saturates rather than wrapping round.
  experience->Set(INT32_MAX);
  // INT32_MAX + 1 does not fit in int32_t, and signed overflow is undefined in C++, so the sum has
  // to be limited before it is stored.
  experience->Increase(1);
  EXPECT_EQ(experience->Get(), INT32_MAX);
}

TEST_F(ScalarDataTest, ACharacterIsReplacedAndAFloatAddedTo) {
  letter->Set(u'a');
  // Increase on a character has no sum to make: the argument takes the place of the old character.
  letter->Increase(u'b');
  EXPECT_EQ(letter->Get(), u'b');
  // Share is in none of the provider's lists; Set and Increase work on a value without that. 0.5
  // and 0.25 are exact in binary, so no rounding enters the sum.
  FloatData* share = Value<FloatData>("Share");
  share->Set(0.5f);
  share->Increase(0.25f);
  EXPECT_FLOAT_EQ(share->Get(), 0.75f);
}

TEST_F(ScalarDataTest, GeneralDataIsWrittenIndentedInProviderOrderWithNullForNoText) {
  // Without a login there is no key to decrypt with, so these short texts are simply kept and
  // written out. Level gets none, which is the null case below.
  experience->SetHashedValue("h1");
  letter->SetHashedValue("h3");
  EXPECT_EQ(provider->GetSerializer()->Serialize(),
            "[\n"
            "  {\n"
            "    \"ID\": \"Experience\",\n"
            "    \"Name\": \"Experience\",\n"
            "    \"Value\": \"h1\",\n"
            "    \"DataType\": \"Int32\"\n"
            "  },\n"
            "  {\n"
            "    \"ID\": \"Level\",\n"
            "    \"Name\": \"Level\",\n"
            "    \"Value\": null,\n"
            "    \"DataType\": \"Int32\"\n"
            "  },\n"
            "  {\n"
            "    \"ID\": \"Letter\",\n"
            "    \"Name\": \"Letter\",\n"
            "    \"Value\": \"h3\",\n"
            "    \"DataType\": \"Char\"\n"
            "  }\n"
            "]");
  // ID, Name, Value, DataType is not alphabetical order, so this comparison also needs the JSON
  // type to keep members in the order they were read.
  EXPECT_EQ(engine::Json::parse(provider->GetSerializer()->Serialize()).dump(2), provider->GetSerializer()->Serialize())
      << "the library's own indented form";
}

// A record of the reading tests.
std::string Record(const std::string& id, const std::string& name, const std::string& value, const std::string& type) {
  // The value goes in raw, so the caller brings its own quotes: "\"x\"" makes a JSON string, while
  // null and 5 stay a null and a number. Nothing is escaped.
  return R"({"ID":")" + id + R"(","Name":")" + name + R"(","Value":)" + value + R"(,"DataType":")" + type + "\"}";
}

TEST_F(ScalarDataTest, ReadingFindsByIdThenByNameSkipsWhatMatchesNothingAndRefusesABadTextWhole) {
  struct Case {
    const char* what;
    std::string text;
    bool throws;
    // The hashed texts expected after the read; both start as "old", so "old" means untouched.
    std::string experienceText, levelText;
    // Null means that no message is checked, not that the console must be silent.
    const char* logged;
  };
  // In the two cases with a bad Value, a valid Level record comes first and must still leave
  // "old": the whole list is checked before any record is applied. A mismatched type or unknown
  // name is milder, costing only its own record. A null Value is valid and clears the text, as the
  // record "Gone" does to Level through its name.
  const std::vector<Case> cases{
      {"an Int64 record is a mismatch",
       "[" + Record("Experience", "Experience", "\"x\"", "Int64") + "," + Record("Level", "Level", "\"l\"", "Int32") +
           "]",
       false, "old", "l", "Data does not match: dataType: Int64 id: Experience name: Experience value: x"},
      {"an unknown name is skipped, the next applies",
       "[" + Record("Nope", "Nope", "\"x\"", "Int32") + "," + Record("Level", "Level", "\"l\"", "Int32") + "]", false,
       "old", "l", "Data ID(Nope) not found..."},
      {"the ID finds the value, else the name does",
       "[" + Record("Experience", "Renamed", "\"e\"", "Int32") + "," + Record("Gone", "Level", "null", "Int32") + "]",
       false, "e", "", nullptr},
      {"a record without a Value changes nothing",
       "[" + Record("Level", "Level", "\"l\"", "Int32") +
           R"(,{"ID":"Experience","Name":"Experience","DataType":"Int32"}])",
       true, "old", "old", nullptr},
      {"a Value of a number changes nothing",
       "[" + Record("Level", "Level", "\"l\"", "Int32") + "," + Record("Experience", "Experience", "5", "Int32") + "]",
       true, "old", "old", nullptr},
      {"an object is no list", R"({"ID":"Level"})", true, "old", "old", nullptr},
      {"text that is not JSON", "[{", true, "old", "old", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    experience->SetHashedValue("old");
    level->SetHashedValue("old");
    // Cleared on each round so that a message from an earlier case cannot satisfy this one.
    console.Clear();
    if (c.throws) {
      EXPECT_THROW(provider->GetSerializer()->Deserialize(c.text), engine::ParseError);
    } else {
      provider->GetSerializer()->Deserialize(c.text);
    }
    // Checked after a throw as well, which is what shows that a refused text changed nothing.
    EXPECT_EQ(experience->GetHashedValue(), c.experienceText);
    EXPECT_EQ(level->GetHashedValue(), c.levelText);
    if (c.logged) {
      EXPECT_TRUE(console.Contains(engine::LogType::Error, c.logged)) << c.logged;
    }
  }
}

TEST_F(ScalarDataTest, AnEmptyGeneralDataWritesTheValuesOwnTextsBackAndAMissingOneFails) {
  struct NullCase {
    std::optional<std::string> text;
    bool empty;
  };
  // The cases fit a cut by length rather than by content: ten characters still count as empty,
  // eleven do not, though neither text is a list. An absent text counts as empty too.
  for (const NullCase& c : std::vector<NullCase>{{std::nullopt, true},
                                                 {"", true},
                                                 {"[]", true},
                                                 {"{ }", true},
                                                 {"0123456789", true},
                                                 {"01234567890", false},
                                                 {"null", true}}) {
    SCOPED_TRACE(c.text.value_or("<absent>"));
    EXPECT_EQ(DataProvider::CheckNullJson(c.text), c.empty);
  }
  experience->SetHashedValue("e");
  // Both texts are short enough to count as empty, so nothing is parsed and the values keep what
  // they had: "e" for Experience and no text for Level.
  for (const char* text : {"[]", "{ }"}) {
    console.Clear();
    provider->DataReceived({{UserData::GeneralData, text}});
    EXPECT_TRUE(Logged(engine::LogType::Log, "Data", "Data Json Null !!!"));
    EXPECT_EQ(experience->GetHashedValue(), "e");
    EXPECT_EQ(level->GetHashedValue(), "");
  }
  const std::string text = "[" + Record("Level", "Level", "\"l\"", "Int32") + "]";
  provider->DataReceived({{UserData::GeneralData, text}});
  EXPECT_TRUE(Logged(engine::LogType::Log, "Data", "Data Deserialize Json: " + text));
  EXPECT_EQ(level->GetHashedValue(), "l");
  // A reply that lacks the GeneralData key altogether is an error, unlike a key with an empty
  // text, which is accepted above.
  EXPECT_THROW(provider->DataReceived({{UserData::Building, "map"}}), engine::LookupError);
}

TEST_F(ScalarDataTest, AnUnsupportedTypeIsLoggedAndFindsNothing) {
  // The type argument picks the list to search. A double has none, so two errors are logged, one
  // for the type and one for the null list, and the result is null instead of an exception.
  EXPECT_EQ(provider->GetData<double>("Experience"), nullptr);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Data type Double is not supported."));
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "1: dataList is null"));
  EXPECT_EQ(provider->GetDataByName<double>("Experience"), nullptr);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "datalist null"));
  EXPECT_EQ(provider->GetData<int32_t>("Experience"), experience);
  EXPECT_EQ(provider->GetDataByName<char16_t>("Letter"), letter);
  // Letter exists, but only in the character list; asking for it as an integer searches the other
  // list and misses.
  EXPECT_EQ(provider->GetDataByName<int32_t>("Letter"), nullptr);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Data Name(Letter) not found..."));
}

TEST_F(ScalarDataTest, TheHashKeyComesFromTheInjectedLoginAndAForeignTextLeavesTheValue) {
  EXPECT_EQ(experience->GetHashKey(), "") << "a login manager without a login";
  LogInAndUpload();
  EXPECT_EQ(experience->GetHashKey(), kKey);
  experience->SetHashedValue(Encrypted<int32_t>(42));
  EXPECT_EQ(experience->Get(), 42) << "a text of this key sets the value";
  // Taken after the good text, so a save caused by the 42 is not counted against the two bad
  // texts.
  const int writes = localWrites;
  // The first text is well formed but made with another key, the second cannot be decoded at all.
  // Neither throws, changes the number or asks for a save.
  experience->SetHashedValue(Encrypted<int32_t>(7, "fedcba9876543210"));
  experience->SetHashedValue("not base64");
  EXPECT_EQ(experience->Get(), 42);
  EXPECT_EQ(localWrites, writes);
}

// Uses an application of its own, because the fixture binds a login manager. A missing manager
// throws, while a manager without a login gives an empty key.
TEST(ScalarDataHashKeyTest, WithoutALoginManagerTheHashKeyFailsNamingIt) {
  engine::Application app;
  IntegerData* value = engine::AssetDatabase::Current().Create<IntegerData>("Experience");
  // Caught by hand instead of with EXPECT_THROW so that paramName can be read.
  try {
    (void)value->GetHashKey();
    ADD_FAILURE() << "no error";
  } catch (const ArgumentNullError& e) {
    EXPECT_EQ(e.paramName, "playFabLoginManager null");
  }
  value->Set(3);  // still counts, unhashed
  EXPECT_EQ(value->Get(), 3);
  EXPECT_TRUE(value->GetHashedValue().empty());
}

TEST_F(ScalarDataTest, TheLocalItemRestoresTheNumbersQuietlyAndRefusesABadFileWhole) {
  experience->Set(12);
  letter->Set(u'Z');
  const std::string saved = local->GetDataJson();
  // The local item holds plain numbers under the values' names, not hashed texts, and a character
  // as its code: 'Z' is 90.
  EXPECT_EQ(saved, R"({"Experience":12,"Level":0,"Letter":90})");
  // Resets to 0 first, so the 12 seen later can only come from the load.
  local->CreateCleanData();
  EXPECT_EQ(experience->Get(), 0);
  EXPECT_TRUE(local->CreatedClean());

  std::vector<int32_t> raised;
  engine::Subscription listen = experience->OnDataUpdated().Add([&](int32_t v) { raised.push_back(v); });
  const int writes = localWrites;
  local->LoadDataJson(saved);
  EXPECT_EQ(experience->Get(), 12);
  EXPECT_EQ(letter->Get(), u'Z');
  EXPECT_FALSE(local->CreatedClean());
  // Loading is silent: no event, no request to save what was just read, and nothing queued for the
  // backend.
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(localWrites, writes);
  EXPECT_FALSE(QueuedGeneralData());

  // A string for a number, 2147483648 (one above INT32_MAX), 70000 (above the 65535 a char16_t
  // holds), a fraction, a list and a cut-off text. The first three open with a valid Experience of
  // 1, yet 12 stays, so nothing is applied before all of it has been checked.
  for (const char* bad : {R"({"Experience":1,"Level":"2"})", R"({"Experience":1,"Level":2147483648})",
                          R"({"Experience":1,"Letter":70000})", R"({"Experience":1.5})", "[]", "{"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(local->LoadDataJson(bad), engine::ParseError);
    EXPECT_EQ(experience->Get(), 12);
  }
}

TEST_F(ScalarDataTest, AfterTheLoginAFreshFolderTakesTheBackendsValuesAndAKeptOneKeepsItsOwn) {
  struct Case {
    bool fresh;
    int32_t experienceAfter;
  };
  for (const Case& c : {Case{true, 30}, Case{false, 4}}) {
    SCOPED_TRACE(c.fresh ? "fresh" : "kept");
    const std::string backendText =
        "[" + Record("Experience", "Experience", "\"" + Encrypted<int32_t>(30) + "\"", "Int32") + "]";
    backend->OnFunction("RequestPlayFabData", [backendText](const std::optional<std::string>&) {
      // The reply is a list of dataKey and dataRecord pairs, and the Value inside is itself JSON
      // text, so the records are encoded twice.
      return std::optional<std::string>(
          engine::Json::array({{{"dataKey", "GeneralData"}, {"dataRecord", {{"Value", backendText}}}}}).dump());
    });
    // This choice sets CreatedClean, which decides the path after the login: a clean folder reads
    // the backend first, a loaded one skips the read.
    if (c.fresh) {
      local->CreateCleanData();
    } else {
      local->LoadDataJson(R"({"Experience":4})");
    }
    const int writes = localWrites;
    LogInAndUpload();
    EXPECT_EQ(experience->Get(), c.experienceAfter);
    // Compares two booleans, so it checks both ways: the fresh folder must ask for a save and the
    // kept one must not.
    EXPECT_EQ(localWrites > writes, c.fresh) << "the taken values reach the local save";
    // Both paths end in an upload of the value that won: 30 from the backend, or 4 from the
    // folder.
    EXPECT_EQ(Decrypted<int32_t>(QueuedValueOf("Experience")), c.experienceAfter);
    EXPECT_EQ(backend->Calls("RequestPlayFabData").empty(), !c.fresh);
    // Without this the calls of the fresh round would still be listed when the kept round expects
    // none.
    backend->ClearReceived();
  }
}

TEST_F(ScalarDataTest, AFreshFolderWhoseBackendReadFailsUploadsNothing) {
  // Refuses every cloud function call, while the login itself still goes through.
  backend->On("/CloudScript/ExecuteFunction", [](const engine::backend::FakeBackendTransport::SentRequest&) {
    return engine::backend::FakeBackendTransport::Refuse(400, "InvalidRequest", "refused");
  });
  Login();
  // Two seconds, as long as LogInAndUpload would wait; that helper is not used because it asserts
  // the upload this test rules out.
  app.StepFor(2, kFrame);
  EXPECT_FALSE(provider->UploadedAfterLogin());
  EXPECT_TRUE(
      Logged(engine::LogType::Warning, "Data", "The backend's GeneralData could not be read: nothing is uploaded."));
  experience->Increase(4);
  EXPECT_EQ(experience->Get(), 4) << "the value still counts";
  EXPECT_FALSE(QueuedGeneralData()) << "clean values never replace the backend's";
}

TEST_F(ScalarDataTest, TheExperienceHandlerCountsExperienceEventsWhileEnabled) {
  auto* handler = engine::GameObject::Create("Experience")->AddComponent<ExperienceEventHandler>();
  // Set before the first frame, so the handler has its target when it starts. The two events then
  // add up, 7 + 5 = 12, and the third, sent while it is disabled, is not counted.
  handler->experienceData = experience;
  app.Step(kFrame);
  Events::EventBusProvider::Instance().Publish(Events::ExperienceEvent(7));
  Events::EventBusProvider::Instance().Publish(Events::ExperienceEvent(5));
  EXPECT_EQ(experience->Get(), 12);
  handler->setEnabled(false);
  Events::EventBusProvider::Instance().Publish(Events::ExperienceEvent(5));
  EXPECT_EQ(experience->Get(), 12);
}

}  // namespace
