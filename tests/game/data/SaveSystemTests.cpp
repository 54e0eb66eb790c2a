// The local save: start-up load or creation, and the queued writer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "game/data/dynamic/AudioVolumeDataProvider.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/CurrencyDataProvider.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/data/dynamic/SoldierDeck.h"
#include "game/data/dynamic/SoldierLevelDynamicData.h"
#include "game/data/save/LocalDataError.h"
#include "game/onboarding/TutorialDataProvider.h"
#include "tests/game/data/SaveFixture.h"

using namespace Global::Data;
using Global::GameDataLocalSystem::LocalDataError;
namespace paths = Global::Data::DataPaths;

namespace {

// Runs the start-up load and the background writer of the local save, on the real file service in
// a temporary folder or, after UseFake, on a fake that records reads and writes and can hold or
// refuse a write. Start-up tests lay out files, call LoadOrCreate and check values, files and the
// error. Writer tests begin with StartFresh, change a provider, and step frames by hand so that
// the queue moves at known points. The order of this list matters: reads and clean writes are
// compared with it entry by entry.
const char* const kAllFiles[] = {"BuildingMapData", "TutorialData", "CurrencyData",    "SoldierLevelData",
                                 "SoldierDeckData", "GemData",      "AudioVolumeData", "ScalarData"};

class SaveSystemTest : public SaveFixture {
 protected:
  GemDataProvider& gems() { return Load<GemDataProvider>(paths::GemDataProviderPath); }
  CurrencyDataProvider& currency() { return Load<CurrencyDataProvider>(paths::CurrencyDataProviderPath); }
  BuildingDynamicDataProvider& map() {
    return Load<BuildingDynamicDataProvider>(paths::BuildingDynamicDataProviderPath);
  }

  // A first start on the fake, then its writes forgotten.
  void StartFresh() {
    // The fake has to be in place before the load, so that the clean files land in it and not in
    // the folder.
    UseFake();
    LoadOrCreate(false);
    // Dropping the start's own writes makes indexes begin at 0 for the test, so Release(0) means
    // the first write the test itself caused.
    fake.writes.clear();
    save->StartTaskRunner();
  }
};

// Expects `run` to fail the start-up with a LocalDataError about `file`.
void ExpectStartupError(const std::filesystem::path& file, const std::string& reasonPart, std::function<void()> run) {
  // The file must match exactly but the reason only in part, so callers pass just the telling
  // words. An exception of another type is not caught here and fails the test by itself.
  try {
    run();
    // Records the failure without throwing, so it does not end up in the catch below and the
    // caller's later checks still run.
    ADD_FAILURE() << "the start-up did not fail";
  } catch (const LocalDataError& e) {
    EXPECT_EQ(e.file(), file) << e.what();
    EXPECT_NE(e.reason().find(reasonPart), std::string::npos) << e.reason();
  }
}

}  // namespace

// ---- start-up --------------------------------------------------------------

TEST_F(SaveSystemTest, AFirstStartWritesCleanDataForEveryItem) {
  LoadOrCreate(false);  // the real file service
  for (const char* name : kAllFiles) EXPECT_TRUE(std::filesystem::exists(File(name))) << name;
  EXPECT_EQ(ReadText(File("GemData")), R"({"gem":500})");
  EXPECT_EQ(ReadText(File("AudioVolumeData")), R"({"musicVolume":1.0,"soundVolume":1.0})");
  EXPECT_EQ(ReadText(File("TutorialData")), R"({"tutorialFinished":false,"activeStateIndex":0})");
  EXPECT_EQ(ReadText(File("SoldierDeckData")), R"({"soldiers":[]})");
  // The starter map: a level-1 hall (500) and a level-1 storage of each currency (1,000).
  EXPECT_EQ(ReadText(File("CurrencyData")), R"({"gold":500,"elixir":500,"goldCapacity":1500,"elixirCapacity":1500})");
  // The expected map text is built from the asset and not written out here, so a changed starter
  // map does not break this check.
  const auto& firstLogin = Load<StaticBuildingMapData>(paths::FirstLoginMapDataPath);
  // The first-login map, then an empty training queue and no research.
  std::string map = firstLogin.GetBuildingDataJson();
  // Drops the closing brace so that the two extra members can be appended to the same object; the
  // last brace of the appended text closes it again.
  map.pop_back();
  EXPECT_EQ(
      ReadText(File("BuildingMapData")),
      map + R"(,"armyContent":{"soldiersContent":[],"spellsContent":[],"darkSpellsContent":[],)"
            R"("barackArmyDateTime":""},"laboratoryContent":{"hasSoldier":false,"soldierUniqueID":0,"dateTime":""}})");
  const auto& levels = Load<SoldierLevelDynamicData>(paths::SoldierLevelDynamicDataPath);
  // One record for each soldier kind; a new kind changes this number.
  EXPECT_EQ(levels.Data().content.size(), 17u);
}

TEST_F(SaveSystemTest, SavedFilesAreReadInListOrderAndNothingIsWritten) {
  UseFake();
  LoadOrCreate(false);
  // The saved values differ from the clean ones (42 against 500 gems), so a start that fell back
  // to clean data would show.
  fake.files[File("GemData")] = R"({"gem":42})";
  // The capacities 1 and 2 are deliberately unlike the computed ones: the start must ignore them
  // and take 500 from the hall plus 1,000 from the storage.
  fake.files[File("CurrencyData")] = R"({"gold":900,"elixir":10,"goldCapacity":1,"elixirCapacity":2})";
  fake.writes.clear();
  fake.reads.clear();

  LoadOrCreate(false);
  // Holds although the capacities in memory now differ from those in the file: the correction is
  // not written back by the start.
  EXPECT_TRUE(fake.writes.empty());
  // An ASSERT, because the loop below indexes kAllFiles by the number of reads and must not run
  // past its end.
  ASSERT_EQ(fake.reads.size(), std::size(kAllFiles));
  for (size_t i = 0; i < fake.reads.size(); ++i) EXPECT_EQ(fake.reads[i], File(kAllFiles[i]));
  EXPECT_EQ(gems().GetGem(), 42);
  EXPECT_EQ(currency().CurrencyData().gold, 900);
  EXPECT_EQ(currency().CurrencyData().goldCapacity, 1500);  // the map's, not the file's
}

TEST_F(SaveSystemTest, AMissingFileGetsCleanDataForItsItemAlone) {
  UseFake();
  LoadOrCreate(false);
  fake.files[File("CurrencyData")] = R"({"gold":1234,"elixir":77,"goldCapacity":0,"elixirCapacity":0})";
  // A map with a level-2 town hall and no storage, so the capacity it yields differs from the
  // starter map's 1,500.
  const std::string customMap = R"({"content":[{"building":"TownHall","commonContent":{"positionX":10,"positionZ":10,)"
                                R"("level":2,"uniqueId":1,"buildingId":50,"buildDate":"","upgradeDate":""}}]})";
  fake.files[File("BuildingMapData")] = customMap;
  fake.files.erase(File("GemData"));
  fake.writes.clear();

  LoadOrCreate(false);
  EXPECT_EQ(fake.WrittenNames(), std::vector<std::string>{"GemData"});
  EXPECT_EQ(fake.files[File("GemData")], R"({"gem":500})");
  // The saved 1,234 gold is above the capacity of 1,000 that this map gives, and the load keeps it
  // without cutting it down.
  EXPECT_EQ(currency().CurrencyData().gold, 1234);
  EXPECT_EQ(map().BuildingMapData().GetHallLevel(), 2);
  EXPECT_EQ(currency().CurrencyData().goldCapacity, 1000);  // a level-2 hall alone
}

TEST_F(SaveSystemTest, ACleanStartRewritesEveryFile) {
  UseFake();
  LoadOrCreate(false);
  fake.files[File("GemData")] = R"({"gem":3})";
  fake.writes.clear();

  // The flag alone makes the start pass over files that exist and are valid: the 3 gems on disk
  // are replaced by 500 without being read.
  LoadOrCreate(true);
  EXPECT_EQ(fake.WrittenNames(), std::vector<std::string>(std::begin(kAllFiles), std::end(kAllFiles)));
  EXPECT_EQ(fake.files[File("GemData")], R"({"gem":500})");
  EXPECT_TRUE(fake.reads.empty());
}

// Every kind of bad file, on the real file service, each alone in an
// otherwise empty folder: the start fails naming it, the file stays as it
// was, and none of the missing files is created.
TEST_F(SaveSystemTest, ABadFileFailsTheStartAndIsLeftAsItWas) {
  // Says how the bad entry is put on disk. The same kind later picks the check that the entry was
  // left alone.
  enum class Kind { Text, Fifo, LinkToZero, Folder, Oversize };
  struct Case {
    const char* file;
    Kind kind;
    std::string text;  // Text only
    const char* reason;
  };
  // The brackets are balanced, so the text is valid JSON and depth is its only fault. They sit
  // under a key the item's own data does not have, so the limit must also hold for content that no
  // model asks for.
  const std::string deepArray = R"({"extra":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
  std::string deepObject;
  // The same depth made of objects, in case arrays and objects are counted on different paths:
  // 5,000 openings, the value 1, then 5,000 closings.
  for (int i = 0; i < 5000; ++i) deepObject += R"({"a":)";
  deepObject += "1" + std::string(5000, '}');
  // One level past the limit: the outer object is level 1 and the 64 arrays reach level 65. The
  // valid empty content leaves depth as the only reason to refuse it.
  const std::string mapTooDeep = "{\"content\":[],\"x\":" + std::string(64, '[') + std::string(64, ']') + "}";
  // Each reason is a part of the expected message, and field paths carry the index of the bad
  // element: in [0,999] the 0 is a known kind, so the error must name soldiers[1]. The number
  // -2147483648 still fits a 32-bit integer, so it must fail on range and not on type, while 1e39
  // is valid JSON but beyond what a float can hold.
  const Case cases[] = {
      {"CurrencyData", Kind::Text, "{\"gold\":12", "not valid JSON"},
      {"BuildingMapData", Kind::Text, mapTooDeep, "cannot be parsed: nested deeper than 64 levels"},
      {"CurrencyData", Kind::Text, "[1,2]", "not a JSON object"},
      {"GemData", Kind::Text, R"({"gem":"many"})", "Field 'gem' must be an integer"},
      {"BuildingMapData", Kind::Text, R"({"content":[{"commonContent":{"level":1.5}}]})",
       "Field 'content[0].commonContent.level' must be an integer"},
      {"AudioVolumeData", Kind::Text, R"({"musicVolume":true})", "Field 'musicVolume' must be a number"},
      // Not files, or too large to read.
      {"GemData", Kind::Fifo, "", "is not a regular file: it is a FIFO"},
      {"TutorialData", Kind::LinkToZero, "", "is not a regular file: it is a device"},
      {"CurrencyData", Kind::Folder, "", "is not a regular file: it is a folder"},
      {"SoldierDeckData", Kind::Oversize, "", "is larger than its limit of 1 MiB"},
      {"BuildingMapData", Kind::Oversize, "", "is larger than its limit of 64 MiB"},
      // Nested past the limit, in any small file.
      {"TutorialData", Kind::Text, deepArray, "nested deeper than 64 levels"},
      {"SoldierLevelData", Kind::Text, deepObject, "nested deeper than 64 levels"},
      {"AudioVolumeData", Kind::Text, deepArray, "nested deeper than 64 levels"},
      // Values outside their model.
      {"GemData", Kind::Text, R"({"gem":-1})", "Field 'gem' is out of range"},
      {"CurrencyData", Kind::Text, R"({"gold":-2147483648,"elixir":0})", "Field 'gold' is out of range"},
      {"CurrencyData", Kind::Text, R"({"gold":0,"elixir":-5})", "Field 'elixir' is out of range"},
      {"SoldierLevelData", Kind::Text, R"({"content":[{"soldierType":999,"level":1}]})",
       "Field 'content[0].soldierType' is not a known soldier kind"},
      {"SoldierLevelData", Kind::Text, R"({"content":[{"soldierType":1,"level":1},{"soldierType":2,"level":0}]})",
       "Field 'content[1].level' is out of range"},
      {"SoldierDeckData", Kind::Text, R"({"soldiers":[0,999]})", "Field 'soldiers[1]' is not a known soldier kind"},
      {"AudioVolumeData", Kind::Text, R"({"musicVolume":1.0,"soundVolume":1e39})",
       "Field 'soundVolume' is out of range"},
      {"AudioVolumeData", Kind::Text, R"({"musicVolume":-0.5})", "Field 'musicVolume' is out of range"},
      {"AudioVolumeData", Kind::Text, R"({"musicVolume":NaN})", "not valid JSON"},
  };
  namespace fs = std::filesystem;
  for (const Case& c : cases) {
    // c refers to the array element itself, so subtracting the array's start gives the case's
    // index, which tells apart the cases that share a file name.
    SCOPED_TRACE(std::string(c.file) + " (case " + std::to_string(&c - cases) + ")");
    // Empties the folder of the previous case. remove_all deletes a symbolic link itself and does
    // not follow it, so /dev/zero is not touched.
    for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path());
    const fs::path file = File(c.file);
    switch (c.kind) {
      case Kind::Text:
        folder.Write(file.filename().string(), c.text);
        break;
      case Kind::Fifo:
        // Opening a FIFO for reading normally blocks until a writer appears, so a start that
        // opened it before checking its type would hang here instead of failing.
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        break;
      case Kind::LinkToZero:
        // /dev/zero never reaches an end, so reading it whole would not finish. The type has to be
        // taken from the link's target, as the expected reason speaks of a device.
        fs::create_symlink("/dev/zero", file);
        break;
      case Kind::Folder:
        // The inner folder makes it possible to see afterwards that the folder was neither emptied
        // nor replaced.
        fs::create_directories(file / "inside");
        break;
      case Kind::Oversize: {
        folder.Write(file.filename().string(), "{}");
        const bool map = std::string(c.file) == "BuildingMapData";
        // Exactly one byte past the limit: 67,108,865 bytes for the map and 1,048,577 for the
        // others.
        fs::resize_file(file, (map ? 64u : 1u) * 1024 * 1024 + 1);  // sparse: nothing is written
        break;
      }
    }
    // Moves the gems in memory away from any clean or saved value, so a reload of that item would
    // be noticed.
    gems().AddGem(1000);  // loaded again only if the start gets that far
    const int gemsBefore = gems().GetGem();

    ExpectStartupError(file, c.reason, [&] { LoadOrCreate(false); });
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path())) left.push_back(entry.path().filename().string());
    // Items that come earlier in the list are missing too, and still nothing appears for them.
    // When GemData fails, five missing files precede it, so clean data must not be written until
    // every existing file has been accepted.
    EXPECT_EQ(left, std::vector<std::string>{file.filename().string()}) << "nothing was created";
    // Looks at the entry without following links; a plain status call would report the device
    // behind the link.
    const auto status = fs::symlink_status(file);
    switch (c.kind) {
      case Kind::Text:
        EXPECT_EQ(ReadText(file), c.text);
        break;
      case Kind::Fifo:
        EXPECT_TRUE(fs::is_fifo(status));
        break;
      case Kind::LinkToZero:
        EXPECT_TRUE(fs::is_symlink(status));
        break;
      case Kind::Folder:
        EXPECT_TRUE(fs::is_directory(file / "inside"));
        break;
      case Kind::Oversize:
        EXPECT_GT(fs::file_size(file), 1024u * 1024);
        break;
    }
    const std::string name = c.file;
    // GemData is the failing item itself in its cases, and AudioVolumeData comes after it in the
    // list, so by then the gems may already have been reset. The other files used here come
    // earlier and fail before the gems are reached.
    if (name != "GemData" && name != "AudioVolumeData") {
      EXPECT_EQ(gems().GetGem(), gemsBefore);
    }
  }
  // Nothing listens after a failed start.
  UseFake();
  // With a worker running, an empty list of writes means that nothing was queued, not merely that
  // nobody was there to write it.
  save->StartTaskRunner();
  gems().AddGem(1);
  app.StepFrames(3);
  EXPECT_TRUE(fake.writes.empty());
}

TEST_F(SaveSystemTest, AMapTheCurrenciesCannotBeComputedFromNamesTheMapFile) {
  struct Case {
    const char* map;
    const char* reason;
  };
  // All three are well-formed map files that load without a field error. They fail only when the
  // capacities are derived from the buildings: no hall at all, a hall level with no data, and a
  // storage level with no data.
  const Case cases[] = {
      {R"({"content":[]})", "no town hall"},
      {R"({"content":[{"commonContent":{"level":99,"buildingId":50}}]})", "town hall is at level 99"},
      {R"({"content":[{"commonContent":{"level":1,"buildingId":50}},{"commonContent":{"level":40,"buildingId":3}}]})",
       "GoldStorage at level 40"},
  };
  UseFake();
  LoadOrCreate(false);
  // A copy, so that each round can start again from the same valid files.
  const auto files = fake.files;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    fake.files = files;
    fake.files[File("BuildingMapData")] = c.map;
    fake.writes.clear();
    // The error surfaces while the currencies are being prepared, yet it must name the map, since
    // that is the file holding the bad values.
    ExpectStartupError(File("BuildingMapData"), c.reason, [&] { LoadOrCreate(false); });
    EXPECT_EQ(fake.files[File("CurrencyData")], files.at(File("CurrencyData")));
    EXPECT_TRUE(fake.writes.empty());
  }
}

// A folder in the way of one target: the clean start fails on it and no
// file is replaced, nor is any temporary file left.
TEST_F(SaveSystemTest, ACleanStartReplacesEveryFileOrNone) {
  namespace fs = std::filesystem;
  LoadOrCreate(false);
  // A value other than the clean 500, so that a replaced file could be told from an untouched one.
  folder.Write("GemData.json", R"({"gem":3})");
  fs::remove(File("SoldierDeckData"));
  fs::create_directories(File("SoldierDeckData") / "inside");
  std::map<std::string, std::string> before;
  // The deck is left out because a folder now stands in its place and has no text to compare.
  for (const char* name : kAllFiles)
    if (std::string(name) != "SoldierDeckData") before[name] = ReadText(File(name));

  // The deck is fifth in the list, so four items come before it. Replacing files one by one would
  // already have changed those when the folder is met; the start must find the obstacle before the
  // first replacement.
  ExpectStartupError(File("SoldierDeckData"), "clean data cannot be written: cannot be replaced: it is a folder",
                     [&] { LoadOrCreate(true); });
  for (const auto& [name, text] : before) EXPECT_EQ(ReadText(File(name)), text) << name;
  // Seven files and the folder make eight entries, the length of the list, so one leftover
  // temporary file would break the count.
  EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator())),
            std::size(kAllFiles));

  // With the obstacle gone the same call succeeds, which shows that the failed attempt left
  // nothing behind that blocks the next one.
  fs::remove_all(File("SoldierDeckData"));
  LoadOrCreate(true);
  EXPECT_EQ(ReadText(File("GemData")), R"({"gem":500})");
  EXPECT_EQ(ReadText(File("SoldierDeckData")), R"({"soldiers":[]})");
}

TEST_F(SaveSystemTest, TheStartRemovesLeftoversOfAKillAndFollowsLinksToFiles) {
  namespace fs = std::filesystem;
  LoadOrCreate(false);
  TempFolder elsewhere;
  elsewhere.Write("gems.json", R"({"gem":42})");
  fs::remove(File("GemData"));
  // A link is accepted when it leads to a regular file; it is the kind of the target that decides,
  // as the /dev/zero case shows from the other side.
  fs::create_symlink(elsewhere.path() / "gems.json", File("GemData"));
  // One leftover is cut off in the middle and the other is empty. Neither may be taken for a save
  // or make the start fail.
  folder.Write("GemData.json.tmp-99999-0", R"({"gem":)");
  folder.Write("BuildingMapData.json.tmp-99999-1", "");

  LoadOrCreate(false);
  EXPECT_EQ(gems().GetGem(), 42);
  EXPECT_FALSE(fs::exists(folder.path() / "GemData.json.tmp-99999-0"));
  EXPECT_FALSE(fs::exists(folder.path() / "BuildingMapData.json.tmp-99999-1"));
  EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator())),
            std::size(kAllFiles));
}

TEST_F(SaveSystemTest, AFailedCleanWriteFailsTheStart) {
  UseFake();
  // The map comes before this item in the list, so the empty file set checked below also proves
  // that an item ahead of the failing one was not kept.
  fake.failing.insert("TutorialData");
  ExpectStartupError(File("TutorialData"), "clean data cannot be written", [&] { LoadOrCreate(false); });
  EXPECT_TRUE(fake.files.empty());  // all or none
}

// ---- the writer -------------------------------------------------------------

TEST_F(SaveSystemTest, ChangesInOneFrameCostOneWriteWithTheNewestText) {
  StartFresh();
  // Three changes leave one queue entry, and the text is made when the write starts and not when
  // the change is queued: gold 500 + 1 + 2 = 503, elixir 500 + 3 = 503.
  currency().AddCurrency(CurrencyType::Gold, 1);
  currency().AddCurrency(CurrencyType::Gold, 2);
  currency().AddCurrency(CurrencyType::Elixir, 3);
  EXPECT_TRUE(fake.writes.empty());  // the worker writes on the next pass
  app.Step();
  ASSERT_EQ(fake.WrittenNames(), std::vector<std::string>{"CurrencyData"});
  EXPECT_EQ(fake.files[File("CurrencyData")], R"({"gold":503,"elixir":503,"goldCapacity":1500,"elixirCapacity":1500})");
  // Further frames without a change must not write the file again.
  app.StepFrames(3);
  EXPECT_EQ(fake.writes.size(), 1u);
}

// A store payout is delivered only once its record's file holds it: the
// provider hears of each finished write with the text that was written.
TEST_F(SaveSystemTest, APaidTransactionCountsAsSavedOnlyOnceAWriteHoldingItIsDone) {
  StartFresh();
  // From here a write stays running until Release is called with its index, which lets the test
  // change data in the middle of one.
  fake.hold = true;
  gems().AddGem(1);
  app.Step();  // a write without the id is running
  gems().AddGem(5, "t1");
  app.Step();
  // Finishes the write that holds 501 gems and no id. A provider that took just any finished write
  // of its file as proof would wrongly report t1 as saved here.
  fake.Release(0);
  app.Step();
  EXPECT_FALSE(gems().IsTransactionSaved("t1"));  // that write came before the payout
  ASSERT_EQ(fake.writes.size(), 2u);
  fake.Release(1);
  app.Step();
  EXPECT_TRUE(gems().IsTransactionSaved("t1"));
  // 500 + 1 + 5 gems, with the id in the same text, so the payout and the record of it reach the
  // file together.
  EXPECT_EQ(fake.files[File("GemData")], R"({"gem":506,"transactionIds":["t1"]})");
}

TEST_F(SaveSystemTest, WritesRunOneAtATimeInQueueOrder) {
  StartFresh();
  fake.hold = true;
  gems().AddGem(1);
  map().OnBuildingUpgrade();
  map().OnBuildingUpgrade();  // already queued
  app.Step();
  ASSERT_EQ(fake.WrittenNames(), std::vector<std::string>{"GemData"});
  // The two map upgrades share one entry, and the running GemData write is not counted as queued.
  EXPECT_EQ(save->QueuedWrites(), 1u);

  gems().AddGem(1);  // its write is running: a second one is queued behind the map
  app.StepFrames(3);
  EXPECT_EQ(fake.InFlight(), 1u);
  // The worker goes straight on to the next entry when a write finishes; no frame is stepped
  // between the releases.
  fake.Release(0);
  ASSERT_EQ(fake.WrittenNames(), (std::vector<std::string>{"GemData", "BuildingMapData"}));
  fake.Release(1);
  ASSERT_EQ(fake.WrittenNames(), (std::vector<std::string>{"GemData", "BuildingMapData", "GemData"}));
  fake.Release(2);
  // 500 + 1 + 1: the second write carries the change made while the first was running.
  EXPECT_EQ(fake.files[File("GemData")], R"({"gem":502})");
  EXPECT_EQ(save->QueuedWrites(), 0u);

  map().OnBuildingUpgrade();  // still in flight when the test ends: freed with it
  app.Step();
  EXPECT_EQ(fake.InFlight(), 1u);
}

TEST_F(SaveSystemTest, AFailedWriteIsLoggedOnceKeptAndRetriedWithTheNextWrite) {
  StartFresh();
  fake.failing.insert("GemData");
  int told = 0;
  auto listener = save->SaveFailed().Add([&] { ++told; });
  engine::ConsoleCapture console;
  gems().AddGem(5);
  map().OnBuildingUpgrade();
  app.StepFrames(2);
  // Two frames pass, yet GemData is tried once. A failed write does not retry by itself, and it
  // does not keep the map behind it from being written.
  EXPECT_EQ(fake.WrittenNames(), (std::vector<std::string>{"GemData", "BuildingMapData"}));
  ASSERT_EQ(console.Count(engine::LogType::Error), 1u);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Data write failed: File '" + File("GemData").string() +
                                                           "': cannot be written: refused"));
  EXPECT_EQ(fake.files[File("GemData")], R"({"gem":500})");
  EXPECT_EQ(save->UnsavedFiles(), std::vector<std::filesystem::path>{File("GemData")});
  EXPECT_EQ(told, 1);

  // Another item's change takes the unsaved one along; failing again is no news.
  fake.writes.clear();
  // The new change goes first and the unsaved item follows it, which is the order checked next.
  map().OnBuildingUpgrade();
  app.Step();
  EXPECT_EQ(fake.WrittenNames(), (std::vector<std::string>{"BuildingMapData", "GemData"}));
  EXPECT_EQ(console.Count(engine::LogType::Error), 1u);
  EXPECT_EQ(told, 1);

  fake.failing.clear();
  fake.writes.clear();
  map().OnBuildingUpgrade();
  app.Step();
  EXPECT_EQ(fake.WrittenNames(), (std::vector<std::string>{"BuildingMapData", "GemData"}));
  // The retry writes the data as it is now, 500 + 5, so the change made before the first failure
  // is not lost.
  EXPECT_EQ(fake.files[File("GemData")], R"({"gem":505})");
  EXPECT_TRUE(save->UnsavedFiles().empty());

  // A new failure after everything was saved is told again.
  fake.failing.insert("GemData");
  // GemData was saved in between, which ends the earlier failure, so this one counts as new and
  // the listener hears a second call.
  gems().AddGem(1);
  app.Step();
  EXPECT_EQ(told, 2);
}

TEST_F(SaveSystemTest, QuitRetriesTheUnsavedItemsAndKeepsWhatStillFails) {
  StartFresh();
  fake.failing = {"GemData", "CurrencyData"};
  gems().AddGem(1);
  currency().AddCurrency(CurrencyType::Gold, 1);
  app.Step();
  EXPECT_EQ(save->UnsavedFiles(), (std::vector<std::filesystem::path>{File("GemData"), File("CurrencyData")}));

  // One of the two recovers, so the quit has both a retry that works and one that fails again.
  fake.failing = {"CurrencyData"};
  fake.writes.clear();
  // No item has changed since the failures; the quit itself queues the unsaved ones again.
  auto quit = save->OnApplicationQuitHandler();
  app.StepFrames(2);
  // A write that fails again does not make the quit fail; the file simply stays in the unsaved
  // list.
  ASSERT_TRUE(quit.IsCompletedSuccessfully());
  EXPECT_EQ(fake.WrittenNames(), (std::vector<std::string>{"GemData", "CurrencyData"}));
  EXPECT_EQ(fake.files[File("GemData")], R"({"gem":501})");
  EXPECT_EQ(save->UnsavedFiles(), std::vector<std::filesystem::path>{File("CurrencyData")});
}

TEST_F(SaveSystemTest, QuitDrainsTheQueueThenStopsTheWorker) {
  StartFresh();
  save->StartTaskRunner();  // running already: no second worker
  fake.hold = true;
  gems().AddGem(1);
  map().OnBuildingUpgrade();
  currency().AddCurrency(CurrencyType::Gold, 1);
  app.Step();
  EXPECT_EQ(fake.InFlight(), 1u);

  // One write is running and two are queued, so the quit has three to wait for.
  auto quit = save->OnApplicationQuitHandler();
  EXPECT_FALSE(quit.IsCompleted());
  // In round i write number i is the only one running; releasing it starts the next. The quit must
  // still be pending before each release, including the last.
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(fake.writes.size(), i + 1);
    EXPECT_EQ(fake.InFlight(), 1u);
    EXPECT_FALSE(quit.IsCompleted());
    fake.Release(i);
  }
  // Completes within the last release, without another frame.
  EXPECT_TRUE(quit.IsCompletedSuccessfully());
  EXPECT_FALSE(save->IsWorkerRunning());
  EXPECT_EQ(fake.WrittenNames(), (std::vector<std::string>{"GemData", "BuildingMapData", "CurrencyData"}));
}

TEST_F(SaveSystemTest, QuitWithAnEmptyQueueStopsAtOnce) {
  StartFresh();
  auto quit = save->OnApplicationQuitHandler();
  // Done without stepping a frame: an idle worker is stopped directly and does not wait for its
  // next pass.
  EXPECT_TRUE(quit.IsCompletedSuccessfully());
  EXPECT_FALSE(save->IsWorkerRunning());
  auto again = save->OnApplicationQuitHandler();  // nothing to wait for
  EXPECT_TRUE(again.IsCompletedSuccessfully());
}

TEST_F(SaveSystemTest, AWorkerThatFailsStopsCleanlyAndCanBeStartedAgain) {
  StartFresh();
  fake.failing.insert("GemData");
  // A console that throws while the write failure is reported: a failure of
  // the loop itself, outside the write.
  std::vector<std::string> errors;
  bool thrown = false;
  auto previous = engine::Debug::SetSink([&](const engine::ConsoleEntry& e) {
    if (e.type != engine::LogType::Error) return;
    errors.push_back(e.message);
    // Throws once only. The flag is set before the throw, so the worker's own message about
    // stopping can pass through this same sink and be recorded.
    if (!thrown && e.message.starts_with("Data write failed")) {
      thrown = true;
      throw std::runtime_error("console down");
    }
  });
  gems().AddGem(1);
  map().OnBuildingUpgrade();
  app.Step();
  // The sink refers to locals of this test, so it is put back before the ASSERT below, which could
  // return early and leave it installed.
  engine::Debug::SetSink(previous);

  EXPECT_FALSE(save->IsWorkerRunning());
  // First the failed write, then the stopped worker.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1], "The data writer stopped: console down");
  auto quit = save->OnApplicationQuitHandler();  // does not wait for a dead worker
  EXPECT_TRUE(quit.IsCompleted());

  save->StartTaskRunner();  // the map's write was left queued
  app.Step();
  // The list was not cleared, so it still begins with the attempt made before the worker stopped;
  // the new worker added the map.
  EXPECT_EQ(fake.WrittenNames(), (std::vector<std::string>{"GemData", "BuildingMapData"}));
  EXPECT_TRUE(save->IsWorkerRunning());
}

TEST_F(SaveSystemTest, RemoveListenersStopsQueueingButKeepsWhatIsQueued) {
  StartFresh();
  gems().AddGem(1);
  // Cuts off new changes only: the GemData entry is already queued and the worker still writes it,
  // while the map change below leaves no write.
  save->RemoveListeners();
  gems().AddGem(1);
  map().OnBuildingUpgrade();
  app.StepFrames(2);
  EXPECT_EQ(fake.WrittenNames(), std::vector<std::string>{"GemData"});
}
