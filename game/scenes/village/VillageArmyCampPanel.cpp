/*
 * Builds the army camp panel as a hidden tree of widgets under a canvas, then hands the parts to
 * the panel controller found in the canvas's scene. The controller is looked up before the tree is
 * built and linked after it, once the widgets exist. A small component on the panel forwards the
 * close button's click to that same controller.
 */
#include "game/scenes/village/VillageArmyCampPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/interface/UIArmyCampPanelController.h"
#include "game/interface/UIArmyCampSoldier.h"
#include "game/interface/services/UIWidgets.h"
#include "game/scenes/SceneWidgets.h"

namespace Scenes {

namespace {

constexpr float kWidth = 600;
constexpr float kHeight = 480;

}  // namespace

// Reads closeButton once, so the field must be set before this runs; the controller is tested at
// each click instead, and a click without one does nothing. The subscription is kept in a member
// so that it lives with the component.
void VillageArmyCampPanelClose::Awake() {
  if (closeButton)
    _click = closeButton->onClick.Add([this] {
      if (controller) controller->ClosePanel();
    });
}

engine::GameObject* VillageArmyCampPanel::CreateOn(engine::GameObject* canvas) {
  // Registers the soldier entry's builder under its template name, so entries can be made by that
  // name later.
  engine::Prefabs::Register(InGameUI::UIArmyCampSoldier::kTemplateName, InGameUI::UIArmyCampSoldier::BuildTemplate);
  // The true argument includes inactive objects, so a controller on a hidden object is found too.
  // It stays null when the canvas is in no scene or the scene has none.
  auto* controller =
      canvas->scene() ? canvas->scene()->FindObjectOfType<InGameUI::UIArmyCampPanelController>(true) : nullptr;

  engine::GameObject* panel = engine::ui::CreateUIObject("ArmyCampPanelView", canvas->transform());
  Rect(panel)->setSizeDelta({kWidth, kHeight});
  Paint(panel, InGameUI::kPanelColor, true);
  Label(panel->transform(), "Title", "Army Camp", 24, {kWidth - 40, 36}, {20, -12},
        engine::ui::TextAnchor::MiddleCenter);

  Label(panel->transform(), "ArmySizeLabel", "Army size", 18, {110, 26}, {24, -56});
  engine::GameObject* track = TopLeft(panel->transform(), "ArmySizeBar", {300, 22}, {140, -58});
  Paint(track, engine::Color(0.3f, 0.3f, 0.34f, 1));
  engine::GameObject* fillObject = engine::ui::CreateUIObject("Fill", track->transform());
  Rect(fillObject)->setAnchorMin({0, 0});
  Rect(fillObject)->setAnchorMax({1, 1});
  // Stretched to the track but 4 smaller each way, so the 300 by 22 track shows a border of 2
  // around a 296 by 18 fill.
  Rect(fillObject)->setSizeDelta({-4, -4});
  engine::ui::Image* fill = Paint(fillObject, engine::Color(0.35f, 0.65f, 0.3f, 1));
  // A filled image shows only a share of its width, so progress is set through the fill amount and
  // the rectangle never changes; it starts empty, matching the "0/0" text.
  fill->type = engine::ui::Image::Type::Filled;
  fill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  fill->setFillAmount(0);
  engine::ui::Text* capacity = Label(panel->transform(), "ArmySize", "0/0", 18, {120, 26}, {452, -56});

  engine::GameObject* list = TopLeft(panel->transform(), "Soldiers", {kWidth - 40, 300}, {20, -96});
  auto* grid = list->AddComponent<engine::ui::GridLayoutGroup>();
  // The list is 560 wide, so four columns fit (4 * 128 + 3 * 8 = 536) and a fifth would need 672.
  // Two rows take 288 of its 300 height.
  grid->cellSize = {128, 140};
  grid->spacing = {8, 8};

  engine::GameObject* buttons = TopLeft(panel->transform(), "Buttons", {kWidth, 60}, {0, -(kHeight - 64)});
  engine::ui::Button* edit = InGameUI::MakeLabelledButton(buttons->transform(), "EditArmyButton", "Edit Army",
                                                          {130, 38}, {-200, 0}, InGameUI::kPanelButton);
  // Groups Cancel and Save so that one SetActive call switches both. Cancel's centre lands at -60
  // - 80 = -140, where it overlaps the Edit button, so the group starts hidden.
  engine::GameObject* approve = engine::ui::CreateUIObject("ApprovePanel", buttons->transform());
  Rect(approve)->setSizeDelta({300, 40});
  Rect(approve)->setAnchoredPosition({-60, 0});
  engine::ui::Button* cancel = InGameUI::MakeLabelledButton(approve->transform(), "CancelEditButton", "Cancel",
                                                            {120, 38}, {-80, 0}, InGameUI::kPanelButton);
  engine::ui::Button* save = InGameUI::MakeLabelledButton(approve->transform(), "SaveEditButton", "Save", {120, 38},
                                                          {60, 0}, engine::Color(0.3f, 0.65f, 0.3f, 1));
  approve->SetActive(false);
  engine::ui::Button* close = InGameUI::MakeLabelledButton(buttons->transform(), "CloseButton", "Close", {120, 38},
                                                           {210, 0}, InGameUI::kPanelButton);
  auto* closer = panel->AddComponent<VillageArmyCampPanelClose>();
  closer->controller = controller;
  closer->closeButton = close;
  panel->SetActive(false);

  // Without a controller the panel is still built and returned, only not linked to anything.
  if (controller) {
    // A reference, so the assignments reach the controller's own member and not a copy.
    auto& view = controller->uiArmyCampVisualController;
    view.editArmyButton = edit;
    view.cancelEditButton = cancel;
    view.saveEditButton = save;
    view.approvePanel = approve;
    view.panel = panel;
    controller->capacityText = capacity;
    controller->fillImage = fill;
    controller->soldierParentObject = list->transform();
  }
  return panel;
}

}  // namespace Scenes
