/*
 * Follows PlayerPrefs from values set in memory to prefs.json in the persistent folder and back.
 * Setting a value does not write the file; Save or quitting the application does. Calling
 * PlayerPrefs::Reset between a save and a read discards the values in memory, so the following Get
 * has to load the file. The remaining tests cover values of another kind, a corrupt file, a
 * changed folder and a save that fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/SteppedAppTest.h"

using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {
class PlayerPrefsTest : public SteppedAppTest {
 protected:
  fs::path File() const { return dir.save() / "prefs.json"; }

  TempDir dir;
};
}  // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveAReadFromTheFile) {
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  EXPECT_FALSE(fs::exists(dir.save()));  // reading creates no folder

  PlayerPrefs::SetInt("level", 3);
  PlayerPrefs::SetFloat("volume", 0.3f);
  PlayerPrefs::SetString("name", "Ann \"the\" builder");
  PlayerPrefs::SetFloat("whole", 2.0f);
  PlayerPrefs::Save();
  // Keys appear in the order they were set. The point in 2.0 matters: a bare 2 would load as an
  // integer, and GetFloat would then give its default.
  EXPECT_EQ(TempDir::ReadText(File()), R"({"level":3,"volume":0.3,"name":"Ann \"the\" builder","whole":2.0})");
  // Only the file itself is left: the temporary copy was renamed over it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.save()), fs::directory_iterator()), 1);

  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.3f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("whole"), 2.0f);  // still a float after the trip
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann \"the\" builder");

  PlayerPrefs::DeleteKey("level");
  PlayerPrefs::Save();
  PlayerPrefs::Reset();
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  EXPECT_TRUE(PlayerPrefs::HasKey("name"));
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  EXPECT_EQ(TempDir::ReadText(File()), "{}");
}

TEST_F(PlayerPrefsTest, AKeyOfAnotherKindGivesTheDefault) {
  // The kinds must match exactly, with no conversion even from integer to float. 5000000000 is an
  // integer too, but exceeds the int maximum of 2147483647.
  TempDir::Write(File(), R"({"i": 5, "f": 1.5, "s": "text", "big": 5000000000, "b": true})");
  EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("big", -1), -1);  // beyond an int
  EXPECT_EQ(PlayerPrefs::GetInt("b", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("i", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("i"), 5);

  PlayerPrefs::SetString("i", "now text");  // setting changes the kind
  EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, CorruptFileReadsEmptyAndIsKeptUntilSomethingIsSaved) {
  const std::string broken = R"({"level": 3,)";
  TempDir::Write(File(), broken);
  engine::ConsoleCapture console;
  EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 1);
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "prefs.json"));

  // Nothing was set since the failed load, so this Save must leave the broken text alone and not
  // replace it with an empty object.
  PlayerPrefs::Save();
  EXPECT_EQ(TempDir::ReadText(File()), broken);

  PlayerPrefs::SetInt("level", 4);
  PlayerPrefs::Save();
  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
  // Covers the whole test: the broken file warned once, and loading the repaired file after Reset
  // added nothing.
  EXPECT_EQ(console.Count(engine::LogType::Warning), 1u);
}

TEST_F(PlayerPrefsTest, ANewPersistentPathIsReadAfresh) {
  TempDir::Write(File(), R"({"slot": 1})");
  TempDir::Write(dir.path() / "other" / "prefs.json", R"({"slot": 2})");
  EXPECT_EQ(PlayerPrefs::GetInt("slot"), 1);
  // No Reset is called here; the change of folder alone must make the next read load the other
  // file instead of using the values already in memory.
  engine::Paths::SetPersistentDataPath(dir.path() / "other");
  EXPECT_EQ(PlayerPrefs::GetInt("slot"), 2);
}

TEST_F(PlayerPrefsTest, QuittingSavesWhatIsUnsaved) {
  PlayerPrefs::SetInt("coins", 12);
  // Shows that the value is still in memory only, so the file found later was written by the quit.
  EXPECT_FALSE(fs::exists(File()));
  app.NotifyQuit();
  EXPECT_EQ(TempDir::ReadText(File()), R"({"coins":12})");
}

TEST_F(PlayerPrefsTest, AFailedSaveIsReportedAndKeepsTheValues) {
  // The persistent path is a file, so the folder cannot be made.
  TempDir::Write(dir.path() / "blocker", "x");
  engine::Paths::SetPersistentDataPath(dir.path() / "blocker" / "save");
  PlayerPrefs::SetInt("coins", 12);
  {
    engine::ConsoleCapture console;
    PlayerPrefs::Save();
    EXPECT_TRUE(console.Contains(engine::LogType::Error, "cannot write"));
  }
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 12);

  // Still unsaved: a save to a usable folder writes it.
  fs::remove(dir.path() / "blocker");
  // No value is set again before this call, so the failed save must have left the values marked as
  // unsaved. With the blocking file gone, Save can also create both missing folders.
  PlayerPrefs::Save();
  EXPECT_EQ(TempDir::ReadText(dir.path() / "blocker" / "save" / "prefs.json"), R"({"coins":12})");
}
