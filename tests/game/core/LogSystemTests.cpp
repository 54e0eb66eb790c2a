/*
 * Checks which log messages reach the console, how they are marked up, and which ids are
 * remembered. A message is written only if its level is active and its id passes the filter, but
 * its id is recorded either way. Levels are set by the test, ids come from two comma-separated
 * preferences, and a console capture collects the result. The preferences are read once, so a test
 * has to store them before it touches the log system.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/logging/LogSystem.h"
#include "game/core/logging/SystemLogging.h"
#include "tests/support/TempFolder.h"

using namespace Core;
using engine::Color;
using engine::LogType;

namespace {

class LogSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProcessState::ResetForTests();
    // Has to follow the process reset, which clears the paths again, and come before the
    // preferences are used, so that they live in this test's own folder.
    engine::Paths::SetPersistentDataPath(prefsFolder.path());
    engine::PlayerPrefs::Reset();
    engine::PlayerPrefs::DeleteAll();
  }
  // Runs before the fixture's members are destroyed, so neither the preferences nor the paths
  // still refer to prefsFolder when it goes.
  void TearDown() override {
    engine::PlayerPrefs::Reset();
    engine::Paths::Reset();
  }
  // Call this before SetActiveLevelsForTests: that call already reads the id lists, and later
  // changes go unnoticed until a process reset.
  static void SetPrefs(const std::string& active, const std::string& logged) {
    engine::PlayerPrefs::SetString("ActiveLoggedIds", active);
    engine::PlayerPrefs::SetString("LoggedIds", logged);
  }

  TempFolder prefsFolder;
  engine::ConsoleCapture console;
};

}  // namespace

TEST_F(LogSystemTest, NothingIsWrittenWhileNoLevelIsActiveButIdsAreRecorded) {
  LogSystem::Log("Data", "DataProvider Initialize");
  LogSystem::Log("No updates to send.");
  LogSystem::LogWarning("PlayFab", "Wait! Already generating a match...");
  LogSystem::LogError("Quest", "broken");
  EXPECT_TRUE(console.entries().empty());
  // "Default" stands for the message logged without an id.
  EXPECT_EQ(SystemLogging::loggedIds(), (std::set<std::string>{"Data", "Default", "PlayFab", "Quest"}));
}

struct FormatCase {
  const char* name;
  LogLevel level;
  Color color;
  LogType type;
  std::string text;
};

class LogFormatTest : public LogSystemTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(LogFormatTest, WritesTheExactMarkUpToTheLevelsLog) {
  const FormatCase& tc = GetParam();
  // All levels are on, so the one call made below gives exactly one entry.
  LogSystem::SetActiveLevelsForTests({LogLevel::Info, LogLevel::Warning, LogLevel::Error});
  switch (tc.level) {
    case LogLevel::Info:
      LogSystem::Log("Villager", "walk", nullptr, tc.color);
      break;
    case LogLevel::Warning:
      LogSystem::LogWarning("Villager", "walk", nullptr, tc.color);
      break;
    case LogLevel::Error:
      LogSystem::LogError("Villager", "walk", nullptr, tc.color);
      break;
  }
  // Stops the test here if nothing was written, since the next lines index the first entry.
  ASSERT_EQ(console.entries().size(), 1u);
  EXPECT_EQ(console.entries()[0].type, tc.type);
  EXPECT_EQ(console.entries()[0].message, tc.text);
}

// The level tag stays white; only the id and text take the given colour, each component times 255
// as two hex digits. In RoundedAndClamped, 2.0 becomes FF, -1.0 becomes 00 and 0.2 becomes 51,
// which is 33.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogFormatTest,
    ::testing::Values(FormatCase{"DefaultColourIsWhite", LogLevel::Info, Color(0, 0, 0, 0), LogType::Log,
                                 "<color=#ffffff>[Info]</color> <color=#FFFFFFFF>[Villager] walk</color>"},
                      FormatCase{"Cyan", LogLevel::Warning, Color(0, 1, 1, 1), LogType::Warning,
                                 "<color=#ffffff>[Warning]</color> <color=#00FFFFFF>[Villager] walk</color>"},
                      // 0.5 * 255 = 127.5 rounds to the even 128; out-of-range components clamp.
                      FormatCase{"RoundedAndClamped", LogLevel::Error, Color(0.5f, 2.0f, -1.0f, 0.2f), LogType::Error,
                                 "<color=#ffffff>[Error]</color> <color=#80FF0033>[Villager] walk</color>"},
                      // Only all four at exactly 0 mean "no colour": opaque black stays black.
                      FormatCase{"OpaqueBlack", LogLevel::Info, Color(0, 0, 0, 1), LogType::Log,
                                 "<color=#ffffff>[Info]</color> <color=#000000FF>[Villager] walk</color>"}),
    [](const ::testing::TestParamInfo<FormatCase>& p) { return std::string(p.param.name); });

TEST_F(LogSystemTest, DefaultIdAndReferenceObject) {
  LogSystem::SetActiveLevelsForTests({LogLevel::Info});
  // Declared before the application, which is given its address, so the clock is destroyed after
  // it.
  engine::ManualClock clock;
  engine::Application app{engine::ApplicationSettings{&clock}};
  auto* go = engine::GameObject::Create("builder");
  LogSystem::Log("No updates to send.", go);
  ASSERT_EQ(console.entries().size(), 1u);
  EXPECT_EQ(console.entries()[0].message,
            "<color=#ffffff>[Info]</color> <color=#FFFFFFFF>[Default] No updates to send.</color>");
  EXPECT_EQ(console.entries()[0].context, go);
}

TEST_F(LogSystemTest, OnlyActiveLevelsAreWritten) {
  LogSystem::SetActiveLevelsForTests({LogLevel::Error});
  LogSystem::Log("Data", "info");
  LogSystem::LogWarning("Data", "warning");
  LogSystem::LogError("Data", "error");
  ASSERT_EQ(console.entries().size(), 1u);
  EXPECT_EQ(console.entries()[0].type, LogType::Error);
}

// An active id list hides other ids even at an active level, but a hidden id is still recorded.
// With no ids set, as in the format cases, ids are not filtered.
TEST_F(LogSystemTest, ActiveIdsFilterMessages) {
  SetPrefs("Quest", "");
  LogSystem::SetActiveLevelsForTests({LogLevel::Error});
  LogSystem::LogError("PlayFab", "hidden");
  LogSystem::LogError("Quest", "shown");
  ASSERT_EQ(console.entries().size(), 1u);
  EXPECT_TRUE(console.Contains(LogType::Error, "[Quest] shown"));
  EXPECT_EQ(SystemLogging::loggedIds(), (std::set<std::string>{"PlayFab", "Quest"}));
}

TEST_F(LogSystemTest, PreferencesSplitAtEveryCommaAndAreNeverWritten) {
  SetPrefs("PlayFab,,Quest", "Building,Villager");
  LogSystem::SetActiveLevelsForTests({LogLevel::Info});
  EXPECT_EQ(SystemLogging::activeLogIds(), (std::set<std::string>{"PlayFab", "", "Quest"}));
  EXPECT_EQ(SystemLogging::loggedIds(), (std::set<std::string>{"Building", "Villager"}));

  // The empty piece between the two commas is an id like any other, so a message with an empty id
  // matches it.
  LogSystem::Log("", "empty id passes");
  LogSystem::Log("Data", "filtered");
  EXPECT_EQ(console.entries().size(), 1u);
  // Logging adds ids in memory only; the stored texts stay as the test wrote them.
  EXPECT_EQ(engine::PlayerPrefs::GetString("LoggedIds"), "Building,Villager");
  EXPECT_EQ(engine::PlayerPrefs::GetString("ActiveLoggedIds"), "PlayFab,,Quest");
}

TEST_F(LogSystemTest, PreferencesAreReadOnceUntilTheProcessReset) {
  SetPrefs("Quest", "");
  LogSystem::SetActiveLevelsForTests({LogLevel::Info});
  SetPrefs("Data", "");
  // Without saving, the new value would be lost in the process reset below, which forgets the
  // preferences held in memory.
  engine::PlayerPrefs::Save();
  LogSystem::Log("Data", "still filtered");  // read at first use only
  EXPECT_TRUE(console.entries().empty());

  engine::ProcessState::ResetForTests();  // also resets the paths and forgets the preferences
  engine::Paths::SetPersistentDataPath(prefsFolder.path());
  LogSystem::Log("Data", "levels are off again");
  // "Data" is an active id by now, so it is the level that holds this message back.
  EXPECT_TRUE(console.entries().empty());
  EXPECT_EQ(SystemLogging::activeLogIds(), (std::set<std::string>{"Data"}));
}
