/*
 * Plays the tween shortcuts on transforms, UI components and sprites, and checks the values they
 * drive as the application is stepped. Where the halfway and end values are enough, Frames moves a
 * quarter second at a time, so a one-second tween is halfway after two frames and over after four.
 * Punches and shakes need a finer look, so Sample steps them at 60 frames a second and calls back
 * after every frame to gather extremes.
 */
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace tweentest;

namespace {

class ShortcutTest : public TweenTest {
 protected:
  // Steps a tween of `seconds` at 60 frames a second, handing each frame's
  // progress (0..1] to `sample`.
  template <class F>
  void Sample(float seconds, F&& sample) {
    // Rounding keeps the frame count right when the product lands just under an integer; 0.5 s
    // gives 30 frames. The last progress handed out is exactly 1.
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 1; i <= frames; ++i) {
      app.Step(1.0f / 60.0f);
      sample(static_cast<float>(i) / static_cast<float>(frames));
    }
  }
};

// A turn about z has q.z = sin(angle / 2), so 90 degrees gives 0.7071, asin gives 45 and doubling
// restores 90. The sign survives, which shows a swing back past zero; the clamp keeps a rounding
// error above 1 from making asin return NaN.
float SignedZAngle(Quaternion q) { return 2.0f * std::asin(Mathf::Clamp(q.z, -1.0f, 1.0f)) * Mathf::Rad2Deg; }

}  // namespace

TEST_F(ShortcutTest, EachShortcutDrivesItsOwnProperty) {
  GameObject* parent = GameObject::Create("parent");
  // The offset parent keeps world and local x apart: the child starts at world 10 and local 0.
  parent->transform()->setPosition({10, 0, 0});
  GameObject* child = GameObject::Create("child", parent->transform());
  tr->setPosition({1, 0, 3});
  GameObject* ui = ui::CreateUIObject("ui");
  auto* rect = static_cast<ui::RectTransform*>(ui->transform());
  auto* image = ui->AddComponent<ui::Image>();
  auto* group = ui->AddComponent<ui::CanvasGroup>();
  auto* text = ui::CreateUIObject("label")->AddComponent<ui::Text>();
  auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
  auto* tinted = GameObject::Create("tinted")->AddComponent<SpriteRenderer>();
  Transform* c = child->transform();

  struct Case {
    const char* name;
    std::function<Tween()> make;
    std::function<float()> read;
    float mid, end;
  };
  // The rows share their objects and run in this order, so one row's end can be a later one's
  // start: Move leaves the child at world 20, local 10, hence MoveLocal to 4 is at 7 halfway. The
  // factors of 100 in the MoveY row turn a drift of 0.01 in x or z into an error of 1.
  const Case cases[] = {
      {"Move (world)",
       [&] {
         return Move(c, {20, 0, 0}, 1);
       },
       [&] { return c->position().x; }, 15, 20},
      {"MoveLocal",
       [&] {
         return MoveLocal(c, {4, 0, 0}, 1);
       },
       [&] { return c->localPosition().x; }, 7, 4},
      {"MoveY keeps x and z", [&] { return MoveY(tr, 8, 1); },
       [&] { return tr->position().y + 100 * (tr->position().x - 1) + 100 * (tr->position().z - 3); }, 4, 8},
      {"MoveLocalZ", [&] { return MoveLocalZ(c, -2, 1); }, [&] { return c->localPosition().z; }, -1, -2},
      {"Scale",
       [&] {
         return Scale(tr, {3, 1, 1}, 1);
       },
       [&] { return tr->localScale().x; }, 2, 3},
      {"MoveAnchored",
       [&] {
         return MoveAnchored(rect, {100, 50}, 1);
       },
       [&] { return rect->anchoredPosition().y; }, 25, 50},
      {"Fill", [&] { return Fill(image, 0, 1); }, [&] { return image->fillAmount(); }, 0.5f, 0},
      {"Fade image, colour kept", [&] { return Fade(image, 0, 1); },
       [&] { return image->color.a + (image->color.r - 1); }, 0.5f, 0},
      {"Fade text", [&] { return Fade(text, 0, 1); }, [&] { return text->color.a; }, 0.5f, 0},
      {"Fade canvas group", [&] { return Fade(group, 0.5f, 1); }, [&] { return group->alpha; }, 0.75f, 0.5f},
      {"Fade sprite", [&] { return Fade(sprite, 0, 1); }, [&] { return sprite->color.a; }, 0.5f, 0},
      {"ColorTo image", [&] { return ColorTo(image, Color(1, 0, 0, 0), 1); }, [&] { return image->color.g; }, 0.5f, 0},
      {"ColorTo sprite", [&] { return ColorTo(tinted, Color::black(), 1); }, [&] { return tinted->color.b; }, 0.5f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Tween t = k.make().SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(k.read(), k.mid, 1e-4f);
    Frames(2);
    EXPECT_NEAR(k.read(), k.end, 1e-6f);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(ShortcutTest, RotationsTurnToARotationOrByAngles) {
  Rotate(tr, Quaternion::Euler(0, 0, 90), 1).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_NEAR(SignedZAngle(tr->rotation()), 45, 1e-3f);
  Frames(2);
  EXPECT_NEAR(SignedZAngle(tr->rotation()), 90, 1e-3f);

  tr->setRotation(Quaternion::identity());
  // A full turn ends at the rotation it began with, so only the halfway angle proves that the
  // object turned at all.
  RotateBy(tr, {0, 0, 360}, 1).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_NEAR(Quaternion::Angle(tr->rotation(), Quaternion::identity()), 180, 1e-2f);  // half a turn
  Frames(2);
  EXPECT_LT(Quaternion::Angle(tr->rotation(), Quaternion::identity()), 0.05f);  // one whole turn
}

TEST_F(ShortcutTest, PunchesGoOutAndComeBackToTheStart) {
  struct Case {
    const char* name;
    Tween (*make)(Transform*, Vector3, float, int, float);
    std::function<float(Transform*)> along;  // the displacement along the punch
    float size;
  };
  const Case cases[] = {
      {"position", &PunchPosition, [](Transform* t) { return t->localPosition().x - 1; }, 2},
      {"scale", &PunchScale, [](Transform* t) { return t->localScale().x - 1; }, 0.5f},
      {"rotation", &PunchRotation, [](Transform* t) { return SignedZAngle(t->localRotation()); }, 30},
  };
  for (const Case& c : cases) {
    for (float elasticity : {1.0f, 0.0f}) {
      SCOPED_TRACE(std::string(c.name) + (elasticity > 0 ? " elastic" : " stiff"));
      GameObject* go = GameObject::Create("punched");
      Transform* t = go->transform();
      t->setLocalPosition({1, 0, 0});
      // Rotation is punched about z in degrees, the others along x, to match what `along` reads.
      const Vector3 punch = c.make == &PunchRotation ? Vector3{0, 0, c.size} : Vector3{c.size, 0, 0};
      c.make(t, punch, 1.0f, 10, elasticity);
      float highest = 0, lowest = 0;
      Sample(1.0f, [&](float) {
        highest = std::max(highest, c.along(t));
        lowest = std::min(lowest, c.along(t));
      });
      // For the position punch of 2 the peak must lie between 1.8 and 2.002, and the elastic swing
      // back must pass -1.
      EXPECT_GT(highest, 0.9f * c.size);
      EXPECT_LE(highest, c.size * 1.001f);
      if (elasticity > 0)
        EXPECT_LT(lowest, -0.5f * c.size);  // swings back past the start
      else
        EXPECT_GE(lowest, -1e-4f);
      // All three properties are compared exactly, so a punch must restore its own and leave the
      // other two alone.
      EXPECT_EQ(t->localPosition(), Vector3(1, 0, 0));
      EXPECT_EQ(t->localScale(), Vector3::one());
      EXPECT_EQ(t->localRotation(), Quaternion::identity());
    }
  }
}

TEST_F(ShortcutTest, ShakeStaysWithinItsStrengthAndFadesOutToTheStart) {
  // Plays one whole shake on a fresh object and returns the displacement of each frame, so that
  // runs can be compared; the largest displacement from progress 0.9 onwards goes to lateMax.
  auto run = [&](uint64_t seed, bool fadeOut, float* lateMax) {
    GameObject* go = GameObject::Create("shaken");
    Transform* t = go->transform();
    t->setLocalPosition({5, 5, 5});
    RandomSource random(seed);
    ShakePosition(t, 1.0f, Vector3{2, 1, 0}, 10, 90, fadeOut, &random);
    std::vector<Vector3> path;
    float earlyMax = 0;
    *lateMax = 0;
    Sample(1.0f, [&](float progress) {
      const Vector3 d = t->localPosition() - Vector3{5, 5, 5};
      path.push_back(d);
      EXPECT_LE(std::fabs(d.x), 2.0001f);
      EXPECT_LE(std::fabs(d.y), 1.0001f);
      EXPECT_EQ(d.z, 0.0f);
      if (progress <= 0.5f) earlyMax = std::max(earlyMax, d.magnitude());
      if (progress >= 0.9f) *lateMax = std::max(*lateMax, d.magnitude());
    });
    EXPECT_GT(earlyMax, 0.8f);  // it did shake
    EXPECT_EQ(t->localPosition(), Vector3(5, 5, 5));
    return path;
  };
  float late = 0, lateWithoutFade = 0;
  const auto a = run(7, true, &late);
  // A swing is at most the length of (2, 1), about 2.24, and a ninth of that is just under 0.25.
  EXPECT_LT(late, 0.25f);  // the last swing is a ninth of the first
  float ignored = 0;
  EXPECT_EQ(run(7, true, &ignored), a);  // a seed gives the same shake
  EXPECT_NE(run(8, true, &ignored), a);
  run(7, false, &lateWithoutFade);
  EXPECT_GT(lateWithoutFade, 0.9f);
}

TEST_F(ShortcutTest, RotationShakeStaysWithinItsAngleAndEndsAtTheStartRotation) {
  // Starting away from identity shows that the shake is applied around the start rotation instead
  // of replacing it.
  const Quaternion start = Quaternion::Euler(0, 0, 10);
  tr->setLocalRotation(start);
  RandomSource random(3);
  ShakeRotation(tr, 0.5f, Vector3{0, 0, 30}, 20, 90, true, &random);
  float widest = 0;
  Sample(0.5f, [&](float) {
    const float angle = Quaternion::Angle(start, tr->localRotation());
    EXPECT_LE(angle, 30.01f);
    widest = std::max(widest, angle);
  });
  EXPECT_GT(widest, 20.0f);
  EXPECT_EQ(tr->localRotation(), start);
}

TEST_F(ShortcutTest, ATweenEndsWithItsOwnComponentOrOwner) {
  auto* image = box->AddComponent<ui::Image>();
  auto* group = box->AddComponent<ui::CanvasGroup>();
  Tween fade = Fade(image, 0, 1);
  Tween move = Move(tr, {4, 0, 0}, 1);
  float volume = 0;
  // The last argument makes the group the owner, so KillTweensOf(group) finds this tween though
  // its lambdas do not mention the group.
  Tween owned = To([&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 1.0f, group);
  Frames(1);
  GameObject::Destroy(image);  // the component alone
  // Two frames, because a destroyed object is still there during the next frame and freed at its
  // end; the fade stops in the one after.
  Frames(2);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_TRUE(move.IsActive());
  EXPECT_EQ(KillTweensOf(group), 1);
  EXPECT_FALSE(owned.IsActive());
  Frames(1);
  EXPECT_EQ(tr->position(), Vector3(4, 0, 0));
  EXPECT_EQ(console.Count(LogType::Error), 0u);
}
