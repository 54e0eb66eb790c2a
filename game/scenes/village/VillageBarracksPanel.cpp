/*
 * Builds the barracks interface under a canvas: a button that opens the panel, a row of seven unit
 * tiles, and a training queue with its army bar, total time and action buttons. Widgets are made
 * from the small helpers at the top and stored straight into the fields of the components that
 * drive them. The panel manager is settled first, because the open and close handlers capture it.
 * The queue's rows are not built here; the queue controller receives a function that makes one on
 * demand. The caller gets back the manager and the queue controller.
 */
#include "game/scenes/village/VillageBarracksPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/interface/UIBarackCreatePanelController.h"
#include "game/interface/UIBarackSoldier.h"
#include "game/interface/UIBarracksPanelManager.h"
#include "game/interface/services/UIWidgets.h"

namespace Scenes {

namespace {

using engine::ui::TextAnchor;

const engine::Color kTile{0.2f, 0.2f, 0.24f, 1};
const engine::Color kReady{0.12f, 0.42f, 0.16f, 1};
const engine::Color kTrack{0.3f, 0.3f, 0.34f, 1};
const engine::Color kFill{0.35f, 0.75f, 0.95f, 1};
const engine::Color kGem{0.55f, 0.85f, 0.45f, 1};

// The tile width and gap also set the row's pitch in MakeUnitButton; seven tiles take 7 * 100 + 6
// * 8 = 748 of the 760 wide units box.
constexpr float kTileWidth = 100, kTileHeight = 132, kTileGap = 8;

engine::ui::RectTransform* Rect(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

// Places a child by its centre relative to the parent's centre. A null colour makes a bare
// container without an Image, so GetComponent for an Image may be relied on only for boxes given a
// colour.
engine::GameObject* Box(engine::Transform* parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                        const engine::Color* color) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setSizeDelta(size);
  Rect(go)->setAnchoredPosition(at);
  if (color) go->AddComponent<engine::ui::Image>()->color = *color;
  return go;
}

engine::ui::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                        engine::Vector2 rectSize, engine::Vector2 at, TextAnchor alignment = TextAnchor::MiddleCenter) {
  engine::GameObject* go = Box(parent, name, rectSize, at, nullptr);
  auto* label = go->AddComponent<engine::ui::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = alignment;
  label->color = InGameUI::kPanelInk;
  // Labels lie over buttons and must let the pointer through to them.
  label->raycastTarget = false;
  return label;
}

// One unit tile: the whole tile is the train button; the texts take no hits.
void MakeUnitButton(engine::Transform* parent, int i) {
  // Centres the row on index 3, the middle of seven: with a pitch of 108, tile 0 sits at -324,
  // tile 3 at 0 and tile 6 at 324. A different tile count needs a different middle index.
  const float x = (static_cast<float>(i) - 3) * (kTileWidth + kTileGap);
  engine::GameObject* tile = Box(parent, "Unit" + std::to_string(i), {kTileWidth, kTileHeight}, {x, 0}, &kTile);
  auto* unit = tile->AddComponent<InGameUI::UIBarackSoldier>();
  unit->soldierButton = tile->AddComponent<engine::ui::Button>();
  // The tile's own background; together with the info button's image added below, it makes up the
  // list of images kept beside the grey and normal materials.
  unit->images.push_back(tile->GetComponent<engine::ui::Image>());
  unit->grayMaterial = engine::ui::Material::GrayScale();
  unit->normalMaterial = engine::ui::Material::Default();
  unit->nameText = Label(tile->transform(), "Name", "", 15, {kTileWidth - 6, 24}, {0, 48});
  Label(tile->transform(), "LevelTag", "Level", 12, {44, 22}, {-24, 22});
  unit->levelText = Label(tile->transform(), "Level", "", 14, {20, 22}, {8, 22});
  Label(tile->transform(), "HousingTag", "Housing", 12, {60, 22}, {-12, -4});
  unit->capacityText = Label(tile->transform(), "Housing", "", 14, {24, 22}, {32, -4});
  // The locked label and the "Train" strip occupy the same spot at the bottom of the tile, so only
  // one of them should be active at a time. Both are left active here; choosing between them is
  // not done by this function.
  unit->lockedObject = Label(tile->transform(), "Locked", "Locked", 14, {kTileWidth - 10, 26}, {0, -40})->gameObject();
  engine::GameObject* ready = Box(tile->transform(), "Ready", {kTileWidth - 10, 26}, {0, -40}, &kReady);
  // The strip is only a picture of a button; ignoring the pointer leaves the press to the tile
  // behind it.
  ready->GetComponent<engine::ui::Image>()->raycastTarget = false;
  Label(ready->transform(), "ReadyText", "Train", 14, {kTileWidth - 10, 26}, {0, 0});
  unit->openedObject = ready;
  // A separate button on top of the tile, 24 units square and centred at (34, 24), so it takes its
  // own clicks and stays within the tile's half width of 50.
  unit->infoButton =
      InGameUI::MakeLabelledButton(tile->transform(), "Info", "i", {24, 24}, {34, 48 - 24}, InGameUI::kPanelButton);
  unit->images.push_back(unit->infoButton->GetComponent<engine::ui::Image>());
}

// One queue row: the kind, its count, the time left while it trains, and "-".
InGameUI::UIBarackCreateSoldier* MakeQueueRow(engine::Transform* parent) {
  engine::GameObject* row = Box(parent, "QueueRow", {84, 92}, {0, 0}, &kTile);
  auto* entry = row->AddComponent<InGameUI::UIBarackCreateSoldier>();
  // Despite the field's name it is given a text label, which stands for the unit kind.
  entry->soldierImage = Label(row->transform(), "Kind", "", 13, {80, 20}, {0, 34});
  entry->countText = Label(row->transform(), "Count", "1", 18, {80, 24}, {0, 12});
  // The fill and the time text are children of this track, so hiding the track hides the whole
  // timer. It starts hidden, since a row may be waiting rather than training.
  engine::GameObject* slider = Box(row->transform(), "Timer", {80, 22}, {0, -12}, &kTrack);
  slider->GetComponent<engine::ui::Image>()->raycastTarget = false;
  engine::GameObject* fillObject = Box(slider->transform(), "Fill", {76, 18}, {0, 0}, &kFill);
  auto* fill = fillObject->GetComponent<engine::ui::Image>();
  // Progress is shown through the fill amount, so the 76 by 18 rectangle keeps its border of 2
  // inside the 80 by 22 track.
  fill->type = engine::ui::Image::Type::Filled;
  fill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  entry->soldierTimerSlider = fill;
  entry->timerText = Label(slider->transform(), "TimeLeft", "", 13, {80, 22}, {0, 0});
  // Dark ink replaces the label's default because this text is drawn over the light blue fill.
  entry->timerText->color = engine::Color(0.05f, 0.05f, 0.05f, 1);
  entry->sliderParent = slider;
  slider->SetActive(false);
  entry->removeButton =
      InGameUI::MakeLabelledButton(row->transform(), "Remove", "-", {40, 20}, {0, -36}, InGameUI::kPanelButton);
  return entry;
}

}  // namespace

// A manager passed in is used as it is; with null, a new one is added to the root made here.
// Either way the result's manager field is set.
VillageBarracksPanel VillageBarracksPanel::CreateOn(engine::GameObject* canvas,
                                                    InGameUI::UIBarracksPanelManager* manager) {
  engine::GameObject* root = engine::ui::CreateUIObject("Barracks", canvas->transform());
  // Stretches the root over the whole canvas, so the corner pin and the centred panel are both
  // measured from the full screen area.
  Rect(root)->setAnchorMin({0, 0});
  Rect(root)->setAnchorMax({1, 1});
  Rect(root)->setSizeDelta({0, 0});
  VillageBarracksPanel out;
  out.manager = manager ? manager : root->AddComponent<InGameUI::UIBarracksPanelManager>();

  engine::ui::Button* train = InGameUI::MakeLabelledButton(root->transform(), "TrainTroopsButton", "Train Troops",
                                                           {130, 40}, {0, 0}, InGameUI::kPanelButton);
  // Under the HUD's column, clear of the action bar at the bottom.
  InGameUI::PinToCorner(train, {0, 1}, {12, -230});
  // The handlers below copy this pointer, so it must be the settled manager before they are made;
  // otherwise they would hold null whenever the caller passed none.
  manager = out.manager;
  // The buttons and the manager go with the same root.
  train->onClick.Add([manager] { manager->OpenPanel(); }).Release();
  // Starts hidden; the manager gets the object itself and can show it when needed.
  train->gameObject()->SetActive(false);
  manager->trainTroopsButton = train->gameObject();

  engine::GameObject* panel = Box(root->transform(), "BarracksPanel", {790, 470}, {0, 0}, &InGameUI::kPanelColor);
  manager->panel = panel;
  Label(panel->transform(), "Title", "Barracks", 22, {300, 32}, {0, 212});
  engine::ui::Button* close = InGameUI::MakeLabelledButton(panel->transform(), "CloseButton", "Close", {100, 32},
                                                           {330, 212}, InGameUI::kPanelButton);
  close->onClick.Add([manager] { manager->ClosePanel(); }).Release();

  engine::GameObject* units = Box(panel->transform(), "Units", {760, kTileHeight}, {0, 110}, nullptr);
  manager->barackSoldierPanel = units;
  // Tiles are made in index order under the units box, so child order matches the index in their
  // names.
  for (int i = 0; i < 7; ++i) MakeUnitButton(units->transform(), i);

  // The queue.
  engine::GameObject* queueRoot = Box(panel->transform(), "TrainingQueue", {760, 200}, {0, -110}, nullptr);
  auto* queue = queueRoot->AddComponent<InGameUI::UIBarackCreatePanelController>();
  out.queue = queue;
  // The header line runs from -380 to 380 across the 760 wide box, with gaps of 10 between its
  // parts: tag, bar, capacity, total, finish and clear. Widening one of them means moving its
  // neighbours.
  Label(queueRoot->transform(), "ArmyTag", "Army", 16, {50, 24}, {-355, 80}, TextAnchor::MiddleLeft);
  engine::GameObject* bar = Box(queueRoot->transform(), "ArmyBar", {160, 22}, {-240, 80}, &kTrack);
  engine::GameObject* barFill = Box(bar->transform(), "Fill", {156, 18}, {0, 0}, &kFill);
  auto* fill = barFill->GetComponent<engine::ui::Image>();
  fill->type = engine::ui::Image::Type::Filled;
  fill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  queue->fillImage = fill;
  queue->capacityText = Label(queueRoot->transform(), "Capacity", "0/0", 15, {70, 24}, {-115, 80});
  // An empty container for the tag and the value, so the controller can show or hide both through
  // one object.
  engine::GameObject* total = Box(queueRoot->transform(), "TotalTime", {160, 24}, {10, 80}, nullptr);
  Label(total->transform(), "TotalTag", "Total", 16, {56, 24}, {-52, 0}, TextAnchor::MiddleLeft);
  queue->totalCreateTimeText =
      Label(total->transform(), "Total", "00:00", 16, {100, 24}, {30, 0}, TextAnchor::MiddleLeft);
  queue->totalCreateTimeParent = total;
  queue->trainingEndWithGemButton =
      InGameUI::MakeLabelledButton(queueRoot->transform(), "FinishWithGems", "Finish now", {190, 30}, {195, 80}, kGem);
  // The button helper returns only the button, so its caption is searched for among the children,
  // inactive ones included. If there were several texts, the last one found would be kept.
  for (engine::ui::Text* text : queue->trainingEndWithGemButton->GetComponentsInChildren<engine::ui::Text>(true))
    queue->trainingEndWithGemText = text;
  queue->trainingEndButton = InGameUI::MakeLabelledButton(queueRoot->transform(), "ClearQueue", "Clear", {80, 30},
                                                          {340, 80}, InGameUI::kPanelButton);
  engine::GameObject* rows = Box(queueRoot->transform(), "Rows", {760, 100}, {0, -20}, nullptr);
  auto* layout = rows->AddComponent<engine::ui::HorizontalLayoutGroup>();
  // With rows 84 wide, eight take 8 * 84 + 7 * 6 = 714 of the 760 available; a ninth would need
  // 804.
  layout->spacing = 6;
  layout->childAlignment = TextAnchor::MiddleLeft;
  queue->createSoldierPanelArea = rows;
  // A function stands in for a prefab: each call builds a fresh row under the given parent. It
  // captures nothing, so it stays valid after this function returns.
  queue->createSoldierPrefab = [](engine::Transform* parent) { return MakeQueueRow(parent); };
  Label(queueRoot->transform(), "Hint", "Click a unit to train it; hold to train more.", 14, {500, 22}, {0, -86});

  // Hidden only after everything is built and linked; the train button's handler opens it through
  // the manager.
  panel->SetActive(false);
  return out;
}

}  // namespace Scenes
