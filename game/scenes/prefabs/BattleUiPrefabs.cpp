/*
 * Builds the widgets of the deployment bar and the spent summary and registers a builder under
 * each of their three names. A builder makes a root of fixed size, lays out its children as
 * fractions of that root through Child and Label, and stores the images and texts it makes in the
 * controller's fields. The empty slot has no controller, being a plain image. The builders share
 * no state, but the order in which the deploy button's children are made matters.
 */
#include "game/scenes/prefabs/BattleUiPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/battle/deploy/SoldierSpawnAreaController.h"
#include "game/battle/deploy/UISoldierSpentAreaController.h"
#include "game/interface/services/UIWidgets.h"

namespace Scenes {

namespace {

using engine::ui::RectTransform;

// The cast is unchecked, so pass only objects made by CreateUIObject, as the callers here do.
RectTransform* Rect(engine::GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A child laid out by anchors inside its parent (fractions of its rect).
engine::GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                          engine::Vector2 anchorMax) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  RectTransform* rect = Rect(go);
  rect->setAnchorMin(anchorMin);
  rect->setAnchorMax(anchorMax);
  // With a zero size delta the rect is exactly the anchored fraction of the parent. The deploy
  // button's picture spans 0.2 to 0.8 of a width of 96, which makes it 57.6 wide.
  rect->setSizeDelta({0, 0});
  rect->setAnchoredPosition({0, 0});
  return go;
}

engine::ui::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                        engine::Vector2 anchorMax, const std::string& text, int fontSize,
                        engine::ui::TextAnchor alignment) {
  auto* label = Child(name, parent, anchorMin, anchorMax)->AddComponent<engine::ui::Text>();
  label->text = text;
  label->color = InGameUI::kPanelInk;
  label->fontSize = fontSize;
  label->alignment = alignment;
  // A label lets presses through to whatever lies beneath it, such as the deploy button.
  label->raycastTarget = false;
  return label;
}

// A deploy button. Its children, in order: the charge fill, the level, the
// charge time, the charges, the soldier's picture (index 4: the battle's
// onboarding takes that image's sprite as its spotlight mask) and the name.
engine::GameObject* BuildSoldierSpawnArea(engine::Transform* parent) {
  engine::GameObject* go = engine::ui::CreateUIObject("SoldierSpawnArea", parent);
  Rect(go)->setSizeDelta({kSoldierSpawnAreaWidth, kSoldierSpawnAreaHeight});
  go->AddComponent<engine::ui::Image>()->color = InGameUI::kPanelColor;
  // The button shares its object with the background image. The fill, labels and picture above
  // that background turn their raycasts off, so a press anywhere on the panel reaches this button.
  auto* button = go->AddComponent<engine::ui::Button>();
  auto* area = go->AddComponent<WarZone::SoldierSpawnAreaController>();
  area->soldierButton = button;

  // Drains from full to nearly empty once per charge period.
  auto* fill = Child("ChargeFill", go->transform(), {0, 0}, {1, 1})->AddComponent<engine::ui::Image>();
  fill->color = engine::Color(0.9f, 0.75f, 0.3f, 0.45f);
  // The fill method, origin and amount take effect only with the Filled type. The amount starts at
  // 0, so no charge is shown at first.
  fill->type = engine::ui::Image::Type::Filled;
  fill->fillMethod = engine::ui::Image::FillMethod::Vertical;
  fill->fillOrigin = 0;
  fill->setFillAmount(0);
  fill->raycastTarget = false;
  area->productionImage = fill;

  const auto left = engine::ui::TextAnchor::MiddleLeft;
  const auto right = engine::ui::TextAnchor::MiddleRight;
  area->levelText = Label("LevelText", go->transform(), {0.4f, 0.82f}, {0.95f, 1}, "1", 15, right);
  // Captions are children of their own label and not of the button, which keeps them out of the
  // button's child order: fill 0, level 1, time 2, charges 3, picture 4, name 5. Their anchors are
  // fractions of the label and may lie outside it. The level label is 0.55 * 96 = 52.8 wide, so
  // this caption runs from about 37 left of its edge to about 16 inside it.
  Label("Caption", area->levelText->transform(), {-0.7f, 0}, {0.3f, 1}, "Lv", 13, left);
  area->costText = Label("CostText", go->transform(), {0.05f, 0}, {0.45f, 0.2f}, "0", 14, left);
  // costText shows the charge time, hence the "s" after it.
  Label("Caption", area->costText->transform(), {0.45f, 0}, {1.2f, 1}, "s", 13, left);
  area->productionText = Label("ProductionText", go->transform(), {0.5f, 0}, {0.95f, 0.2f}, "0", 18, right);
  Label("Caption", area->productionText->transform(), {-0.9f, 0}, {0.1f, 1}, "x", 13, right);

  auto* picture =
      Child("SoldierImage", go->transform(), {0.2f, 0.36f}, {0.8f, 0.8f})->AddComponent<engine::ui::Image>();
  picture->color = engine::Color(0.45f, 0.6f, 0.85f, 1);
  // The box is about 57.6 by 49.3, so without this a square sprite would be stretched sideways.
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  area->soldierImage = picture;

  area->nameText =
      Label("NameText", go->transform(), {0, 0.2f}, {1, 0.36f}, "", 13, engine::ui::TextAnchor::MiddleCenter);
  return go;
}

// An empty slot of the bar.
engine::GameObject* BuildTempSpawnArea(engine::Transform* parent) {
  engine::GameObject* go = engine::ui::CreateUIObject("TempSpawnArea", parent);
  // The same size as a deploy button, so empty and used slots line up in the grid.
  Rect(go)->setSizeDelta({kSoldierSpawnAreaWidth, kSoldierSpawnAreaHeight});
  auto* image = go->AddComponent<engine::ui::Image>();
  image->color = engine::Color(0.1f, 0.1f, 0.12f, 0.45f);
  image->raycastTarget = false;
  return go;
}

// A row of the spent summary: the picture and "x" + count beside it.
engine::GameObject* BuildSoldierSpentArea(engine::Transform* parent) {
  engine::GameObject* go = engine::ui::CreateUIObject("SoldierSpentArea", parent);
  Rect(go)->setSizeDelta({120, 48});
  go->AddComponent<engine::ui::Image>()->color = InGameUI::kPanelColor;
  auto* row = go->AddComponent<WarZone::UISoldierSpentAreaController>();
  // The controller holds the row's own root, a handle that covers the picture and the count
  // together.
  row->soldierArea = go;
  auto* picture =
      Child("SoldierImage", go->transform(), {0.04f, 0.1f}, {0.4f, 0.9f})->AddComponent<engine::ui::Image>();
  picture->color = engine::Color(0.45f, 0.6f, 0.85f, 1);
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  row->soldierImage = picture;
  row->spentText =
      Label("SpentText", go->transform(), {0.45f, 0}, {0.96f, 1}, "x0", 18, engine::ui::TextAnchor::MiddleLeft);
  return go;
}

}  // namespace

// Must run before anything asks for these three names. The builders capture nothing, so plain
// functions are enough.
void RegisterBattleUiPrefabs() {
  engine::Prefabs::Register(kSoldierSpawnAreaPrefab, BuildSoldierSpawnArea);
  engine::Prefabs::Register(kTempSpawnAreaPrefab, BuildTempSpawnArea);
  engine::Prefabs::Register(kSoldierSpentAreaPrefab, BuildSoldierSpentArea);
}

}  // namespace Scenes
