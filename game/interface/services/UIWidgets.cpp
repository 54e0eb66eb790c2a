/*
 * Builds small UI pieces in code: sized objects, labels, buttons and time bars. The builders
 * create an object under a given parent, set its rectangle and then add the graphic components,
 * returning raw pointers for the caller to adjust. Text is made transparent to hits so that it
 * does not block what lies beneath. PinToCorner and ShowOverlayPanel work on objects that already
 * exist, and MakeTimeBar relies on the latter to start hidden.
 */
#include "game/interface/services/UIWidgets.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace InGameUI {

namespace {

// Relative luminance, as contrast ratios use it.
float Luminance(engine::Color c) {
  // Undoes the sRGB curve, because the luminance weights below apply to linear light, not to
  // stored channel values.
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// Black or white, whichever stands out more from the button.
engine::Color InkOn(engine::Color button) {
  // Compares the contrast ratios against black and white. For kPanelButton the luminance is about
  // 0.55, giving roughly 11.9 for black and 1.8 for white, so the ink is black. The two meet near
  // 0.18, and a tie goes to black.
  const float l = Luminance(button);
  return (l + 0.05f) / 0.05f >= 1.05f / (l + 0.05f) ? engine::Color(0, 0, 0, 1) : engine::Color(1, 1, 1, 1);
}

}  // namespace

engine::GameObject* PlaceUIObject(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                                  engine::Vector2 at) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  // The cast is unchecked and depends on CreateUIObject giving its objects a RectTransform.
  auto* rect = static_cast<engine::ui::RectTransform*>(go->transform());
  rect->setSizeDelta(size);
  // Anchors and pivot are left at their defaults, so the position is relative to those; use
  // PinToCorner afterwards to attach to a corner.
  rect->setAnchoredPosition(at);
  return go;
}

engine::ui::Text* MakeLabel(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                            engine::Vector2 rectSize, engine::Vector2 at, engine::ui::TextAnchor alignment) {
  auto* label = PlaceUIObject(parent, name, rectSize, at)->AddComponent<engine::ui::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = kPanelInk;
  label->alignment = alignment;
  label->raycastTarget = false;
  return label;
}

engine::ui::Button* MakeLabelledButton(engine::Transform* parent, const std::string& name, const std::string& label,
                                       engine::Vector2 size, engine::Vector2 at, engine::Color color) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  auto* rect = static_cast<engine::ui::RectTransform*>(go->transform());
  rect->setSizeDelta(size);
  rect->setAnchoredPosition(at);
  go->AddComponent<engine::ui::Image>()->color = color;
  auto* button = go->AddComponent<engine::ui::Button>();
  engine::GameObject* textObject = engine::ui::CreateUIObject("Label", go->transform());
  auto* textRect = static_cast<engine::ui::RectTransform*>(textObject->transform());
  // Anchors on opposite corners with a zero size delta make the label match the button's
  // rectangle, and it follows later resizing.
  textRect->setAnchorMin({0, 0});
  textRect->setAnchorMax({1, 1});
  textRect->setSizeDelta({0, 0});
  auto* text = textObject->AddComponent<engine::ui::Text>();
  text->text = label;
  text->color = InkOn(color);
  text->fontSize = 18;
  text->alignment = engine::ui::TextAnchor::MiddleCenter;
  // Otherwise the label, which covers the whole button, would take the hits itself.
  text->raycastTarget = false;
  return button;
}

void PinToCorner(engine::Component* widget, engine::Vector2 corner, engine::Vector2 offset) {
  auto* rect = static_cast<engine::ui::RectTransform*>(widget->transform());
  rect->setAnchorMin(corner);
  rect->setAnchorMax(corner);
  // The pivot moves too, so the offset is measured between matching corners. With a centred pivot,
  // half the widget would hang over the parent's edge at zero offset.
  rect->setPivot(corner);
  rect->setAnchoredPosition(offset);
}

void ShowOverlayPanel(engine::GameObject* panel, bool shown) {
  if (!panel) return;
  panel->SetActive(shown);
  // Whatever the direct parent is gets switched, so the panel must sit immediately under its own
  // canvas. Under a shared parent, its siblings would vanish with it.
  if (engine::Transform* canvas = panel->transform()->parent()) canvas->gameObject()->SetActive(shown);
}

TimeBar MakeTimeBar(engine::Transform* parent, const std::string& canvasName, const std::string& panelName,
                    engine::Vector2 size, engine::Color fill) {
  TimeBar bar;
  engine::GameObject* canvasObject = engine::ui::CreateUIObject(canvasName, parent);
  // Canvases with a lower sorting order are drawn beneath this one.
  canvasObject->AddComponent<engine::ui::Canvas>()->sortingOrder = 10;
  bar.panel = engine::ui::CreateUIObject(panelName, canvasObject->transform());
  static_cast<engine::ui::RectTransform*>(bar.panel->transform())->setSizeDelta(size);
  auto* back = bar.panel->AddComponent<engine::ui::Image>();
  back->color = engine::Color(0.1f, 0.1f, 0.1f, 0.8f);
  back->raycastTarget = false;

  engine::GameObject* fillObject = engine::ui::CreateUIObject("Fill", bar.panel->transform());
  auto* fillRect = static_cast<engine::ui::RectTransform*>(fillObject->transform());
  fillRect->setAnchorMin({0, 0});
  fillRect->setAnchorMax({1, 1});
  // With stretched anchors the delta is added to the parent's size, so a 100 by 20 panel gets a 96
  // by 16 fill and a dark border remains visible.
  fillRect->setSizeDelta({-4, -4});
  bar.fill = fillObject->AddComponent<engine::ui::Image>();
  bar.fill->color = fill;
  bar.fill->raycastTarget = false;

  // Created after the fill so that, as the later sibling, the text is drawn on top of it.
  engine::GameObject* textObject = engine::ui::CreateUIObject("Time", bar.panel->transform());
  auto* textRect = static_cast<engine::ui::RectTransform*>(textObject->transform());
  textRect->setAnchorMin({0, 0});
  textRect->setAnchorMax({1, 1});
  textRect->setSizeDelta({0, 0});
  bar.text = textObject->AddComponent<engine::ui::Text>();
  bar.text->fontSize = 14;
  bar.text->color = engine::Color(1, 1, 1, 1);
  bar.text->alignment = engine::ui::TextAnchor::MiddleCenter;
  bar.text->raycastTarget = false;
  // This deactivates the canvas as well as the panel, so callers must reveal the bar through
  // ShowOverlayPanel; activating the panel alone would leave it invisible.
  ShowOverlayPanel(bar.panel, false);
  return bar;
}

}  // namespace InGameUI
