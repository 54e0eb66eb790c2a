// The health displays: turned the camera's way by one every-frame job that
// runs while any display is registered, and the bar fed by a health source.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/rx/FrameHub.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/health/HealthCanvasLookCamera.h"
#include "game/battle/health/HealthCanvasLookManager.h"
#include "game/battle/health/HealthUiDisplayHandler.h"
#include "game/battle/health/IHealthValueController.h"
#include "game/battle/health/UIImageFillerWarZone.h"
#include "tests/support/SteppedAppTest.h"
#include "tests/support/VectorNear.h"

namespace {

using engine::Vector3;
using WarZone::HealthCanvasLookCamera;

// Runs displays against a real stepped application, with the camera and the manager supplied by
// the fixture. The camera is turned on two axes, so a display left at its default rotation fails
// the forward comparison.
class HealthDisplayTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    auto* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->setRotation(engine::Quaternion::Euler(55, 30, 0));
    camera = go->AddComponent<engine::Camera>();
  }

  // A display with a turned child, registered as a scene would inject it.
  HealthCanvasLookCamera* MakeDisplay(Vector3 at) {
    auto* go = engine::GameObject::Create("display");
    // The object is kept inactive until the canvas and the manager are set, so the component first
    // becomes active with both in place. Activating it earlier would enable it half wired.
    go->SetActive(false);
    go->transform()->setPosition(at);
    auto* display = go->AddComponent<HealthCanvasLookCamera>();
    display->canvas = engine::GameObject::Create("bar", go->transform())->transform();
    display->Construct(manager);
    go->SetActive(true);
    return display;
  }

  // Counts everything in the hub, not just the displays' job, so a test takes a reading first and
  // compares against that instead of a fixed number.
  size_t FrameJobs() const { return engine::rx::FrameHub::Current().size(); }

  engine::Camera* camera = nullptr;
  // Freed before the displays here (the Application goes last), which the
  // service must survive.
  WarZone::HealthCanvasLookManager service;
  WarZone::HealthCanvasLookManager* manager = &service;
};

TEST_F(HealthDisplayTest, EveryDisplayFacesTheWayTheCameraLooks) {
  const size_t jobsBefore = FrameJobs();
  std::vector<HealthCanvasLookCamera*> displays = {MakeDisplay({0, 0, 0}), MakeDisplay({12, 0, -7}),
                                                   MakeDisplay({-3, 2, 9})};
  // The job is already there before any step, so registering starts it. Three displays raise the
  // count by one, not by three.
  EXPECT_EQ(FrameJobs(), jobsBefore + 1) << "one job for all displays";
  app.Step(0.02f);
  for (HealthCanvasLookCamera* d : displays)
    EXPECT_TRUE(Near(d->canvas->forward(), camera->transform()->forward(), 1e-4f));

  // A second direction shows that the rotation is read again on later frames and not kept from the
  // first one.
  camera->transform()->setRotation(engine::Quaternion::Euler(40, -20, 0));
  app.Step(0.02f);
  for (HealthCanvasLookCamera* d : displays)
    EXPECT_TRUE(Near(d->canvas->forward(), camera->transform()->forward(), 1e-4f)) << "every frame";
}

TEST_F(HealthDisplayTest, DestroyedDisplaysLeaveAndTheLastOneGoneStopsTheJobOnTheNextFrame) {
  const size_t jobsBefore = FrameJobs();
  HealthCanvasLookCamera* a = MakeDisplay({0, 0, 0});
  HealthCanvasLookCamera* b = MakeDisplay({5, 0, 0});
  EXPECT_EQ(manager->Count(), 2u);

  // Disabling and destroying are told apart here: b keeps its place while inactive and loses it
  // once its object is destroyed.
  b->gameObject()->SetActive(false);
  app.Step(0.02f);
  EXPECT_TRUE(manager->Contains(b)) << "a disabled display stays registered";

  engine::GameObject::Destroy(b->gameObject());
  app.Step(0.02f);
  EXPECT_EQ(manager->Count(), 1u);
  EXPECT_FALSE(manager->Contains(b));
  EXPECT_TRUE(manager->IsRunning());

  // The job still runs in the frame that destroys a, because a leaves only at the end of it. It
  // finds the list empty one step later and ends then, which is why the count is 0 while IsRunning
  // is still true.
  engine::GameObject::Destroy(a->gameObject());
  app.Step(0.02f);  // a goes at the end of this frame
  EXPECT_EQ(manager->Count(), 0u);
  EXPECT_TRUE(manager->IsRunning());
  app.Step(0.02f);
  EXPECT_FALSE(manager->IsRunning());
  EXPECT_EQ(FrameJobs(), jobsBefore);

  // Registering after the job has ended must start a new one, or c would keep its first rotation.
  HealthCanvasLookCamera* c = MakeDisplay({1, 0, 1});
  EXPECT_TRUE(manager->IsRunning()) << "a new display starts it again";
  app.Step(0.02f);
  EXPECT_TRUE(Near(c->canvas->forward(), camera->transform()->forward(), 1e-4f));
}

// A bar 200 wide when full, on a canvas.
class HealthBarTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    canvasObject = engine::ui::CreateUIObject("bar canvas");
    canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    auto* fillObject = engine::ui::CreateUIObject("fill", canvasObject->transform());
    // Inactive while type and range are filled in, as in MakeDisplay, so the filler wakes with its
    // final settings. The range maps fill 0 to width 0 and fill 1 to width 200.
    fillObject->SetActive(false);
    image = fillObject->AddComponent<engine::ui::Image>();
    filler = fillObject->AddComponent<WarZone::UIImageFillerWarZone>();
    filler->type = WarZone::UIImageFillerWarZone::Type::Horizontal;
    filler->range = {0, 200};
    fillObject->SetActive(true);
  }
  float Width() const { return image->rectTransform()->rect().width; }

  engine::GameObject* canvasObject = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  engine::ui::Image* image = nullptr;
  WarZone::UIImageFillerWarZone* filler = nullptr;
};

TEST_F(HealthBarTest, AFillIsKeptWithinEmptyAndFull) {
  struct Case {
    float fill;
    float reported;
    float width;
  };
  // Fills outside 0 to 1 are clamped before they are stored and drawn: 1.5 reports 1 and gives
  // 200, -0.2 reports 0 and gives 0. Inside the range the width is linear, so 0.25 gives 50.
  for (const Case& c : {Case{1.5f, 1, 200}, Case{-0.2f, 0, 0}, Case{0.25f, 0.25f, 50}}) {
    filler->SetFillAmount(c.fill);
    EXPECT_FLOAT_EQ(filler->FillAmount(), c.reported) << c.fill;
    EXPECT_FLOAT_EQ(Width(), c.width) << c.fill;
  }
}

// A health source driven by hand: the test invokes the same event object that the handler
// subscribes to.
class HealthSource final : public WarZone::IHealthValueController {
 public:
  engine::Event<float>& OnHealthValueUpdated() override { return updated; }
  engine::Event<float> updated;
};

TEST_F(HealthBarTest, ASourceShowsTheHiddenBarAndFeedsIt) {
  auto* parent = engine::GameObject::Create("display");
  // Both the parent object and the canvas start hidden, so the first value has to switch on the
  // two of them.
  parent->SetActive(false);
  canvas->setEnabled(false);
  auto* handler = engine::GameObject::Create("handler")->AddComponent<WarZone::HealthUiDisplayHandler>();
  handler->_canvas = canvas;
  handler->_healthImage = filler;
  handler->_parentHealthCanvas = parent;
  HealthSource source;
  handler->Initialized(&source);

  // 0.6 of the 200 range is 120. The later -3 goes through the same clamp as a direct
  // SetFillAmount and ends at 0.
  source.updated.Invoke(0.6f);
  EXPECT_TRUE(canvas->enabled());
  EXPECT_TRUE(parent->activeSelf());
  EXPECT_FLOAT_EQ(Width(), 120);
  source.updated.Invoke(-3);
  EXPECT_FLOAT_EQ(filler->FillAmount(), 0);

  // The filler sits on the fixture's canvas and not on the handler's object, so it can still be
  // read afterwards. A handler still subscribed would move the fill from 0 to 1.
  engine::GameObject::Destroy(handler->gameObject());
  app.Step(0.02f);
  source.updated.Invoke(1);  // the handler is gone and no longer listens
  EXPECT_FLOAT_EQ(filler->FillAmount(), 0);
}

}  // namespace
