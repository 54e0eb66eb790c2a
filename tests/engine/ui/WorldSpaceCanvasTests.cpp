// World-space canvases: a rect in the world seen through the main camera, in
// the draw list (projected, under every screen-space canvas) and under the
// pointer.
#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {

// A perspective main camera at (0, 0, -10) looking along +z, 60 degrees high
// on the 800x600 screen: at distance d one world unit is 300 / (d tan 30)
// pixels.
class WorldCanvasTest : public UiTest {
 protected:
  WorldCanvasTest() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->setPosition({0, 0, -10});
    camera = go->AddComponent<Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 60;
  }
  static float PixelsPerUnit(float distance) { return 300 / (distance * std::tan(30 * 3.14159265f / 180)); }

  // A 200 x 100 canvas at 1/100 scale (2 x 1 world units), centred on `at`,
  // with an image covering it.
  GameObject* MakeWorldCanvas(Vector3 at, const std::string& name = "bar") {
    GameObject* go = MakeCanvas(0, name + "Canvas");
    go->GetComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    RT(go)->setSizeDelta({200, 100});
    go->transform()->setPosition(at);
    go->transform()->setLocalScale({0.01f, 0.01f, 0.01f});
    MakeBox(go, {0, 0, 200, 100}, name);
    return go;
  }
  static const UIDrawItem* Find(const std::vector<UIDrawItem>& items, const std::string& name) {
    for (const UIDrawItem& item : items)
      if (item.graphic->gameObject()->name() == name) return &item;
    return nullptr;
  }
  static std::vector<std::string> Hits(Vector2 p) {
    std::vector<std::string> out;
    for (const RaycastResult& r : EventSystem::current().RaycastAll(p)) out.push_back(r.gameObject->name());
    return out;
  }

  Camera* camera = nullptr;
};

}  // namespace

TEST_F(WorldCanvasTest, RectLiesInTheWorldAtItsTransformSeenInPerspective) {
  GameObject* nearCanvas = MakeWorldCanvas({0, 0, 0}, "near");
  MakeWorldCanvas({3, 0, 10}, "far");
  GameObject* label = MakeBox(MakeWorldCanvas({0, -2, 0}, "plate"), {0, 0, 200, 100}, "label", false);
  label->AddComponent<Text>()->fontSize = 20;
  label->GetComponent<Text>()->text = "Lv 3";

  const auto items = CollectDrawList();
  const UIDrawItem* near = Find(items, "near");
  const UIDrawItem* far = Find(items, "far");
  const UIDrawItem* text = Find(items, "label");
  ASSERT_TRUE(near && far && text);
  const float p10 = PixelsPerUnit(10), p20 = PixelsPerUnit(20);
  EXPECT_TRUE(near->worldSpace);
  EXPECT_NEAR(near->worldCorners[0].x, -1, 1e-4f);
  EXPECT_NEAR(near->worldCorners[2].y, 0.5f, 1e-4f);
  ExpectRect(near->screenRect, {400 - p10, 300 - p10 / 2, 2 * p10, p10});
  // Twice as far: half the size, and off to the side by its distance.
  ExpectRect(far->screenRect, {400 + 2 * p20, 300 - p20 / 2, 2 * p20, p20});
  // 20 of the canvas's 100 units of height, as the rect shows them.
  EXPECT_NEAR(text->fontSize, 0.2f * p10, 1e-3f);
  EXPECT_NEAR(text->screenRect.y, 300 - 2.5f * p10, 1e-3f);

  // The transform's scale scales the rect.
  nearCanvas->transform()->setLocalScale({0.02f, 0.02f, 0.02f});
  ExpectRect(Find(CollectDrawList(), "near")->screenRect, {400 - 2 * p10, 300 - p10, 4 * p10, 2 * p10});
}

TEST_F(WorldCanvasTest, ATurnShowsInTheCorners) {
  GameObject* canvas = MakeWorldCanvas({0, 0, 0});
  // Turned 60 degrees about the vertical: narrower, and the edge that swung
  // toward the camera is taller than the one that swung away.
  canvas->transform()->setEulerAngles({0, 60, 0});
  const auto items = CollectDrawList();
  const UIDrawItem* bar = Find(items, "bar");
  ASSERT_NE(bar, nullptr);
  const float left = (bar->corners[1] - bar->corners[0]).magnitude();
  const float right = (bar->corners[2] - bar->corners[3]).magnitude();
  EXPECT_LT(bar->screenRect.width, PixelsPerUnit(10) * 1.1f);
  EXPECT_GT(std::fabs(left - right), 1.0f) << "seen in perspective, not as a flat parallelogram";
  EXPECT_NEAR(std::fabs(bar->worldCorners[0].z), std::sin(60 * 3.14159265f / 180), 1e-4f);
  // Facing the camera again (a look-at turn): the flat rect comes back.
  canvas->transform()->setRotation(Quaternion::LookRotation({0, 0, 1}));
  ExpectRect(Find(CollectDrawList(), "bar")->screenRect,
             {400 - PixelsPerUnit(10), 300 - PixelsPerUnit(10) / 2, 2 * PixelsPerUnit(10), PixelsPerUnit(10)});
}

TEST_F(WorldCanvasTest, DrawnUnderScreenCanvasesAndOnlyWhenSeen) {
  GameObject* screen = MakeCanvas(-5, "hud");
  MakeBox(screen, {0, 0, 800, 600}, "panel");
  GameObject* world = MakeWorldCanvas({0, 0, 0});
  world->GetComponent<Canvas>()->sortingOrder = 50;
  auto items = CollectDrawList();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].graphic->gameObject()->name(), "bar") << "the world lies behind the screen's UI";
  EXPECT_EQ(items[1].graphic->gameObject()->name(), "panel");
  EXPECT_FALSE(items[1].worldSpace);

  // Behind the camera, or with no main camera, it is not drawn; the screen's UI still is.
  world->transform()->setPosition({0, 0, -15});
  items = CollectDrawList();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].graphic->gameObject()->name(), "panel");
  world->transform()->setPosition({0, 0, 0});
  camera->gameObject()->tag = "Untagged";
  items = CollectDrawList();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].graphic->gameObject()->name(), "panel");
}

TEST_F(WorldCanvasTest, PointerHitsThroughTheCamera) {
  GameObject* canvas = MakeWorldCanvas({0, 0, 0});
  const float p = PixelsPerUnit(10);
  EXPECT_EQ(Hits({400, 300}), (std::vector<std::string>{"bar"}));
  EXPECT_EQ(Hits({400 + 0.9f * p, 300 + 0.4f * p}), (std::vector<std::string>{"bar"}));
  EXPECT_TRUE(Hits({400 + 1.1f * p, 300}).empty()) << "beside the projected rect";
  EXPECT_TRUE(Hits({10, 10}).empty()) << "where its world units would be screen pixels";
  // A screen-space panel over it takes the pointer first.
  MakeBox(MakeCanvas(0, "hud"), {380, 280, 40, 40}, "button");
  EXPECT_EQ(Hits({400, 300}), (std::vector<std::string>{"button", "bar"}));
  // Moved off, it is hit where it now shows.
  canvas->transform()->setPosition({2, 0, 0});
  EXPECT_EQ(Hits({400 + 2 * p, 300}), (std::vector<std::string>{"bar"}));
}
