// The pointer steps of the visual-event tutorial: each decides what to point
// at (a layout, a saved building, the accept button of a building being
// placed, a deploy button, a world object) and what ends the step. Every
// step that shows the pointer hides it at its end. Listeners a step adds
// live in its fields and go at its end (or with the step).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventTrigger.h"
#include "game/common/BarracksSoldier.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/events/WarEvents.h"
#include "game/onboarding/pointer/PointerSetter.h"
#include "game/onboarding/visual/BaseVisualEvent.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine::ui
namespace Global::Data {
class BuildingDynamicDataProvider;
class BuildingTypeData;
class GameDataContainer;
}  // namespace Global::Data
namespace InVillage {
class MapInputAction;
class VillageBuildingsInputFilter;
namespace Buildings {
class BuildingSharedData;
class VillageBuilding;
class VillageBuildingMovementController;
}  // namespace Buildings
}  // namespace InVillage
namespace WarZone {
class SoldierSpawnAreaController;
class SoldierSpawnAreaManager;
}  // namespace WarZone

namespace DynamicVisualEventSystem {

class BuildProcessContinueChecker;

// Shows `pointerPanel` with the layout's positions one frame after the start.
class PointerSetterBaseVisualEventHandler : public BaseVisualEvent {
 public:
  int32_t popUpValue = -1;
  engine::Transform* clickCenter = nullptr;
  engine::Transform* pointer = nullptr;
  engine::GameObject* pointerPanel = nullptr;
  PointerDataContainer* pointerDataContainer = nullptr;

  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override;

 private:
  engine::Task<> ShowLayoutNextFrame();
};

// Ends after `clickCount` clicks on the button, which is locked meanwhile
// from the last one on and unlocked at the end.
class PointerSetterWaitButtonVisualEventHandler : public BaseVisualEvent {
 public:
  engine::ui::Button* waiterButton = nullptr;
  PointerSetter pointerSetter;
  int32_t clickCount = 1;

  void ButtonClickWaiter();
  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override;

 private:
  engine::Subscription click_;
};

// Ends on a click (clearing the pass flag) or once the listed constructions
// are done; with them done at its start it shows nothing.
class PointerSetterWaitBuildingButtonVisualEventHandler : public BaseVisualEvent {
 public:
  engine::ui::Button* waiterButton = nullptr;
  PointerSetter pointerSetter;
  BuildProcessContinueChecker* buildProcessContinueChecker = nullptr;

  void ButtonClickWaiter();
  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override;

 protected:
  bool WaitChecker() override;

 private:
  engine::Subscription click_;
};

// Waits for the listed constructions whatever is clicked.
class PointSetterWaitButtonBuildingProcessVisualEventHandler : public BaseVisualEvent {
 public:
  engine::ui::Button* waiterButton = nullptr;
  PointerSetter pointerSetter;
  BuildProcessContinueChecker* buildProcessContinueChecker = nullptr;

  void ButtonClickWaiter();
  // True while the constructions run; their end lets the wait go.
  bool BuildingBuildEndActionWait();
  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override;
  engine::Task<> OnWait() override;

 private:
  engine::Subscription click_;
};

// A press of the primary button during the delay ends it (none with DelayTime 0).
class PointerSetterWaitMouseClickVisualEventHandler : public BaseVisualEvent {
 public:
  void OnStart() override;
  void OnUpdate() override;
  void OnEnd() override {}
};

// Points at its layout and waits while SoldierCreateFinish answers true,
// which it always does: the army is not read.
class PointerSetterWaitSoldierVisualEventHandler : public BaseVisualEvent {
 public:
  struct ArmyCounter {
    Global::Data::BarracksSoldier soldierType = Global::Data::BarracksSoldier::Barbarian;
    int32_t count = 0;
  };
  PointerSetter pointerSetter;
  std::vector<ArmyCounter> armyCounter;

  void Construct(Global::Data::GameDataContainer* gameDataContainer) { _gameDataContainer = gameDataContainer; }
  bool SoldierCreateFinish() const { return true; }
  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override;
  engine::Task<> OnWait() override;

 private:
  Global::Data::GameDataContainer* _gameDataContainer = nullptr;
};

// Points a hand at a world object, with the canvas group faded out and
// letting touches through meanwhile.
class PointerSetterWorldObjectVisualEventHandler : public BaseVisualEvent {
 public:
  engine::Transform* pointerTR = nullptr;
  engine::Camera* mainCam = nullptr;
  engine::ui::CanvasGroup* canvasGroup = nullptr;
  PointerSetter pointerSetter;
  engine::Vector3 _uiPos;
  float _prevCanvasAlpha = 1;

  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override;

 protected:
  // Restores the canvas group when this play's start took it.
  void RestoreCanvas();

 private:
  bool _started = false;
  bool _prevBlocksRaycasts = true;
};

// As the world-object step, ended by sends of the listed soldiers.
class PointerSetterSoldierSendVisualEventHandler : public PointerSetterWorldObjectVisualEventHandler {
 public:
  struct SendSoldierData {
    Global::Data::BarracksSoldier soldierType = Global::Data::BarracksSoldier::Barbarian;
    int32_t count = 0;
  };
  std::vector<SendSoldierData> sendSoldierDatas;

  void SendSoldier(Events::InWarSendSoldierEvent& e);
  void OnStart() override;
  void OnEnd() override;

 private:
  std::unique_ptr<Events::GenericEventHandler<Events::InWarSendSoldierEvent>> _inWarSendSoldierEvent;
};

// Points at the deploy button of its soldier kind and ends when it is
// pressed. An empty bar is waited out; a bar with no button of the kind
// ends the step with a console line.
class PointerSetterSoldierSelectVistualEventHandler : public BaseVisualEvent {
 public:
  Global::Data::BarracksSoldier barracksSoldier = Global::Data::BarracksSoldier::Barbarian;
  WarZone::SoldierSpawnAreaManager* soldierSpawnAreaManager = nullptr;
  PointerSetter pointerSetter;
  WarZone::SoldierSpawnAreaController* _soldierSpawnArea = nullptr;

  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override;

 protected:
  virtual void ButtonClickWaiter();
  bool WaitChecker() override;

 private:
  // True once the bar had buttons to look at.
  bool FindSoldier();
  bool _searched = false;
  engine::WeakRef<engine::GameObject> _areaObject;
  engine::Subscription click_;
};

// Brings a list entry to the front of its scroll view, holds the view still
// and points at it until the button is clicked.
class PointerSetteWaitScolRectVisualEventHandler : public BaseVisualEvent {
 public:
  engine::ui::ScrollRect* scrollRect = nullptr;
  engine::ui::RectTransform* item = nullptr;
  PointerSetter pointerSetter;
  engine::ui::Button* waiterButton = nullptr;
  int32_t _childIndex = 0;

  void ButtonClickWaiter();
  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override;

 private:
  bool _started = false;
  engine::Subscription click_;
};

// Points at the saved building of its kind until one of the kind is
// selected; a selection made before the step runs skips its pointer.
class PointerSetterBuildingSelectBuildingCheckerVisualEventHandler : public BaseVisualEvent {
 public:
  const Global::Data::BuildingTypeData* buildingTypeData = nullptr;
  engine::Camera* mainCam = nullptr;
  Global::Data::BuildingDynamicDataProvider* buildingDynamicDataProvider = nullptr;
  PointerSetter pointerSetter;
  float pointterScale = 0.77f;
  engine::Vector3 _uiPos;
  bool _isSelect = false;

  void Construct(InVillage::VillageBuildingsInputFilter* villageBuildingsInputFilter);
  void OnOnSelectBuilding(InVillage::Buildings::BuildingSharedData* data);
  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override;

 private:
  engine::Subscription select_;
};

// Points an arrow at the saved building of its kind; selecting one during
// the wait marks the pass flag and ends the step, and so does the end of the
// listed constructions (leaving the flag).
class PointerSetterBuildingSelectWaitBuildingVisualEventHandler : public BaseVisualEvent {
 public:
  const Global::Data::BuildingTypeData* buildingTypeData = nullptr;
  engine::Camera* mainCam = nullptr;
  Global::Data::BuildingDynamicDataProvider* buildingDynamicDataProvider = nullptr;
  PointerSetter pointerSetter;
  BuildProcessContinueChecker* buildProcessContinueChecker = nullptr;
  float pointterScale = 0.77f;
  engine::Vector3 pointterPositionOffset;
  engine::Vector3 _uiPos;

  void Construct(InVillage::VillageBuildingsInputFilter* villageBuildingsInputFilter);
  void OnOnSelectBuilding(InVillage::Buildings::BuildingSharedData* data);
  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override;

 protected:
  bool WaitChecker() override;

 private:
  bool BuildingsFinished() const;
  InVillage::VillageBuildingsInputFilter* _villageBuildingsInputFilter = nullptr;
  engine::Subscription select_;
};

// Points an arrow at the accept button of the building being placed (the
// last one the map hub spawned, waited for when there is none yet) and ends
// at a click on it. Meanwhile the cancel button is switched off; the end
// switches it on again and takes out only an accept entry the step made.
class PointerSetterBuilderVisualEventHandler : public BaseVisualEvent {
 public:
  engine::Camera* mainCam = nullptr;
  PointerSetter pointerSetter;
  float pointterScale = 0.4f;
  engine::Vector3 pointterPositionOffset;
  engine::Vector3 _uiPos;

  void Construct(InVillage::MapInputAction* mapInputAction);
  void OnOnSpawnPrepareVillageBuilding(InVillage::Buildings::VillageBuilding* building);
  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override;

  // The accept trigger's entry the step listens on (found or made), while it runs.
  const engine::ui::EventTrigger::Entry* entry() const { return _entry; }
  bool entryCreated() const { return _entryCreated; }

 protected:
  bool WaitChecker() override;

 private:
  void BuildingForPrepare();
  void PointerUpdater();
  void RemoveButtonClickListener();

  InVillage::MapInputAction* _mapInputAction = nullptr;
  InVillage::Buildings::VillageBuildingMovementController* _villageBuildingMovement = nullptr;
  engine::WeakRef<InVillage::Buildings::VillageBuilding> _building;
  engine::WeakRef<engine::ui::EventTrigger> _acceptTriggerComponent;
  engine::WeakRef<engine::ui::Button> _cancel;
  engine::ui::RectTransform* _acceptTrigger = nullptr;
  engine::ui::EventTrigger::Entry* _entry = nullptr;
  bool _entryCreated = false;
  bool _prepared = false;
  engine::Subscription spawn_;
  engine::Subscription acceptClick_;
};

}  // namespace DynamicVisualEventSystem
