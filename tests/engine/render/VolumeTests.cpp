/*
 * Checks how a profile stores its overrides, how a vignette's darkness spreads over the screen,
 * and which volume supplies the active vignette. Add returns a pointer into the profile, and
 * ActiveVignette is compared with that same pointer. No test here steps the app, so the answers
 * must follow from the current state of volumes and objects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Volume.h"
#include "tests/support/SteppedAppTest.h"

using namespace engine;
using render::Vignette;
using render::Volume;
using render::VolumeProfile;

namespace {
using VolumeTest = SteppedAppTest;
}  // namespace

TEST_F(VolumeTest, AProfileWithoutTheOverrideAnswersNone) {
  VolumeProfile profile;
  // Starting from a non-null pointer makes the null check below prove that TryGet writes its
  // argument even when it returns false.
  Vignette* vignette = reinterpret_cast<Vignette*>(&profile);  // overwritten by the lookup
  EXPECT_FALSE(profile.TryGet(vignette));
  EXPECT_EQ(vignette, nullptr);
  Vignette* added = profile.Add<Vignette>();
  EXPECT_EQ(profile.Add<Vignette>(), added);  // one per kind
  EXPECT_TRUE(profile.TryGet(vignette));
  EXPECT_EQ(vignette, added);
  profile.Remove<Vignette>();
  EXPECT_FALSE(profile.Has<Vignette>());
}

TEST_F(VolumeTest, TheVignetteDarkensTowardTheCornersOnceOverridden) {
  Vignette vignette;
  EXPECT_EQ(vignette.DarknessAt(0, 0), 0.0f);  // not overridden
  vignette.intensity.Override(0.43f);
  vignette.smoothness.Override(0.544f);
  EXPECT_TRUE(vignette.intensity.overrideState);
  EXPECT_EQ(vignette.DarknessAt(0.5f, 0.5f), 0.0f);
  // Coordinates run from 0 to 1 with the centre at 0.5, so this point is the middle of a side and
  // the next one a corner.
  const float edge = vignette.DarknessAt(0.0f, 0.5f);
  const float corner = vignette.DarknessAt(0.0f, 0.0f);
  EXPECT_GT(edge, 0.0f);
  EXPECT_GT(corner, edge);
  // The corner reaches the full intensity that was set, 0.43.
  EXPECT_NEAR(corner, 0.43f, 1e-5f);
  // Stronger settings give darker edges.
  vignette.intensity.Override(0.6f);
  EXPECT_GT(vignette.DarknessAt(0.0f, 0.5f), edge);
  vignette.active = false;
  EXPECT_EQ(vignette.DarknessAt(0, 0), 0.0f);
}

TEST_F(VolumeTest, TheActiveVignetteIsThatOfAnEnabledGlobalVolume) {
  auto empty = std::make_shared<VolumeProfile>();
  auto withVignette = std::make_shared<VolumeProfile>();
  Vignette* vignette = withVignette->Add<Vignette>();
  EXPECT_EQ(Volume::ActiveVignette(), nullptr);
  auto* first = GameObject::Create("Empty")->AddComponent<Volume>();
  // A volume whose profile has no vignette must not hide the one in the second volume.
  first->sharedProfile = empty;
  auto* second = GameObject::Create("Post")->AddComponent<Volume>();
  second->sharedProfile = withVignette;
  EXPECT_EQ(Volume::ActiveVignette(), vignette);
  second->setEnabled(false);
  EXPECT_EQ(Volume::ActiveVignette(), nullptr);
  second->setEnabled(true);
  // The volume is enabled again first, so only isGlobal can be the reason for the null answer.
  second->isGlobal = false;
  EXPECT_EQ(Volume::ActiveVignette(), nullptr);
}

TEST_F(VolumeTest, AVolumeWhoseParentIsBeingDestroyedDrawsNoVignetteInThatFrame) {
  auto profile = std::make_shared<VolumeProfile>();
  Vignette* vignette = profile->Add<Vignette>();
  GameObject* panel = GameObject::Create("Panel");
  auto* volume = GameObject::Create("Post", panel->transform())->AddComponent<Volume>();
  volume->sharedProfile = profile;
  EXPECT_EQ(Volume::ActiveVignette(), vignette);
  // No frame is stepped after this call: the volume's object still exists, but its parent is
  // already marked for removal.
  GameObject::Destroy(panel);
  EXPECT_EQ(Volume::ActiveVignette(), nullptr) << "the removal takes effect at the frame's end, after its drawing";
}
