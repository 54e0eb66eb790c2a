// The spotlight overlay: the hole over its target lets touches through, the
// rest of the screen catches them, the material gets what the window's
// shader reads, and a target that goes away never locks the player in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/onboarding/spotlight/SpotlightMasks.h"
#include "game/onboarding/spotlight/SpotlightRaycastFilter.h"
#include "game/onboarding/spotlight/TutorialOverlay.h"
#include "tests/support/SteppedAppTest.h"

using namespace engine;
using namespace engine::ui;
using Global::Tutorial::SpotlightRaycastFilter;
using Global::Tutorial::TutorialOverlay;

namespace {

// Gives null for an object whose transform is not a RectTransform, so use it on objects made by
// CreateUIObject.
RectTransform* RT(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

// A child placed by its bottom-left corner at r (screen pixels at scale 1).
GameObject* MakeBox(GameObject* parent, Rect r, const std::string& name) {
  GameObject* go = CreateUIObject(name, parent->transform());
  RectTransform* rt = RT(go);
  // With both anchors and the pivot at zero, the size delta is the plain size and the anchored
  // position is the offset of the bottom-left corner.
  rt->setAnchorMin({0, 0});
  rt->setAnchorMax({0, 0});
  rt->setPivot({0, 0});
  rt->setSizeDelta({r.width, r.height});
  rt->setAnchoredPosition({r.x, r.y});
  return go;
}

// An 800x600 screen: a button (the target) at (250, 150) sized 200 x 150,
// centre (350, 225), under an onboarding canvas with the overlay.
class SpotlightTest : public SteppedAppTest {
 protected:
  SpotlightTest() : SteppedAppTest(800, 600) {}

  void SetUp() override {
    GameObject* village = CreateUIObject("Village");
    village->AddComponent<Canvas>();
    targetObject = MakeBox(village, {250, 150, 200, 150}, "Shop");
    // Moving the pivot to the middle changes what the position means, so it is set again to the
    // centre: 250 + 200 / 2 = 350 and 150 + 150 / 2 = 225. Holes are placed from this point.
    target()->setPivot({0.5f, 0.5f});
    target()->setAnchoredPosition({350, 225});
    targetObject->AddComponent<Image>();
    auto* button = targetObject->AddComponent<Button>();
    // The subscription is kept in the fixture so that it outlives SetUp and clicks go on being
    // counted.
    listeners.push_back(button->onClick.Add([this] { ++clicks; }));
    mask = MakeMask(1);
  }

  // The overlay's canvas, image and arrow, and the overlay itself.
  TutorialOverlay* MakeOverlay(float scaleFactor = 1, float alphaCutoff = 0.95f) {
    GameObject* canvasObject = CreateUIObject("Onboarding");
    if (scaleFactor != 1) canvasObject->AddComponent<CanvasScaler>()->scaleFactor = scaleFactor;
    auto* canvas = canvasObject->AddComponent<Canvas>();
    // Puts this canvas above the village one, so the overlay gets to catch a touch before the Shop
    // button does.
    canvas->sortingOrder = 100;
    GameObject* imageObject = CreateUIObject("Overlay", canvasObject->transform());
    RT(imageObject)->setAnchorMin({0, 0});
    RT(imageObject)->setAnchorMax({1, 1});
    RT(imageObject)->setSizeDelta({0, 0});
    image = imageObject->AddComponent<RawImage>();
    image->raycastTarget = false;  // the overlay makes it one
    image->renderMaterial = &shared;
    GameObject* arrowObject = CreateUIObject("Arrow", canvasObject->transform());
    arrowObject->AddComponent<Image>()->raycastTarget = false;
    GameObject* overlayObject = CreateUIObject("TutorialOverlay", canvasObject->transform());
    // The object stays inactive until the image, arrow, canvas and cutoff are set, so the overlay
    // first wakes with all of them in place.
    overlayObject->SetActive(false);
    auto* overlay = overlayObject->AddComponent<TutorialOverlay>();
    overlay->overlayImage = image;
    overlay->arrow = RT(arrowObject);
    overlay->rootCanvas = canvas;
    overlay->alphaCutoff = alphaCutoff;
    overlayObject->SetActive(true);
    return overlay;
  }

  // 3 x 3, alpha `centre` in the middle and 0 all round.
  Sprite* MakeMask(float centre) {
    auto texture = std::make_unique<render::Texture>(3, 3);
    texture->SetPixel(1, 1, Color(1, 1, 1, centre));
    texture->Apply();
    // The count of textures so far makes the name new within a test, so a second mask does not
    // overwrite the sprite of the first.
    Sprite* sprite = Sprite::Get("spotlight-test-mask-" + std::to_string(textures.size()));
    // The sprite holds a plain pointer; the fixture's textures list owns the texture and keeps it
    // alive for the test.
    sprite->texture = texture.get();
    textures.push_back(std::move(texture));
    return sprite;
  }

  void Click(Vector2 p) {
    InputFeed::MouseMove(p);
    InputFeed::MouseButton(0, true);
    app.Step();
    InputFeed::MouseButton(0, false);
    app.Step();
  }
  // Whether a click there reaches the target.
  bool Reaches(Vector2 p) {
    // Compares the count before and after, so earlier clicks in the same test do not matter.
    const int before = clicks;
    Click(p);
    return clicks > before;
  }
  RectTransform* target() { return RT(targetObject); }

  GameObject* targetObject = nullptr;
  RawImage* image = nullptr;
  // Stands for the material that several images could share. The overlay must work on a copy and
  // leave this one as it was.
  render::Material shared{"overlay-shared"};
  std::vector<std::unique_ptr<render::Texture>> textures;
  Sprite* mask = nullptr;
  int clicks = 0;
  std::vector<Subscription> listeners;
};

}  // namespace

TEST_F(SpotlightTest, AFreshOverlayIsHiddenAndTouchesReachTheInterface) {
  TutorialOverlay* overlay = MakeOverlay();
  app.Step();
  EXPECT_EQ(TutorialOverlay::Instance(), overlay);
  EXPECT_FALSE(overlay->isShown());
  EXPECT_FALSE(image->enabled());
  EXPECT_TRUE(image->raycastTarget);
  // This point is on the Shop button but outside the 100 x 50 holes used in the other tests, so an
  // overlay that was shown would catch it.
  EXPECT_TRUE(Reaches({260, 160})) << "far from where a hole would be";
  EXPECT_TRUE(Reaches({350, 225}));
}

TEST_F(SpotlightTest, TheHolePassesWhereTheMaskIsOpenAndTheRestIsCaught) {
  // The mask counts as open where its alpha is at or above the cutoff, which MakeOverlay sets to
  // 0.95 by default: 0.95 passes and 0.9 does not.
  struct Case {
    float centreAlpha;
    bool passes;
  } cases[] = {{1, true}, {0.95f, true} /* at the threshold */, {0.9f, false}};
  TutorialOverlay* overlay = MakeOverlay();
  for (const Case& c : cases) {
    // The same overlay is given a new mask in each round, so this also checks that a later call
    // replaces the earlier mask.
    overlay->SetMaskItems(target(), MakeMask(c.centreAlpha), {100, 50}, {0, 0}, false);
    app.Step();
    EXPECT_TRUE(overlay->isShown());
    EXPECT_EQ(Reaches({350, 225}), c.passes) << "the centre at alpha " << c.centreAlpha;
    // The hole spans x 300..400, y 200..250; all of these lie on the target.
    for (Vector2 caught : {Vector2{301, 201}, Vector2{399, 249}, Vector2{290, 225}, Vector2{410, 225},
                           Vector2{350, 190}, Vector2{350, 260}})
      EXPECT_FALSE(Reaches(caught)) << caught << " at alpha " << c.centreAlpha;
  }
  // The last mask made is the one in use by the filter.
  EXPECT_EQ(overlay->rayFilter()->maskTexture(), textures.back().get());
}

TEST_F(SpotlightTest, TheCutoffReachesTheMaterialAsAuthoredAndTheFilterClamped) {
  // The filter's threshold is held within 0 to 1, while the material keeps the number as given. At
  // a corner of the hole the mask's alpha is 0, so the corner passes only when the threshold is 0,
  // which is the case for a cutoff of -0.2.
  struct Case {
    float cutoff, threshold;
    bool cornerPasses;
  } cases[] = {{1.5f, 1, false}, {-0.2f, 0, true}, {0.5f, 0.5f, false}};
  for (const Case& c : cases) {
    // Each round needs a fresh application and scene, because a second overlay beside a living one
    // removes itself.
    StartApplication();
    SetUp();
    TutorialOverlay* overlay = MakeOverlay(1, c.cutoff);
    EXPECT_FLOAT_EQ(overlay->rayFilter()->alphaThreshold(), c.threshold) << "at creation, cutoff " << c.cutoff;
    overlay->SetMaskItems(target(), mask, {100, 50}, {0, 0}, false);
    EXPECT_FLOAT_EQ(overlay->rayFilter()->alphaThreshold(), c.threshold) << c.cutoff;
    EXPECT_FLOAT_EQ(overlay->overlayMaterial()->GetFloat("_Cutoff"), c.cutoff);
    app.Step();
    EXPECT_EQ(Reaches({301, 201}), c.cornerPasses) << "a corner of the hole, cutoff " << c.cutoff;
    // Even at threshold 0 the hole ends at its rectangle: x 290 is left of its edge at 300.
    EXPECT_FALSE(Reaches({290, 225})) << "outside the hole, cutoff " << c.cutoff;
  }
}

// The size is multiplied by the canvas scale but the offset is not. At scale 2, 100 x 50 becomes
// 200 x 100, while the centre is (350 + 10, 225 - 5) = (360, 220).
TEST_F(SpotlightTest, TheMaterialCopyGetsTheHoleInScreenPixels) {
  shared.SetFloat("_Feather", 3);
  TutorialOverlay* overlay = MakeOverlay(2);
  overlay->feather = 6;
  overlay->overlayColor = Color(0.1f, 0.2f, 0.3f, 0.5f);
  overlay->SetMaskItems(target(), mask, {100, 50}, {10, -5}, false);
  render::Material* own = overlay->overlayMaterial();
  // Stops the test on null, since the copy is read through this pointer from here on.
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, &shared);
  EXPECT_EQ(image->renderMaterial, own);
  EXPECT_FLOAT_EQ(shared.GetFloat("_Feather"), 3) << "the shared material is never written";
  EXPECT_FALSE(shared.HasProperty("_ScreenPos"));

  EXPECT_EQ(own->GetVector("_ScreenPos"), (Vector4{360, 220, 0, 0}));
  EXPECT_EQ(own->GetVector("_SpriteSize"), (Vector4{200, 100, 0, 0}));
  EXPECT_EQ(own->GetTexture("_MaskTex"), mask->texture);
  EXPECT_EQ(own->GetColor("_OverlayColor"), Color(0.1f, 0.2f, 0.3f, 0.5f));
  EXPECT_FLOAT_EQ(own->GetFloat("_Feather"), 6);
  // The filter must hold the same rectangle as the material, or touches would pass somewhere other
  // than where the hole is seen.
  EXPECT_EQ(overlay->rayFilter()->screenPosPx(), (Vector2{360, 220}));
  EXPECT_EQ(overlay->rayFilter()->spriteSizePx(), (Vector2{200, 100}));
  EXPECT_EQ(overlay->arrow->sizeDelta(), (Vector2{200, 100}));
  EXPECT_EQ(overlay->arrow->position(), (Vector3{360, 220, 0}));
  EXPECT_TRUE(overlay->arrow->gameObject()->activeSelf());

  // Without a sprite the mask stays.
  overlay->SetMaskItems(target(), nullptr, {100, 50}, {0, 0}, false);
  EXPECT_EQ(own->GetTexture("_MaskTex"), mask->texture);
  EXPECT_EQ(overlay->rayFilter()->maskTexture(), mask->texture);
}

TEST_F(SpotlightTest, TheHoleFollowsItsTargetOnlyWhenAskedAndCloseEndsIt) {
  TutorialOverlay* overlay = MakeOverlay();
  // Reads the centre from the material each time it is called, so it shows what the last update
  // wrote.
  auto centre = [&] { return overlay->overlayMaterial()->GetVector("_ScreenPos"); };
  overlay->SetMaskItems(target(), mask, {100, 50}, {50, 25}, false);
  app.Step();
  // The target's centre (350, 225) plus the offset (50, 25).
  EXPECT_EQ(centre(), (Vector4{400, 250, 0, 0}));
  target()->setAnchoredPosition({450, 350});
  app.Step();
  EXPECT_EQ(centre(), (Vector4{400, 250, 0, 0})) << "a fixed hole stays";

  overlay->SetMaskItems(target(), mask, {100, 50}, {50, 25}, true);
  // Checked before any step: the call itself places the hole, at (450 + 50, 350 + 25).
  EXPECT_EQ(centre(), (Vector4{500, 375, 0, 0}));
  target()->setAnchoredPosition({150, 125});
  app.Step();
  EXPECT_EQ(centre(), (Vector4{200, 150, 0, 0})) << "a following hole tracks the target each frame";
  EXPECT_TRUE(Reaches({200, 150}));

  overlay->Close();
  EXPECT_FALSE(overlay->isShown());
  EXPECT_FALSE(overlay->arrow->gameObject()->activeSelf());
  // Back under (260, 160), so the touch below has the button to reach; the unchanged centre shows
  // that following has stopped.
  target()->setAnchoredPosition({350, 225});
  app.Step();
  EXPECT_EQ(centre(), (Vector4{200, 150, 0, 0})) << "closed, it follows no more";
  EXPECT_TRUE(Reaches({260, 160})) << "a closed overlay catches nothing";

  // A null sprite keeps the mask from the earlier call, which is why the centre is open again
  // below.
  overlay->SetMaskItems(target(), nullptr, {100, 50}, {0, 0}, false);
  app.Step();
  EXPECT_TRUE(overlay->isShown()) << "opened again after a close";
  EXPECT_FALSE(Reaches({260, 160}));
  EXPECT_TRUE(Reaches({350, 225}));
}

TEST_F(SpotlightTest, AnAbsentTargetDimsNothingAndPassesEveryTouchUntilItReturns) {
  TutorialOverlay* overlay = MakeOverlay();
  overlay->SetMaskItems(target(), mask, {100, 50}, {0, 0}, false);
  app.Step();
  ASSERT_TRUE(overlay->isShown());

  // Each way of being absent comes with its undo, so the loop can check both the leaving and the
  // return on one overlay.
  struct Absence {
    const char* what;
    std::function<void()> leave, back;
  } absences[] = {
      {"hidden", [&] { targetObject->SetActive(false); }, [&] { targetObject->SetActive(true); }},
      {"of zero size",
       [&] {
         target()->setSizeDelta({0, 0});
       },
       [&] {
         target()->setSizeDelta({200, 150});
       }},
  };
  int seen = 0;
  // A second button on the overlay's own canvas, far from the target. It can be clicked while the
  // target is gone, which the Shop button cannot.
  GameObject* other = MakeBox(overlay->gameObject()->transform()->parent()->gameObject(), {600, 500, 50, 50}, "Other");
  other->AddComponent<Image>();
  auto* otherButton = other->AddComponent<Button>();
  listeners.push_back(otherButton->onClick.Add([&] { ++seen; }));
  // As first sibling it lies beneath the overlay image, so a shown overlay would catch its
  // touches.
  other->transform()->SetAsFirstSibling();  // under the overlay
  for (const Absence& a : absences) {
    a.leave();
    app.Step();
    EXPECT_FALSE(overlay->isShown()) << a.what;
    EXPECT_FALSE(overlay->arrow->gameObject()->activeSelf()) << a.what;
    // Open and shown are separate: the overlay stays open while its target is away, and that is
    // what lets it come back without another SetMaskItems call.
    EXPECT_TRUE(overlay->isOpen()) << a.what;
    const int before = seen;
    Click({620, 520});
    EXPECT_EQ(seen, before + 1) << "a touch anywhere passes while the target is " << a.what;
    a.back();
    app.Step();
    EXPECT_TRUE(overlay->isShown()) << "back over the target once it is no longer " << a.what;
    EXPECT_FALSE(Reaches({260, 160})) << a.what;
    EXPECT_TRUE(Reaches({350, 225})) << a.what;
  }

  // Opened on a target that is away: nothing dimmed from the start.
  targetObject->SetActive(false);
  overlay->SetMaskItems(target(), mask, {100, 50}, {0, 0}, false);
  // No frame has passed, so the call itself must notice the hidden target; waiting for the next
  // update would dim the screen for a moment.
  EXPECT_FALSE(overlay->isShown());
  targetObject->SetActive(true);
  app.Step();
  EXPECT_TRUE(overlay->isShown());

  GameObject::Destroy(targetObject);
  // Frames are stepped so that the destruction takes effect and the overlay can notice it.
  app.Step();
  app.Step();
  EXPECT_EQ(overlay->target(), nullptr);
  EXPECT_FALSE(overlay->isShown()) << "a target gone for good leaves the screen free";
  const int before = seen;
  Click({620, 520});
  EXPECT_EQ(seen, before + 1);
}

TEST_F(SpotlightTest, WithoutAMaskTheRectangleIsTheHoleAndALineSaysSo) {
  TutorialOverlay* overlay = MakeOverlay();
  ConsoleCapture console;
  // A sprite that exists but has no texture. Unlike a null sprite, which keeps the old mask, this
  // leaves the filter with no mask at all.
  Sprite* bare = Sprite::Get("spotlight-test-bare");
  overlay->SetMaskItems(target(), bare, {100, 50}, {0, 0}, false);
  app.Step();
  EXPECT_EQ(overlay->rayFilter()->maskTexture(), nullptr);
  bool said = false;
  // Looks through entries of every level, so the test does not depend on how the line is classed.
  for (const ConsoleEntry& e : console.entries()) said = said || e.message.find("no mask") != std::string::npos;
  EXPECT_TRUE(said);
  // With the usual mask this same corner is caught, because the alpha there is 0.
  EXPECT_TRUE(Reaches({301, 201})) << "a corner passes: the whole rectangle is open";
  EXPECT_TRUE(Reaches({350, 225}));
  EXPECT_FALSE(Reaches({290, 225}));
  EXPECT_FALSE(Reaches({350, 260}));
}

TEST_F(SpotlightTest, WithoutAMaterialTheFilterCatchesEverythingAndAZeroRectCatchesAll) {
  SpotlightRaycastFilter& filter = *targetObject->AddComponent<SpotlightRaycastFilter>();
  // True means the overlay takes the touch and false lets it through to what lies beneath. Without
  // a material the answer is true everywhere.
  EXPECT_TRUE(filter.IsRaycastLocationValid({0, 0}, nullptr));
  render::Material material;
  render::Texture texture(3, 3);
  texture.SetPixel(1, 1, Color(1, 1, 1, 1));
  material.SetTexture("_MaskTex", &texture);
  filter.SetMaterial(&material);
  // The filter reads its mask from the material here, so the texture has to be set on the material
  // before this call.
  filter.SyncMaskFromMaterial();
  EXPECT_EQ(filter.maskTexture(), &texture);
  // A rectangle of zero size has no inside, so even points next to its centre are caught.
  filter.CacheSpotlightRect({100, 100}, {0, 0});
  for (Vector2 p : {Vector2{101, 100}, Vector2{100, 99}, Vector2{0, 0}})
    EXPECT_TRUE(filter.IsRaycastLocationValid(p, nullptr)) << p;
  filter.CacheSpotlightRect({100, 100}, {30, 30});
  // Now the rectangle has an area and its centre falls on the mask's opaque middle pixel, so the
  // touch passes.
  EXPECT_FALSE(filter.IsRaycastLocationValid({100, 100}, nullptr));
  // One value below the range, one inside it and one above.
  for (float t : {-3.0f, 0.4f, 9.0f}) {
    filter.SetAlphaThreshold(t);
    EXPECT_GE(filter.alphaThreshold(), 0);
    EXPECT_LE(filter.alphaThreshold(), 1);
  }
}

TEST_F(SpotlightTest, ASecondOverlayRemovesItsOwnObject) {
  TutorialOverlay* first = MakeOverlay();
  TutorialOverlay* second = MakeOverlay();
  // A weak reference, taken while the second overlay still exists, can be asked later whether the
  // object is alive; a plain pointer could not.
  WeakRef<GameObject> secondObject(second->gameObject());
  app.Step();
  // The overlay that came first stays the instance, so the newcomer's removal must not clear it.
  EXPECT_EQ(TutorialOverlay::Instance(), first);
  EXPECT_FALSE(secondObject.alive());
}

// Points are in texture coordinates from 0 to 1, with the middle at (0.5, 0.5). For the circle,
// (0.5, 0.8) is 0.3 from the middle and open, while (0.85, 0.85) is about 0.495 away, almost at
// the rim of 0.5, and closed.
TEST(SpotlightMaskTest, GeneratedMasksAreOpenInsideAndClearAtTheRim) {
  struct Case {
    const char* name;
    Sprite* sprite;
    // (u, v) points and whether the hole is open there at the default cutoff.
    std::vector<std::pair<Vector2, bool>> points;
  } cases[] = {
      {"circle",
       Global::Tutorial::SoftCircleMask(),
       {{{0.5f, 0.5f}, true},
        {{0.5f, 0.8f}, true},
        {{0.5f, 0.99f}, false},
        {{0.02f, 0.02f}, false},
        {{0.85f, 0.85f}, false}}},
      {"rounded rectangle",
       Global::Tutorial::RoundedRectangleMask(),
       {{{0.5f, 0.5f}, true},
        {{0.15f, 0.5f}, true},
        {{0.5f, 0.8f}, true},
        {{0.01f, 0.5f}, false},
        {{0.03f, 0.03f}, false}}},
  };
  for (const Case& c : cases) {
    // Stops the test if there is no texture, since the lines after it read from it.
    ASSERT_NE(c.sprite->texture, nullptr) << c.name;
    // Pixels that were set but not applied would leave the texture unfinished.
    EXPECT_FALSE(c.sprite->texture->hasUnappliedPixels()) << c.name;
    for (const auto& [uv, open] : c.points)
      EXPECT_EQ(c.sprite->texture->GetPixelBilinear(uv.x, uv.y).a >= 0.95f, open) << c.name << " at " << uv;
  }
  // Asking again gives the same sprite with the same texture, so callers share one mask and need
  // not keep their own.
  EXPECT_EQ(Global::Tutorial::SoftCircleMask(), cases[0].sprite) << "made once";
  EXPECT_EQ(Global::Tutorial::SoftCircleMask()->texture, cases[0].sprite->texture);
}
