/*
 * Checks how script objects are loaded from JSON assets, linked to each other, cached by path,
 * enabled and disabled. Each test writes small asset files into a temporary directory and loads
 * them through Resources, which warns and gives null on failure, or through the asset database,
 * which throws. Item reports its enabling and disabling to a log shared through a global pointer,
 * and the tests read the order of events from it. The fixture registers the types before loading
 * and unloads the assets before it lets go of the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Json.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/SteppedAppTest.h"

using namespace engine;

namespace {
// Points at the running fixture's log, because the hooks of an Item have no way to reach the
// fixture. It is null between tests, and the hooks then record nothing.
std::vector<std::string>* g_log = nullptr;

// The pointers to other items do not own them; the database does, so they are valid only until the
// assets are unloaded. Absent keys leave the defaults in place.
struct Item : ScriptableObject {
  int power = 1;
  Item* other = nullptr;
  std::vector<Item*> parts;
  void Read(const Json& j, AssetReader& reader) override {
    json::Read(j, "power", power);
    // A reference is resolved while the item holding it is still being read. What it names is
    // therefore normally read and enabled first, except in a cycle, where it may be only partly
    // read.
    if (auto it = j.find("other"); it != j.end()) other = reader.Ref<Item>(*it);
    if (auto it = j.find("parts"); it != j.end()) parts = reader.RefList<Item>(*it);
  }
  void OnEnable() override {
    if (g_log) g_log->push_back("enable " + name());
  }
  void OnDisable() override {
    if (g_log) g_log->push_back("disable " + name());
  }
};

// A second registered type, used where an asset exists but is not an Item.
struct Tool : ScriptableObject {};

class AssetsTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    AssetDatabase::RegisterType<Item>("Item");
    AssetDatabase::RegisterType<Tool>("Tool");
    g_log = &log;
  }
  void TearDown() override {
    // Unloading comes before the pointer is cleared, so that OnDisable still writes to a live log.
    // Clearing it afterwards keeps a later hook from reaching a log destroyed with the fixture.
    Resources::UnloadAll();
    g_log = nullptr;
  }
  AssetDatabase& db() { return AssetDatabase::Current(); }

  std::vector<std::string> log;
  TempDir dir;
};
}  // namespace

TEST_F(AssetsTest, LoadsByPathOncePerPath) {
  dir.Asset("Items/Sword", R"({"$type": "Item", "power": 5})");
  dir.Asset("Items/Shield", R"({"$type": "Item", "name": "Round shield"})");
  auto* sword = Resources::Load<Item>("Items/Sword");
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->power, 5);
  // Without a "name" key the asset is named after the last part of its path; Shield below has the
  // key and takes its name from it.
  EXPECT_EQ(sword->name(), "Sword");
  EXPECT_EQ(sword->resourcePath(), "Items/Sword");
  EXPECT_EQ(Resources::Load<Item>("Items/Sword"), sword);
  EXPECT_EQ(db().Load("Items/Sword"), sword);
  EXPECT_EQ(Resources::Load<Item>("Items/Shield")->name(), "Round shield");
  // Sword was asked for three times, yet it is enabled once: repeated loads return the cached
  // object.
  EXPECT_EQ(log, (std::vector<std::string>{"enable Sword", "enable Round shield"}));
}

TEST_F(AssetsTest, ReferencesByPathInlineAndNull) {
  dir.Asset("Hilt", R"({"$type": "Item", "power": 2})");
  dir.Asset("Sword", R"({"$type": "Item", "other": "Hilt",
      "parts": ["Hilt", {"$type": "Item", "name": "Gem", "power": 9}, null]})");
  auto* sword = Resources::Load<Item>("Sword");
  ASSERT_NE(sword, nullptr);
  auto* hilt = Resources::Load<Item>("Hilt");
  EXPECT_EQ(sword->other, hilt);
  // The null entry keeps its place in the list, so positions match those in the JSON.
  ASSERT_EQ(sword->parts.size(), 3u);
  EXPECT_EQ(sword->parts[0], hilt);
  EXPECT_EQ(sword->parts[1]->power, 9);
  EXPECT_EQ(sword->parts[1]->name(), "Gem");
  // An inline object has no path, so it cannot be loaded or shared by one.
  EXPECT_TRUE(sword->parts[1]->resourcePath().empty());
  EXPECT_EQ(sword->parts[2], nullptr);
}

TEST_F(AssetsTest, CyclesMeetTheSameObjectAndUnloadReversesEnabling) {
  dir.Asset("A", R"({"$type": "Item", "other": "B"})");
  dir.Asset("B", R"({"$type": "Item", "other": "A"})");
  auto* a = Resources::Load<Item>("A");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->other, nullptr);
  // Reading A loads B, and B asks for A while A is still being read. This ends only because A can
  // be found under its path before its reading is done; otherwise the two would load each other
  // without end.
  EXPECT_EQ(a->other->other, a);
  // B finishes reading first, so it is enabled first and disabled last.
  EXPECT_EQ(log, (std::vector<std::string>{"enable B", "enable A"}));
  log.clear();
  Resources::UnloadAll();
  EXPECT_EQ(log, (std::vector<std::string>{"disable A", "disable B"}));
  EXPECT_NE(Resources::Load<Item>("A"), nullptr);  // loads anew
}

TEST_F(AssetsTest, TheApplicationEndingDisablesItsAssets) {
  dir.Asset("A", R"({"$type": "Item"})");
  {
    // Declared before the inner application, so that it is destroyed after it.
    ManualClock innerClock;
    Application inner{ApplicationSettings{&innerClock}};
    ASSERT_NE(Resources::Load<Item>("A"), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"enable A"});
  }
  // No UnloadAll is called here: the end of the inner application alone disables the asset, while
  // the fixture's log is still there to record it.
  EXPECT_EQ(log, (std::vector<std::string>{"enable A", "disable A"}));
}

TEST_F(AssetsTest, FailuresThrowTypedErrorsNamingThePath) {
  dir.Asset("Bad/Json", R"({"$type": "Item",)");
  dir.Asset("Bad/Type", R"({"$type": "Spaceship"})");
  dir.Asset("Bad/NoType", R"({"power": 1})");
  dir.Asset("Bad/Field", R"({"$type": "Item", "power": "high"})");
  dir.Asset("Bad/Ref", R"({"$type": "Item", "other": "Missing/Thing"})");
  dir.Asset("Bad/RefKind", R"({"$type": "Item", "other": 42})");
  dir.Asset("Bad/RefType", R"({"$type": "Item", "other": {"$type": "Tool"}})");
  // Writes a real file for the "../outside" case, whose expected error concerns the form of the
  // path and not a missing asset.
  TempDir::Write(dir.path() / "outside.json", R"({"$type": "Item"})");
  struct Case {
    const char* path;
    // The kind depends on where the failure lies. Asking directly for a missing asset is a lookup
    // error, but the same missing asset behind a reference makes the referring file faulty:
    // Bad/Ref gives a ParseError that names both paths.
    bool lookup;  // LookupError, else ParseError
    const char* message;
  };
  const Case cases[] = {
      {"Missing/Thing", true, "Asset 'Missing/Thing' not found"},
      {"../outside", true, "Asset '../outside': not a valid resource path"},
      {"/etc/passwd", true, "not a valid resource path"},
      {"Bad//Json", true, "not a valid resource path"},
      {"Bad/Type", true, "Asset 'Bad/Type': unknown type 'Spaceship'"},
      {"Bad/Json", false, "Asset 'Bad/Json': not valid JSON"},
      {"Bad/NoType", false, "Asset 'Bad/NoType': no \"$type\""},
      {"Bad/Field", false, "Asset 'Bad/Field': Field 'power' must be an integer"},
      {"Bad/Ref", false, "Asset 'Bad/Ref': Asset 'Missing/Thing' not found"},
      {"Bad/RefKind", false, "Asset 'Bad/RefKind': a reference must be"},
      {"Bad/RefType", false, "Asset 'Bad/RefType': a reference is not of the expected type"},
  };
  for (const Case& c : cases) {
    try {
      db().Load(c.path);
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const LookupError& e) {
      EXPECT_TRUE(c.lookup) << c.path << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    } catch (const ParseError& e) {
      EXPECT_FALSE(c.lookup) << c.path << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // Every Item in the table fails before its reading is complete, so none may have been enabled.
  EXPECT_TRUE(log.empty());
}

TEST_F(AssetsTest, AFailedLoadLeavesNothingBehind) {
  dir.Asset("Good", R"({"$type": "Item", "other": "Broken"})");
  dir.Asset("Broken", R"({"$type": "Item", "other": "Good", "parts": [{"$type": "Item", "name": "Inline"}, 7]})");
  dir.Asset("Top", R"({"$type": "Item", "parts": ["Good"]})");
  // Top loads Good, Good loads Broken, and Broken gets the unfinished Good back. Its inline part
  // is then read and enabled before the 7, which is no valid reference, throws. Only Inline had
  // finished reading, so it alone shows up in the log.
  EXPECT_THROW(db().Load("Top"), ParseError);
  // Inline and Broken were enabled, then taken back with the failed load.
  EXPECT_EQ(log, (std::vector<std::string>{"enable Inline", "disable Inline"}));
  // Fixed on disk, it loads: nothing of the failed attempt was cached.
  dir.Asset("Broken", R"({"$type": "Item", "other": "Good"})");
  auto* top = Resources::Load<Item>("Top");
  ASSERT_NE(top, nullptr);
  // parts[0] is Good, its other is Broken, and Broken's other leads back to the same Good.
  EXPECT_EQ(top->parts[0]->other->other, top->parts[0]);
}

TEST_F(AssetsTest, ResourcesLoadWarnsAndGivesNull) {
  dir.Asset("Tool", R"({"$type": "Tool"})");
  ConsoleCapture console;
  EXPECT_EQ(Resources::Load<Item>("Nowhere"), nullptr);
  EXPECT_TRUE(console.Contains(LogType::Warning, "Nowhere"));
  EXPECT_EQ(Resources::Load<Item>("Tool"), nullptr);  // loaded, but not an Item
  // One warning for the missing asset and one for the wrong type.
  EXPECT_EQ(console.Count(LogType::Warning), 2u);
  EXPECT_NE(Resources::Load<Tool>("Tool"), nullptr);
}

TEST_F(AssetsTest, PutAndCreateAreOwnedAndEnabled) {
  auto owned = std::make_unique<Item>();
  // Taken before the move, since owned is empty once the database has the object.
  Item* put = owned.get();
  db().Put("Fakes/Blade", std::move(owned));
  EXPECT_EQ(Resources::Load<Item>("Fakes/Blade"), put);
  EXPECT_EQ(put->name(), "Blade");
  // A path already in use is refused rather than replaced, as replacing would leave pointers to
  // the first object dangling.
  EXPECT_THROW(db().Put("Fakes/Blade", std::make_unique<Item>()), InvalidOperationError);
  Item* made = db().Create<Item>("Made");
  EXPECT_TRUE(made->resourcePath().empty());
  EXPECT_EQ(log, (std::vector<std::string>{"enable Blade", "enable Made"}));
  Resources::UnloadAll();
  // Made was enabled last and so is disabled first, which leaves Blade as the final entry.
  EXPECT_EQ(log.back(), "disable Blade");
}
