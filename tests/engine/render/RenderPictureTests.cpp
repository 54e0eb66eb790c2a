// A camera drawing into a picture: it lists only the renderers of its
// culling layers, maps the world onto the picture's pixels (not the
// screen's), and is found by the picture a UI image shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/SteppedAppTest.h"
#include "tests/support/VectorNear.h"

using namespace engine;

namespace {

class RenderPictureTest : public SteppedAppTest {
 protected:
  RenderPictureTest() : SteppedAppTest(800, 600) {}
  void SetUp() override {
    GameObject* go = GameObject::Create("picture camera");
    go->transform()->setPosition({0, 0, -10});
    camera = go->AddComponent<Camera>();
    camera->orthographicSize = 2;
    camera->targetTexture = std::make_shared<render::RenderTexture>(200, 100);
  }
  void Make(const std::string& name, int layer) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->AddComponent<SpriteRenderer>()->sprite = Sprite::Get("picture-" + name);
  }
  std::vector<std::string> Seen(const Camera& c) {
    std::vector<std::string> out;
    for (auto& item : render::CollectSprites(c)) out.push_back(item.renderer->gameObject()->name());
    return out;
  }
  Camera* camera = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(RenderPictureTest, ThePictureCameraSeesOnlyItsLayers) {
  Make("village", 0);
  Make("picture", 30);
  Make("other", 5);
  camera->cullingMask = 1u << 30;
  EXPECT_EQ(Seen(*camera), (Names{"picture"}));
  camera->cullingMask = 1u << 30 | 1u << 5;
  EXPECT_EQ(Seen(*camera), (Names{"picture", "other"}));
  camera->cullingMask = 0;
  EXPECT_TRUE(Seen(*camera).empty());

  // A camera left as made sees every layer.
  Camera* main = GameObject::Create("main")->AddComponent<Camera>();
  EXPECT_EQ(Seen(*main), (Names{"village", "picture", "other"}));
  EXPECT_FALSE(main->SeesLayer(-1));
  EXPECT_FALSE(main->SeesLayer(32));
}

TEST_F(RenderPictureTest, ThePictureCameraMapsTheWorldOntoThePicture) {
  EXPECT_EQ(camera->pixelWidth(), 200);
  EXPECT_EQ(camera->pixelHeight(), 100);
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  // Half the height is 2 world units; the width follows the picture's aspect.
  EXPECT_TRUE(Near(camera->WorldToScreenPoint({0, 0, 0}), {100, 50, 10}));
  EXPECT_TRUE(Near(camera->WorldToScreenPoint({4, 2, 0}), {200, 100, 10}));
  camera->targetTexture.reset();
  EXPECT_EQ(camera->pixelWidth(), 800);
}

TEST_F(RenderPictureTest, APictureFindsTheEnabledCameraDrawingIntoIt) {
  const auto picture = camera->targetTexture;
  EXPECT_EQ(Camera::ForTarget(picture.get()), camera);
  const render::RenderTexture other(10, 10);
  EXPECT_EQ(Camera::ForTarget(&other), nullptr);
  EXPECT_EQ(Camera::ForTarget(nullptr), nullptr);
  camera->setEnabled(false);
  EXPECT_EQ(Camera::ForTarget(picture.get()), nullptr);
}

}  // namespace
