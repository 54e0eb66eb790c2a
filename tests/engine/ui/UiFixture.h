// A 800x600 screen with helpers to build canvases and boxes in pixels and to
// drive the mouse through frames.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SteppedAppTest.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

inline RectTransform* RT(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

class UiTest : public SteppedAppTest {
 protected:
  UiTest() : SteppedAppTest(800, 600) {}
  // Test listeners on the controls' events, gone with the fixture.
  std::vector<Subscription> listeners;

  GameObject* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
    GameObject* go = CreateUIObject(name);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
  }
  // A child placed by its bottom-left corner at r (in the parent's pixels).
  static GameObject* MakeBox(GameObject* parent, Rect r, const std::string& name, bool withImage = true) {
    GameObject* go = CreateUIObject(name, parent->transform());
    RectTransform* rt = RT(go);
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setPivot({0, 0});
    rt->setSizeDelta({r.width, r.height});
    rt->setAnchoredPosition({r.x, r.y});
    if (withImage) go->AddComponent<Image>();
    return go;
  }

  void MouseTo(Vector2 p) {
    InputFeed::MouseMove(p);
    app.Step();
  }
  void Press(Vector2 p) {
    InputFeed::MouseMove(p);
    InputFeed::MouseButton(0, true);
    app.Step();
  }
  void Release(Vector2 p) {
    InputFeed::MouseMove(p);
    InputFeed::MouseButton(0, false);
    app.Step();
  }
  void Click(Vector2 p) {
    Press(p);
    Release(p);
  }
};

inline void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace uitest
