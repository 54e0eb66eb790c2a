// The three small save items: gems, audio volumes and the tutorial state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/Assets.h"
#include "game/data/dynamic/AudioVolumeDataProvider.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/onboarding/TutorialDataProvider.h"
#include "tests/game/data/DataFixture.h"

using namespace Global::Data;
using Global::Tutorial::TutorialDataProvider;

namespace {
// Creates providers in the asset database and counts their update events. The counter is shared by
// the providers a test makes, so expected counts are sums over them.
class SmallProviderTest : public DataFixture {
 protected:
  template <class T>
  T& Make() {
    T& provider = *engine::AssetDatabase::Current().Create<T>();
    // The result of Add is kept in the fixture's list, and the callback captures this, so it must
    // not be called after the fixture is gone.
    listeners.push_back(provider.OnDataUpdated().Add([this] { ++updates; }));
    return provider;
  }
  int updates = 0;
};
}  // namespace

TEST_F(SmallProviderTest, CleanBodies) {
  auto& gems = Make<GemDataProvider>();
  auto& audio = Make<AudioVolumeDataProvider>();
  auto& tutorial = Make<TutorialDataProvider>();
  // Loads values that differ from the clean ones first; otherwise a reset that did nothing could
  // pass.
  gems.LoadDataJson(R"({"gem":3})");
  audio.LoadDataJson(R"({"musicVolume":0.25,"soundVolume":0})");
  tutorial.LoadDataJson(R"({"tutorialFinished":true,"activeStateIndex":9})");

  gems.CreateCleanData();
  audio.CreateCleanData();
  tutorial.CreateCleanData();
  EXPECT_EQ(gems.GetDataJson(), R"({"gem":500})");
  EXPECT_EQ(audio.GetDataJson(), R"({"musicVolume":1.0,"soundVolume":1.0})");
  EXPECT_EQ(tutorial.GetDataJson(), R"({"tutorialFinished":false,"activeStateIndex":0})");
  EXPECT_FALSE(tutorial.TutorialFinished());
  // Neither loading nor resetting raises the update event; the later tests count setter calls on
  // that basis.
  EXPECT_EQ(updates, 0);
}

TEST_F(SmallProviderTest, VolumesKeepTheirShortestForm) {
  auto& audio = Make<AudioVolumeDataProvider>();
  audio.SetMusicVolume(0.3f);
  audio.SetSoundVolume(0.0f);
  EXPECT_EQ(updates, 2);
  // 0.3f widened to double would print as 0.30000001192092896; the writer must give the short
  // form, which still reads back to the same float.
  EXPECT_EQ(audio.GetDataJson(), R"({"musicVolume":0.3,"soundVolume":0.0})");
  audio.LoadDataJson(audio.GetDataJson());
  EXPECT_EQ(audio.AudioVolumeData().musicVolume, 0.3f);

  audio.LoadDataJson(R"({"soundVolume":0.5})");  // a missing key keeps the clean value
  // The volume was 0.3 before this load, so 1.0 shows that a load starts from clean values and not
  // from the current ones.
  EXPECT_EQ(audio.AudioVolumeData().musicVolume, 1.0f);
  EXPECT_EQ(audio.AudioVolumeData().soundVolume, 0.5f);

  audio.SetMusicVolume(std::nanf(""));  // cannot be written; the save logs the failed write
  EXPECT_THROW(audio.GetDataJson(), engine::ArgumentError);
}

TEST_F(SmallProviderTest, GemsAreSpentOnlyWhenThereAreEnough) {
  auto& gems = Make<GemDataProvider>();
  gems.LoadDataJson(R"({"gem":10})");
  EXPECT_FALSE(gems.TrySpendGem(11));
  EXPECT_EQ(gems.GetGem(), 10);
  // A refused spend changes nothing and raises no event; the two updates counted at the end are
  // the spend of 10 and the addition of 25.
  EXPECT_EQ(updates, 0);
  EXPECT_TRUE(gems.TrySpendGem(10));
  EXPECT_EQ(gems.GetGem(), 0);
  gems.AddGem(25);
  EXPECT_EQ(gems.GetGem(), 25);
  EXPECT_EQ(updates, 2);
}

TEST_F(SmallProviderTest, ReadingIsLenientOnMissingKeysAndStrictOnTypes) {
  auto& tutorial = Make<TutorialDataProvider>();
  tutorial.LoadDataJson(R"({"activeStateIndex":4})");
  EXPECT_FALSE(tutorial.TutorialFinished());
  EXPECT_EQ(tutorial.TutorialData().activeStateIndex, 4);
  tutorial.LoadDataJson(R"({"tutorialFinished":true})");
  EXPECT_TRUE(tutorial.TutorialFinished());
  // The index was 4 after the previous load; the missing key puts it back to 0.
  EXPECT_EQ(tutorial.TutorialData().activeStateIndex, 0);

  auto& gems = Make<GemDataProvider>();
  gems.LoadDataJson("{}");
  // A missing gem key gives 0, not the 500 of a clean save.
  EXPECT_EQ(gems.GetGem(), 0);
  gems.AddGem(7);
  const char* broken[] = {R"({"gem":1.5})", R"({"gem":"7"})", "7", "{gem:7}"};
  for (const char* text : broken) {
    EXPECT_THROW(gems.LoadDataJson(text), engine::ParseError) << text;
    // A failed load must leave the old value, so the text has to be read completely before the
    // record is replaced.
    EXPECT_EQ(gems.GetGem(), 7) << text;
  }
  EXPECT_THROW(tutorial.LoadDataJson(R"({"tutorialFinished":1})"), engine::ParseError);
  EXPECT_TRUE(tutorial.TutorialFinished());
}

// Keys a record does not know are skipped, in small objects and in large
// ones (which index their keys); a key given twice counts with its last value.
TEST_F(SmallProviderTest, UnknownAndRepeatedKeysReadAsInAJsonTree) {
  auto& gems = Make<GemDataProvider>();
  std::string many = "{";
  // Forty unknown members, each holding a nested "gem" of -1 that must not be taken for the real
  // one. The text ends in a comma, so each case has to append at least one more member.
  for (int i = 0; i < 40; ++i) many += "\"k" + std::to_string(i) + "\":{\"gem\":-1},";
  struct Case {
    std::string text;
    int gem;
  };
  const Case cases[] = {
      {R"({"gem":1,"other":[1,{"x":2}],"gem":2})", 2},
      {many + R"("gem":3,"k7":0,"gem":4})", 4},
      {many + R"("gem":5})", 5},
  };
  for (const Case& c : cases) {
    gems.LoadDataJson(c.text);
    EXPECT_EQ(gems.GetGem(), c.gem) << c.text;
  }
}
