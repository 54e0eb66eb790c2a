/*
 * Places the tutorial pointer for each kind of step and turns a game signal, such as a click, a
 * selection, a soldier send or finished constructions, into the release of that step's wait. The
 * usual path is that OnStart adds the step's own instance ID and shows the pointer through
 * pointerSetter, a handler or a polled WaitChecker removes the ID, and OnEnd hides the pointer.
 * Steps on saved or newly placed buildings subscribe in Construct, so their handlers can run
 * before OnStart. OnEnd also undoes interface changes such as a locked button, a faded canvas or a
 * moved list entry.
 */
#include "game/onboarding/pointer/PointerVisualEventHandlers.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/async/DestroyToken.h"
#include "engine/async/LoopAwaiter.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/deploy/SoldierSpawnAreaController.h"
#include "game/battle/deploy/SoldierSpawnAreaManager.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/UIBuildButtonsManager.h"
#include "game/onboarding/pointer/BuildingSelector.h"
#include "game/onboarding/visual/BuildProcessContinueChecker.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/input/VillageBuildingMovementController.h"
#include "game/village/input/VillageBuildingsInputFilter.h"

namespace DynamicVisualEventSystem {

namespace {

engine::Vector3 Scaled(float s) { return {s, s, s}; }

// A world point as the overlay canvas places it (screen pixels).
engine::Vector3 ToScreen(const engine::Camera* camera, engine::Vector3 world) {
  // An unset camera falls back to the main one. With no main camera either, the world point comes
  // back unconverted.
  if (!camera) camera = engine::Camera::main();
  if (!camera) return world;
  const engine::Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y, 0};
}

// Kinds are compared by ID, not by address, so two type objects with the same ID match. Any
// missing piece gives false, so a step with no kind set matches no building.
bool OfKind(const InVillage::Buildings::BuildingSharedData* data, const Global::Data::BuildingTypeData* kind) {
  return data && data->TypeData && kind && data->TypeData->ID() == kind->ID();
}

// One cell is one world unit on the ground plane, with the cell's y going to world z: cell (3, 7)
// becomes world point (3, 0, 7) before projection.
engine::Vector3 CellScreenPoint(const engine::Camera* camera, const Global::Data::BuildingDynamicDataProvider* provider,
                                const Global::Data::BuildingTypeData* kind) {
  const engine::Vector2Int cell = BuildingSelector::FindBuildingCell(provider, kind);
  return ToScreen(camera, {static_cast<float>(cell.x), 0, static_cast<float>(cell.y)});
}

// A missing button gives an empty subscription, so the step still starts but hears no click. The
// caller has to keep the result in a field, because the handlers passed in capture the step and
// must go no later than it does.
engine::Subscription ListenTo(engine::ui::Button* button, std::function<void()> fn) {
  if (!button) return {};
  return button->onClick.Add(std::move(fn));
}

}  // namespace

// --- layout panel ---

void PointerSetterBaseVisualEventHandler::OnStart() {
  if (popUpValue == -1 || !pointerDataContainer) return;
  const auto& list = pointerDataContainer->DataContainer.Data;
  // The index is checked here because ShowLayoutNextFrame passes it on to GetData unchecked. With
  // three layouts, 0 to 2 are accepted.
  if (popUpValue < 0 || popUpValue >= static_cast<int32_t>(list.size())) return;
  ShowLayoutNextFrame().Forget();
}

engine::Task<> PointerSetterBaseVisualEventHandler::ShowLayoutNextFrame() {
  // The destroy token cancels this wait when the step is destroyed, so the lines below do not
  // touch a dead object.
  co_await engine::Yield(engine::GetCancellationTokenOnDestroy(this));
  // A step that ended meanwhile shows nothing after its end.
  if (baseVisualEventState == BaseVisualEventState::End || !pointerDataContainer) co_return;
  const PointerData data = pointerDataContainer->DataContainer.GetData(popUpValue);
  // Only the position comes from the layout here. Scale and rotation are reset, and the layout's
  // animation type is not used. A layout without the transform leaves the old position.
  if (pointer) {
    pointer->setLocalScale({1, 1, 1});
    if (data.pointerData) pointer->setPosition(data.pointerData->position());
    pointer->setRotation(engine::Quaternion::identity());
  }
  if (clickCenter) {
    clickCenter->setLocalScale({1, 1, 1});
    if (data.clickCenter) clickCenter->setPosition(data.clickCenter->position());
    clickCenter->setRotation(engine::Quaternion::identity());
  }
  // Shown last, once both transforms are in place, so the panel does not appear with the pointer
  // at its previous spot.
  if (pointerPanel) pointerPanel->SetActive(true);
}

void PointerSetterBaseVisualEventHandler::OnEnd() {
  if (pointerPanel) pointerPanel->SetActive(false);
}

// --- button ---

void PointerSetterWaitButtonVisualEventHandler::OnStart() {
  AddID(GetInstanceID());
  click_ = ListenTo(waiterButton, [this] { ButtonClickWaiter(); });
  pointerSetter.UpdatePointerTransform();
}

// Counts down in clickCount itself. Starting from 3, the first two clicks leave 2 and 1 and
// return; the third leaves 0, locks the button and releases the wait. A count of 0 or less is used
// up by the first click.
void PointerSetterWaitButtonVisualEventHandler::ButtonClickWaiter() {
  --clickCount;
  if (clickCount > 0) return;
  if (waiterButton) waiterButton->interactable = false;
  RemoveID(GetInstanceID());
}

void PointerSetterWaitButtonVisualEventHandler::OnEnd() {
  click_.Reset();
  pointerSetter.PointerAreaClose();
  if (waiterButton) waiterButton->interactable = true;
}

// --- button or constructions ---

void PointerSetterWaitBuildingButtonVisualEventHandler::OnStart() {
  // Returning before AddID means this step puts nothing in the way of the wait. Without a checker
  // only the click can release it.
  if (buildProcessContinueChecker && buildProcessContinueChecker->IsBuildingsFinish()) return;
  click_ = ListenTo(waiterButton, [this] { ButtonClickWaiter(); });
  AddID(GetInstanceID());
  pointerSetter.UpdatePointerTransform();
}

void PointerSetterWaitBuildingButtonVisualEventHandler::ButtonClickWaiter() {
  // Only the click clears the flag; an ending through WaitChecker leaves it as it was.
  if (statePassCheckerWrite) statePassCheckerWrite->PassState = false;
  RemoveID(GetInstanceID());
}

bool PointerSetterWaitBuildingButtonVisualEventHandler::WaitChecker() {
  // Checked before the base call, so the same call already sees the ID gone. This can also run
  // when OnStart returned early and added no ID, so it relies on RemoveID accepting an absent one.
  if (buildProcessContinueChecker && buildProcessContinueChecker->IsBuildingsFinish()) RemoveID(GetInstanceID());
  return BaseVisualEvent::WaitChecker();
}

void PointerSetterWaitBuildingButtonVisualEventHandler::OnEnd() {
  click_.Reset();
  pointerSetter.PointerAreaClose();
}

// --- button, then constructions ---

void PointSetterWaitButtonBuildingProcessVisualEventHandler::OnStart() {
  if (buildProcessContinueChecker && buildProcessContinueChecker->IsBuildingsFinish()) return;
  AddID(GetInstanceID());
  click_ = ListenTo(waiterButton, [this] { ButtonClickWaiter(); });
  pointerSetter.UpdatePointerTransform();
}

// Removing the ID is not enough to end this step: OnWait still holds it until the constructions
// are done.
void PointSetterWaitButtonBuildingProcessVisualEventHandler::ButtonClickWaiter() { RemoveID(GetInstanceID()); }

// A wait condition with a side effect. The call that finds the constructions finished also removes
// the ID, so a button that was never clicked does not hold the base wait that follows.
bool PointSetterWaitButtonBuildingProcessVisualEventHandler::BuildingBuildEndActionWait() {
  // Without a checker there is nothing to wait for.
  const bool finished = !buildProcessContinueChecker || buildProcessContinueChecker->IsBuildingsFinish();
  if (finished) RemoveID(GetInstanceID());
  return !finished;
}

// Two waits in a row: first the constructions, polled through BuildingBuildEndActionWait, then the
// base class's own wait, which starts with this step's ID already removed.
engine::Task<> PointSetterWaitButtonBuildingProcessVisualEventHandler::OnWait() {
  std::function<bool()> building = [this] { return BuildingBuildEndActionWait(); };
  co_await engine::WaitWhile(building, engine::GetCancellationTokenOnDestroy(this));
  co_await BaseVisualEvent::OnWait();
}

void PointSetterWaitButtonBuildingProcessVisualEventHandler::OnEnd() {
  click_.Reset();
  pointerSetter.PointerAreaClose();
}

// --- a press within the delay ---

void PointerSetterWaitMouseClickVisualEventHandler::OnStart() { AddID(GetInstanceID()); }

// Polled from input rather than through a button listener, so a press anywhere counts, not just
// one on a certain control.
void PointerSetterWaitMouseClickVisualEventHandler::OnUpdate() {
  if (engine::Input::GetMouseButtonDown(0)) RemoveID(GetInstanceID());
}

// --- soldiers ---

void PointerSetterWaitSoldierVisualEventHandler::OnStart() { pointerSetter.UpdatePointerTransform(); }

engine::Task<> PointerSetterWaitSoldierVisualEventHandler::OnWait() {
  std::function<bool()> creating = [this] { return SoldierCreateFinish(); };
  co_await engine::WaitWhile(creating, engine::GetCancellationTokenOnDestroy(this));
  co_await BaseVisualEvent::OnWait();
}

void PointerSetterWaitSoldierVisualEventHandler::OnEnd() { pointerSetter.PointerAreaClose(); }

// --- a world object ---

void PointerSetterWorldObjectVisualEventHandler::OnStart() {
  // Both values are saved before they are overwritten, since RestoreCanvas writes back exactly
  // what is read here.
  if (canvasGroup) {
    _prevBlocksRaycasts = canvasGroup->blocksRaycasts;
    canvasGroup->blocksRaycasts = false;
    _prevCanvasAlpha = canvasGroup->alpha;
    canvasGroup->alpha = 0;
  }
  _started = true;
  // The target is projected once, at the start, so the pointer does not follow an object or camera
  // that moves later. Without a target the world origin is used.
  _uiPos = ToScreen(mainCam, pointerTR ? pointerTR->position() : engine::Vector3{});
  pointerSetter.UpdatePointerTransform(_uiPos, _uiPos, PointerAnimationType::HandleUpRight);
}

// The _started flag makes this run once per start. Without it, an end with no start would write
// the default field values to the canvas group, and a second call would overwrite changes made
// since the first.
void PointerSetterWorldObjectVisualEventHandler::RestoreCanvas() {
  if (!_started) return;
  _started = false;
  if (!canvasGroup) return;
  canvasGroup->blocksRaycasts = _prevBlocksRaycasts;
  canvasGroup->alpha = _prevCanvasAlpha;
}

void PointerSetterWorldObjectVisualEventHandler::OnEnd() {
  RestoreCanvas();
  pointerSetter.PointerAreaClose();
}

void PointerSetterSoldierSendVisualEventHandler::OnStart() {
  _inWarSendSoldierEvent = std::make_unique<Events::GenericEventHandler<Events::InWarSendSoldierEvent>>(
      [this](Events::InWarSendSoldierEvent& e) { SendSoldier(e); });
  // An empty list has nothing to wait for.
  if (!sendSoldierDatas.empty()) AddID(GetInstanceID());
  PointerSetterWorldObjectVisualEventHandler::OnStart();
}

// Each send takes one from the first entry of its kind, and kinds not listed change nothing. A
// count of 2 goes to 1, then to 0, where the entry is erased; the ID goes once the list is empty.
// Two entries of the same kind are used up one after the other, and an entry with count 0 still
// takes one send to clear.
void PointerSetterSoldierSendVisualEventHandler::SendSoldier(Events::InWarSendSoldierEvent& e) {
  auto it = std::find_if(sendSoldierDatas.begin(), sendSoldierDatas.end(),
                         [&](const SendSoldierData& d) { return d.soldierType == e.BarracksSoldier(); });
  if (it != sendSoldierDatas.end() && --it->count <= 0) sendSoldierDatas.erase(it);
  if (sendSoldierDatas.empty()) RemoveID(GetInstanceID());
}

void PointerSetterSoldierSendVisualEventHandler::OnEnd() {
  // The base OnEnd is not called; its two actions are repeated here around dropping the event
  // handler. A change to the base's clean-up has to be made here as well.
  RestoreCanvas();
  if (_inWarSendSoldierEvent) {
    _inWarSendSoldierEvent->Dispose();
    _inWarSendSoldierEvent.reset();
  }
  pointerSetter.PointerAreaClose();
}

// --- a deploy button ---

void PointerSetterSoldierSelectVistualEventHandler::OnStart() {
  // Added before the search, because FindSoldier may remove it at once when there is nothing to
  // point at.
  AddID(GetInstanceID());
  _searched = false;
  FindSoldier();
}

// The result says whether the search is over, not whether a button was found. Once _searched is
// set, later calls return straight away, so the listener is added once and an error is logged once
// per start.
bool PointerSetterSoldierSelectVistualEventHandler::FindSoldier() {
  if (_searched) return true;
  if (!soldierSpawnAreaManager) {
    engine::Debug::LogError("The soldier-select step has no deploy bar", this);
    _searched = true;
    RemoveID(GetInstanceID());
    return true;
  }
  const auto& areas = soldierSpawnAreaManager->GetSoldierSpawnGenerator().SpawnedAreas();
  if (areas.empty()) return false;  // the bar is not built yet
  // Set before the loop, so a search that finds no match is final too and is not repeated on the
  // next check.
  _searched = true;
  for (WarZone::SoldierSpawnAreaController* area : areas) {
    if (!area || area->BarracksSoldier() != barracksSoldier) continue;
    _soldierSpawnArea = area;
    _areaObject = area->gameObject();
    click_ = ListenTo(area->SoldierButton(), [this] { ButtonClickWaiter(); });
    // The button's position is handed over without a camera projection, so it is taken as a screen
    // position already.
    const engine::Vector3 p = area->transform()->position();
    pointerSetter.UpdatePointerTransform(p, p, PointerAnimationType::HandleDownRight);
    return true;
  }
  // No button of the kind: nothing to press, so the step does not hold the player.
  engine::Debug::LogError("The soldier-select step finds no deploy button of its kind", this);
  RemoveID(GetInstanceID());
  return true;
}

bool PointerSetterSoldierSelectVistualEventHandler::WaitChecker() {
  // Repeats the search on each check until the bar has buttons. It runs before the base call, so
  // an ID removed by a failed search counts in this same check.
  FindSoldier();
  return BaseVisualEvent::WaitChecker();
}

void PointerSetterSoldierSelectVistualEventHandler::ButtonClickWaiter() { RemoveID(GetInstanceID()); }

void PointerSetterSoldierSelectVistualEventHandler::OnEnd() {
  click_.Reset();
  pointerSetter.PointerAreaClose();
}

// --- a scroll-list entry ---

void PointerSetteWaitScolRectVisualEventHandler::OnStart() {
  if (item) {
    // Read before the move, as afterwards it would be 0. An entry at index 4 goes to the front and
    // returns to 4 in OnEnd.
    _childIndex = item->GetSiblingIndex();
    item->SetAsFirstSibling();
  }
  _started = true;
  AddID(GetInstanceID());
  if (scrollRect) {
    // With scrolling off on both axes, the entry cannot be dragged away from under the pointer.
    scrollRect->horizontal = false;
    scrollRect->vertical = false;
  }
  click_ = ListenTo(waiterButton, [this] { ButtonClickWaiter(); });
  // The entry has just changed place in its list, so its pointer waits for the next frame. The
  // destroy token drops that wait if the step goes first.
  pointerSetter.UpdatePointerTransformAsync(engine::GetCancellationTokenOnDestroy(this)).Forget();
}

void PointerSetteWaitScolRectVisualEventHandler::ButtonClickWaiter() { RemoveID(GetInstanceID()); }

void PointerSetteWaitScolRectVisualEventHandler::OnEnd() {
  if (scrollRect) {
    scrollRect->horizontal = true;
    scrollRect->vertical = true;
  }
  // Without a start, _childIndex is not a saved place, and its default of 0 would send the entry
  // to the front.
  if (_started && item) item->SetSiblingIndex(_childIndex);
  _started = false;
  click_.Reset();
  pointerSetter.PointerAreaClose();
}

// --- a saved building, by selection ---

void PointerSetterBuildingSelectBuildingCheckerVisualEventHandler::Construct(
    InVillage::VillageBuildingsInputFilter* villageBuildingsInputFilter) {
  if (!villageBuildingsInputFilter) return;
  // Subscribed here rather than in OnStart, and not dropped in OnEnd, so selections outside the
  // step's run are heard too.
  select_ = villageBuildingsInputFilter->OnSelectBuilding.Add(
      [this](InVillage::Buildings::BuildingSharedData* data) { OnOnSelectBuilding(data); });
}

void PointerSetterBuildingSelectBuildingCheckerVisualEventHandler::OnOnSelectBuilding(
    InVillage::Buildings::BuildingSharedData* data) {
  if (!OfKind(data, buildingTypeData)) return;
  // Remembers a selection made before the step runs. Removing the ID would not be enough then,
  // since OnStart would add it afterwards.
  _isSelect = true;
  RemoveID(GetInstanceID());
}

void PointerSetterBuildingSelectBuildingCheckerVisualEventHandler::OnStart() {
  if (_isSelect) return;
  AddID(GetInstanceID());
  _uiPos = CellScreenPoint(mainCam, buildingDynamicDataProvider, buildingTypeData);
  // The click centre and the pointer share one point and one uniform scale, so the hand sits right
  // on the building.
  pointerSetter.UpdatePointerTransform(_uiPos, _uiPos, Scaled(pointterScale), Scaled(pointterScale),
                                       PointerAnimationType::HandleUpRight);
}

void PointerSetterBuildingSelectBuildingCheckerVisualEventHandler::OnEnd() { pointerSetter.PointerAreaClose(); }

// --- a saved building, by selection or its construction's end ---

void PointerSetterBuildingSelectWaitBuildingVisualEventHandler::Construct(
    InVillage::VillageBuildingsInputFilter* villageBuildingsInputFilter) {
  _villageBuildingsInputFilter = villageBuildingsInputFilter;
  if (!villageBuildingsInputFilter) return;
  select_ = villageBuildingsInputFilter->OnSelectBuilding.Add(
      [this](InVillage::Buildings::BuildingSharedData* data) { OnOnSelectBuilding(data); });
}

// Here a missing checker means not finished, so only a selection can release the step.
bool PointerSetterBuildingSelectWaitBuildingVisualEventHandler::BuildingsFinished() const {
  return buildProcessContinueChecker && buildProcessContinueChecker->IsBuildingsFinish();
}

void PointerSetterBuildingSelectWaitBuildingVisualEventHandler::OnStart() {
  if (BuildingsFinished()) return;
  AddID(GetInstanceID());
  _uiPos = CellScreenPoint(mainCam, buildingDynamicDataProvider, buildingTypeData);
  // The offset is added after projection, so it is in screen pixels, and it moves the arrow alone.
  // With the building at (400, 300, 0) and an offset of (0, 50, 0), the click centre stays at
  // (400, 300, 0) and the arrow goes to (400, 350, 0).
  pointerSetter.UpdatePointerTransform(_uiPos, _uiPos + pointterPositionOffset, engine::Quaternion::identity(),
                                       Scaled(pointterScale), Scaled(pointterScale), PointerAnimationType::Arrow);
}

bool PointerSetterBuildingSelectWaitBuildingVisualEventHandler::WaitChecker() {
  // Polled on each check, so constructions that finish during the wait release it without any
  // click.
  if (BuildingsFinished()) RemoveID(GetInstanceID());
  return BaseVisualEvent::WaitChecker();
}

void PointerSetterBuildingSelectWaitBuildingVisualEventHandler::OnOnSelectBuilding(
    InVillage::Buildings::BuildingSharedData* data) {
  // The handler is live from Construct on, so an empty waiterList is what tells it that no wait is
  // running. Without that test, a selection outside the wait would set PassState.
  if (!OfKind(data, buildingTypeData) || waiterList.empty()) return;
  if (statePassCheckerWrite) statePassCheckerWrite->PassState = true;
  RemoveID(GetInstanceID());
}

void PointerSetterBuildingSelectWaitBuildingVisualEventHandler::OnEnd() { pointerSetter.PointerAreaClose(); }

// --- the accept button of a building being placed ---

void PointerSetterBuilderVisualEventHandler::Construct(InVillage::MapInputAction* mapInputAction) {
  _mapInputAction = mapInputAction;
  if (!mapInputAction) return;
  spawn_ = mapInputAction->OnSpawnNewBuilding.Add(
      [this](InVillage::Buildings::BuildingSharedData* data, engine::Vector2Int) {
        // A spawn without a VillageBuilding is ignored, so the building remembered before it
        // stays.
        if (data && data->VillageBuilding) OnOnSpawnPrepareVillageBuilding(data->VillageBuilding);
      });
}

void PointerSetterBuilderVisualEventHandler::OnOnSpawnPrepareVillageBuilding(
    InVillage::Buildings::VillageBuilding* building) {
  // Only stored here; the buttons are looked up once the step runs. The reference is weak, so a
  // building destroyed in the meantime reads as none. A spawn that comes after the step has
  // prepared does not move it to the new building, because BuildingForPrepare is not called again.
  _building = building;
}

void PointerSetterBuilderVisualEventHandler::OnStart() {
  AddID(GetInstanceID());
  _prepared = false;
  // Without a building yet the wait looks again each frame.
  if (_building) BuildingForPrepare();
}

// Goes from the building to its movement controller, then its build buttons, then the accept
// button. Nothing is changed on the buttons until accept is found, and a break in the chain leaves
// _prepared false, so WaitChecker looks again.
void PointerSetterBuilderVisualEventHandler::BuildingForPrepare() {
  InVillage::Buildings::VillageBuilding* building = _building.get();
  if (!building) return;
  _villageBuildingMovement =
      building->GetComponentInChildren<InVillage::Buildings::VillageBuildingMovementController>(true);
  auto* buttons =
      _villageBuildingMovement
          ? dynamic_cast<InGameUI::UIBuildButtonsManager*>(_villageBuildingMovement->UiBuildButtonsManager())
          : nullptr;
  engine::ui::Button* accept = buttons ? buttons->AcceptEventTrigger() : nullptr;
  if (!accept) {
    engine::Debug::LogError("The builder step finds no accept button on the building", this);
    return;
  }
  // Set before the first change to the buttons, because OnEnd undoes those changes only when this
  // flag is true.
  _prepared = true;
  _acceptTrigger = dynamic_cast<engine::ui::RectTransform*>(accept->transform());
  if (engine::ui::Button* cancel = buttons->CancelEventTrigger()) {
    cancel->setEnabled(false);
    // Held weakly because the button belongs to the building, which may be gone by the time OnEnd
    // switches it on again.
    _cancel = cancel;
  }
  auto* trigger = accept->GetComponent<engine::ui::EventTrigger>();
  // An event trigger added here stays on the button after the step; OnEnd takes out the entry but
  // not the component.
  if (!trigger) trigger = accept->gameObject()->AddComponent<engine::ui::EventTrigger>();
  _acceptTriggerComponent = trigger;
  _entry = nullptr;
  // The first click entry found is shared rather than duplicated, and _entryCreated below records
  // whether the entry is the step's own to remove.
  for (auto& e : trigger->triggers)
    if (e->eventID == engine::ui::EventTriggerType::PointerClick) {
      _entry = e.get();
      break;
    }
  _entryCreated = _entry == nullptr;
  if (_entryCreated) _entry = &trigger->AddEntry(engine::ui::EventTriggerType::PointerClick);
  // Added beside whatever the entry already calls, so the button's own accept handling is kept.
  acceptClick_ = _entry->callback.Add([this](engine::ui::PointerEventData&) { RemoveID(GetInstanceID()); });
  PointerUpdater();
}

void PointerSetterBuilderVisualEventHandler::PointerUpdater() {
  // Both are unset until the step has prepared, which makes early calls do nothing. The trigger
  // sits on the same object as the accept transform, so its weak reference also guards that raw
  // pointer once the button is destroyed.
  if (!_acceptTrigger || !_acceptTriggerComponent) return;
  const engine::Vector3 p = _acceptTrigger->position();
  // On a screen-space canvas the button's world position is already in screen pixels.
  const engine::ui::Canvas* canvas = _acceptTriggerComponent->GetComponentInParent<engine::ui::Canvas>();
  // The root canvas decides, since a nested canvas is drawn in its root's mode. A button at (500,
  // 200, 5) on a screen canvas gives (500, 200, 0) directly, while a world-space canvas, or none
  // at all, goes through the camera.
  const bool onScreen = canvas && canvas->rootCanvas() && !canvas->rootCanvas()->isWorldSpace();
  _uiPos = onScreen ? engine::Vector3{p.x, p.y, 0} : ToScreen(mainCam, p);
  pointerSetter.UpdatePointerTransform(_uiPos, _uiPos + pointterPositionOffset, engine::Quaternion::identity(),
                                       Scaled(pointterScale), Scaled(pointterScale), PointerAnimationType::Arrow);
}

bool PointerSetterBuilderVisualEventHandler::WaitChecker() {
  // Prepares first, so that a building that has just appeared gets its pointer in this same check.
  // The update below then keeps the arrow on the button while the building or the camera moves.
  if (!_prepared && _building) BuildingForPrepare();
  PointerUpdater();
  return BaseVisualEvent::WaitChecker();
}

void PointerSetterBuilderVisualEventHandler::RemoveButtonClickListener() { acceptClick_.Reset(); }

void PointerSetterBuilderVisualEventHandler::OnEnd() {
  // An end that comes before a building was prepared has no entry, listener or cancel button to
  // put back, but still hides the pointer below.
  if (_prepared) {
    // Only an entry the step made leaves the trigger: the button's own stays.
    if (_entryCreated)
      if (auto* trigger = _acceptTriggerComponent.get()) trigger->RemoveEntry(_entry);
    RemoveButtonClickListener();
    if (auto* cancel = _cancel.get()) cancel->setEnabled(true);
  }
  // Clearing these keeps a second OnEnd from undoing anything twice, and entry() answers null
  // while the step is not running.
  _prepared = false;
  _entry = nullptr;
  _entryCreated = false;
  pointerSetter.PointerAreaClose();
}

}  // namespace DynamicVisualEventSystem
