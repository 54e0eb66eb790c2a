/*
 * Builds a separate canvas for the onboarding with one stretched panel, and under it the dimming
 * image, the marker and the overlay component. The three pieces are siblings, and the overlay
 * knows the other two only through the pointers set here. Its object is kept inactive until the
 * image, the marker's rect and the canvas are all assigned.
 */
#include "game/scenes/OnboardingWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/onboarding/spotlight/TutorialOverlay.h"
#include "game/scenes/SceneWidgets.h"

namespace Scenes {

namespace {

// Anchors on opposite corners with no size delta make the rect keep its parent's size, also when
// the parent is resized later.
void FillParent(engine::GameObject* go) {
  Rect(go)->setAnchorMin({0, 0});
  Rect(go)->setAnchorMax({1, 1});
  Rect(go)->setSizeDelta({0, 0});
}

}  // namespace

engine::GameObject* MakeOnboardingPanel() {
  engine::GameObject* canvasObject = engine::ui::CreateUIObject("OnboardingCanvas");
  auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = kOnboardingSortingOrder;
  engine::GameObject* panel = engine::ui::CreateUIObject("OnboardingPanel", canvasObject->transform());
  FillParent(panel);

  engine::GameObject* dim = engine::ui::CreateUIObject("Overlay", panel->transform());
  FillParent(dim);
  auto* image = dim->AddComponent<engine::ui::RawImage>();
  image->raycastTarget = false;  // the overlay makes it one
  // A light tint over the hole: the dimming around it says where to touch.
  engine::GameObject* arrowObject = engine::ui::CreateUIObject("Arrow", panel->transform());
  auto* arrow = arrowObject->AddComponent<engine::ui::Image>();
  arrow->color = engine::Color(1, 0.9f, 0.4f, 0.15f);
  arrow->raycastTarget = false;
  // The marker starts hidden; its rect is still handed to the overlay below, since an inactive
  // object keeps its components.
  arrowObject->SetActive(false);

  // Wired before it wakes, also when built outside a scene load.
  engine::GameObject* overlayObject = engine::ui::CreateUIObject("TutorialOverlay", panel->transform());
  overlayObject->SetActive(false);
  auto* overlay = overlayObject->AddComponent<Global::Tutorial::TutorialOverlay>();
  overlay->overlayImage = image;
  overlay->arrow = Rect(arrowObject);
  overlay->rootCanvas = canvas;
  overlayObject->SetActive(true);
  return panel;
}

}  // namespace Scenes
