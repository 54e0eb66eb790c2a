// The root of a piece of UI, drawn over the screen (screen-space overlay) or
// in the world (world space).
// A root screen-space canvas covers the screen: its rect is the screen size divided by the
// scale factor (from a CanvasScaler on the same object, else 1) and its world
// units are screen pixels. Canvases draw in sortingOrder (higher on top; ties
// in scene order, then in the order the canvases were made); inside one,
// later objects draw over earlier ones (children over parents, later siblings
// over earlier). A canvas below another one is part of it; disabling it hides
// what is below it. The canvas's object must
// have a RectTransform (ui::CreateUIObject).
//
// A world-space root canvas is a rect lying in the world at its transform:
// its size is its RectTransform's own (sizeDelta), scaled and turned with the
// transform, in world units. It is seen through the main camera (the draw
// list projects its corners, the pointer hits it through the same camera),
// and all of them draw behind every screen-space canvas. A canvas made in
// screen space was fitted to the screen then: place it once it is in world space.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

class RectTransform;

class Canvas : public MonoBehaviour {
 public:
  Canvas();
  ~Canvas() override;

  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

  int sortingOrder = 0;
  // Only a root canvas's mode counts; a nested canvas is part of its root.
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  bool isWorldSpace() const { return renderMode == RenderMode::WorldSpace; }

  // Engine use: every canvas alive, so a frame need not walk the whole
  // hierarchy to find the few there are.
  static const std::vector<Canvas*>& All();

  float scaleFactor() const;
  RectTransform* rectTransform() const;
  // The outermost enabled canvas on the path to the root (itself if none).
  Canvas* rootCanvas() const;
  bool isRootCanvas() const { return rootCanvas() == this; }

  // Engine use: fits the rect to the current screen size and scale (a
  // world-space canvas keeps its own rect).
  void UpdateRootRect();
  // The same for a canvas known to be a root.
  void DriveRootRect();

 protected:
  void Awake() override;

 private:
  mutable RectTransform* rect_ = nullptr;
  size_t registryIndex_ = 0;  // its place in the list of every canvas
};

}  // namespace engine::ui
