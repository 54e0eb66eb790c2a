/*
 * Tests Guid text conversion and the audio system's bookkeeping of buses, event instances and
 * one-shots. State is changed through Bus and EventInstance handles and read back through them or
 * through the system's instance and one-shot lists. The fixture supplies a stepped application,
 * and a step is what finishes a fade-out. The lifetime test builds its own application instead, so
 * that it can destroy it while handles are still held.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Guid.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "tests/support/SteppedAppTest.h"

using engine::audio::AudioSystem;
using engine::audio::Bus;
using engine::audio::EventInstance;
using engine::audio::Guid;
using engine::audio::PlaybackState;
using engine::audio::StopMode;

namespace {

class AudioSystemTest : public SteppedAppTest {
 protected:
  // Asks for the current system on each call, so the fixture keeps no reference that could outlast
  // its Application.
  AudioSystem& audio() { return AudioSystem::Current(); }
  const Guid music = Guid::Parse("{11111111-2222-3333-4444-555555555555}");
  const Guid tap = Guid::Parse("{aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee}");
};

}  // namespace

TEST(Guid, ParsesTheTextFormsAndRefusesTheRest) {
  // The first sixteen hex digits of the text fill the first half and the remaining sixteen the
  // second, so the split falls between the groups 89ab and cdef.
  const Guid expected(0x0123abcd456789abULL, 0xcdef0123456789abULL);
  struct Case {
    const char* text;
    bool valid;
  };
  // Braces must come as a pair or not at all, and letter case is ignored. The rows with the moved
  // dash, the bad digits and the spaces all keep the full 36 characters, so a check of length
  // alone would let them through.
  const Case cases[] = {
      {"{0123abcd-4567-89ab-cdef-0123456789ab}", true},
      {"0123abcd-4567-89ab-cdef-0123456789ab", true},
      {"{0123ABCD-4567-89AB-CDEF-0123456789AB}", true},
      {"", false},
      {"{}", false},
      {"{0123abcd-4567-89ab-cdef-0123456789ab", false},  // one brace
      {"0123abcd-4567-89ab-cdef-0123456789ab}", false},
      {"(0123abcd-4567-89ab-cdef-0123456789ab)", false},
      {"0123abcd-4567-89ab-cdef-0123456789a", false},    // a digit short
      {"0123abcd-4567-89ab-cdef-0123456789abc", false},  // a digit over
      {"0123abcd4567-89ab-cdef-0123456789ab-", false},   // dash moved
      {"0123abcd-4567-89ab-cdeg-0123456789ab", false},   // not hex
      {"0123abcd-4567-89ab-cdef-0123456789+b", false},
      {"0123abcd 4567 89ab cdef 0123456789ab", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<Guid> parsed = Guid::TryParse(c.text);
    // Has to be an ASSERT: going on after a mismatch could dereference an empty optional below.
    ASSERT_EQ(parsed.has_value(), c.valid);
    if (c.valid) {
      EXPECT_EQ(*parsed, expected);
    }
  }
  EXPECT_THROW(Guid::Parse("not a guid"), engine::ParseError);
}

TEST(Guid, PrintsLowerCaseWithBracesAndRoundTrips) {
  const Guid id(0x0123abcd456789abULL, 0xcdef0123456789abULL);
  EXPECT_EQ(id.ToString(), "{0123abcd-4567-89ab-cdef-0123456789ab}");
  EXPECT_EQ(Guid::Parse(id.ToString()), id);
  EXPECT_EQ(Guid().ToString(), "{00000000-0000-0000-0000-000000000000}");
  EXPECT_TRUE(Guid().IsNull());
  EXPECT_FALSE(id.IsNull());
  // The second half is just 1, so its fifteen leading zeros have to be printed for the last two
  // groups to keep their widths.
  const Guid top(~0ULL, 1);
  EXPECT_EQ(top.ToString(), "{ffffffff-ffff-ffff-0000-000000000001}");
}

TEST_F(AudioSystemTest, BusesAreSharedByPathAndStartAtFullVolume) {
  Bus sfx = audio().GetBus("bus:/SFX");
  ASSERT_TRUE(sfx.isValid());
  EXPECT_EQ(sfx.path(), "bus:/SFX");
  EXPECT_FLOAT_EQ(sfx.volume(), 1.0f);

  sfx.setVolume(0.25f);
  // A second lookup sees the change made through the first handle, so volume belongs to the path
  // and not to the handle. The other path keeps its 1.0.
  EXPECT_FLOAT_EQ(audio().GetBus("bus:/SFX").volume(), 0.25f);
  EXPECT_FLOAT_EQ(audio().GetBus("bus:/MUSIC").volume(), 1.0f);
}

TEST_F(AudioSystemTest, APathOutsideTheBusesGivesAnInvalidBus) {
  for (const char* path : {"", "SFX", "bus:", "event:/SFX"}) {
    SCOPED_TRACE(path);
    Bus bus = audio().GetBus(path);
    EXPECT_FALSE(bus.isValid());
    bus.setVolume(0.5f);
    // An invalid bus ignores the 0.5 and reads 0, not the 1.0 that a fresh valid bus starts with.
    EXPECT_FLOAT_EQ(bus.volume(), 0.0f);
  }
  EXPECT_FALSE(Bus().isValid());
}

TEST_F(AudioSystemTest, AnInstanceStartsStoppedAndPlaysWhenStarted) {
  EventInstance instance = audio().CreateInstance(music);
  ASSERT_TRUE(instance.isValid());
  EXPECT_EQ(instance.eventId(), music);
  EXPECT_EQ(instance.playbackState(), PlaybackState::Stopped);

  instance.start();
  EXPECT_EQ(instance.playbackState(), PlaybackState::Playing);
  ASSERT_EQ(audio().instances().size(), 1u);
  EXPECT_EQ(audio().instances()[0].eventId, music);
  EXPECT_EQ(audio().instances()[0].state, PlaybackState::Playing);
}

TEST_F(AudioSystemTest, AFadeOutEndsInTheNextFrameAndAReleasedInstanceGoesThen) {
  EventInstance instance = audio().CreateInstance(music);
  instance.start();
  instance.stop(StopMode::AllowFadeOut);
  // Releasing during the fade only marks the instance. It stays listed and its handle stays valid
  // until the step ends the fade, and then both go together.
  instance.release();

  ASSERT_EQ(audio().instances().size(), 1u);
  AudioSystem::InstanceInfo info = audio().instances()[0];
  EXPECT_EQ(info.state, PlaybackState::Stopping);
  EXPECT_EQ(info.lastStop, StopMode::AllowFadeOut);
  EXPECT_TRUE(info.released);
  EXPECT_TRUE(instance.isValid());

  app.Step();
  EXPECT_TRUE(audio().instances().empty());
  EXPECT_FALSE(instance.isValid());
  EXPECT_EQ(instance.playbackState(), PlaybackState::Stopped);
  instance.start();  // a gone instance ignores calls
  EXPECT_TRUE(audio().instances().empty());
}

TEST_F(AudioSystemTest, AKeptInstanceStopsAndCanPlayAgain) {
  EventInstance instance = audio().CreateInstance(music);
  instance.start();
  instance.stop(StopMode::AllowFadeOut);
  app.Step();
  EXPECT_EQ(instance.playbackState(), PlaybackState::Stopped);
  // Without a release the instance outlives its fade, which is what allows the second start.
  ASSERT_EQ(audio().instances().size(), 1u);

  instance.start();
  EXPECT_EQ(instance.playbackState(), PlaybackState::Playing);
  // Unlike a fade, an immediate stop takes effect inside the call, so no step is needed before the
  // check.
  instance.stop(StopMode::Immediate);
  EXPECT_EQ(instance.playbackState(), PlaybackState::Stopped);
  EXPECT_EQ(audio().instances()[0].lastStop, StopMode::Immediate);
}

TEST_F(AudioSystemTest, ReleasingAStoppedInstanceDestroysItAtOnce) {
  EventInstance neverStarted = audio().CreateInstance(music);
  neverStarted.release();
  EXPECT_FALSE(neverStarted.isValid());

  EventInstance stoppedAtOnce = audio().CreateInstance(music);
  stoppedAtOnce.start();
  // Release while playing is deferred; the immediate stop that follows completes it, again without
  // a step.
  stoppedAtOnce.release();
  EXPECT_TRUE(stoppedAtOnce.isValid());  // released, but still playing
  stoppedAtOnce.stop(StopMode::Immediate);
  EXPECT_FALSE(stoppedAtOnce.isValid());
  EXPECT_TRUE(audio().instances().empty());
}

TEST_F(AudioSystemTest, InstancesAreListedOldestFirst) {
  EventInstance first = audio().CreateInstance(music);
  EventInstance second = audio().CreateInstance(tap);
  // Only the later instance is started, so the list order below can come from creation alone and
  // not from starting or state.
  second.start();
  auto listed = audio().instances();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].eventId, music);
  EXPECT_EQ(listed[0].state, PlaybackState::Stopped);
  EXPECT_EQ(listed[1].eventId, tap);
  EXPECT_EQ(listed[1].state, PlaybackState::Playing);
  EXPECT_FALSE(first == second);
  EXPECT_TRUE(first == EventInstance(first));
}

TEST_F(AudioSystemTest, OneShotsAreLoggedWithTheirPositionUpToTheLogSize) {
  audio().PlayOneShot(tap, engine::Vector3(1, 2, 3));
  ASSERT_EQ(audio().oneShots().size(), 1u);
  EXPECT_EQ(audio().oneShots()[0].eventId, tap);
  EXPECT_FLOAT_EQ(audio().oneShots()[0].position.z, 3.0f);
  EXPECT_TRUE(audio().instances().empty());

  // The tap entry is already logged, so these calls make one more than the log holds and push it
  // out. The x values run from 0 to the log size minus one, which lets the last check recognise
  // the newest entry.
  for (size_t i = 0; i < AudioSystem::kOneShotLogSize; ++i)
    audio().PlayOneShot(music, engine::Vector3(static_cast<float>(i), 0, 0));
  ASSERT_EQ(audio().oneShots().size(), AudioSystem::kOneShotLogSize);
  EXPECT_EQ(audio().oneShots().front().eventId, music);  // the first went
  EXPECT_FLOAT_EQ(audio().oneShots().back().position.x, AudioSystem::kOneShotLogSize - 1.0f);
}

TEST(AudioSystemLifetime, HandlesTurnInvalidWhenTheirApplicationGoes) {
  Bus bus;
  EventInstance instance;
  {
    // Declared before the application, which is given its address, so that it is destroyed after
    // it.
    engine::ManualClock clock;
    engine::Application app{engine::ApplicationSettings{&clock}};
    bus = AudioSystem::Current().GetBus("bus:/MUSIC");
    instance = AudioSystem::Current().CreateInstance(Guid(1, 2));
    instance.start();
    ASSERT_TRUE(bus.isValid());
    ASSERT_TRUE(instance.isValid());
  }
  EXPECT_FALSE(bus.isValid());
  EXPECT_FALSE(instance.isValid());
  // Calls on handles whose application is gone must do nothing, and the state then reads as
  // Stopped.
  bus.setVolume(0.5f);
  instance.stop(StopMode::AllowFadeOut);
  instance.release();
  EXPECT_EQ(instance.playbackState(), PlaybackState::Stopped);
}
