// The training queue panel: one row per run of units of one kind (the
// newest first, the one in training last), the time left on the row in
// training, the total time of the queue, and the army size (housed plus
// queued against the camps' capacity). A row's remove button takes that
// row's last unit off; the gem button finishes the whole queue, priced by
// the total time at the click. It mirrors the queue from the army hub and
// never reads the training services.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/container/GameDataContainer.h"
#include "game/village/army/VillageArmyCampProvider.h"
#include "game/village/hubs/UIArmyActionManager.h"
#include "game/village/hubs/UIBarracksSoldierCreateData.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Global::Data {
class GemDataProvider;
}  // namespace Global::Data

namespace InGameUI {

class UIBarackCreatePanelController;

// One row: a kind, its count and, while its unit trains, the time left.
class UIBarackCreateSoldier : public engine::MonoBehaviour {
 public:
  using Record = InVillage::UIBarracksSoldierCreateData;

  void SetBarackSoldierData(const Record& record, UIBarackCreatePanelController* controller);
  void NewSoldierStartCreatedSetData(const Record& record);
  void OnStartTimer();
  void OnUpdateTimer();
  void IncreaseIndex();
  void DecreaseIndex();
  void Reset();
  void SliderActivated(bool activated);
  void RemoveButtonOnHandler();

  // The entry's units in queue order; a remove takes the last.
  const std::vector<Record>& Units() const { return _units; }
  void AddUnit(const Record& record) { _units.push_back(record); }
  // Takes the unit with that id off the entry; false when it holds none.
  bool TakeUnit(int queueId);

  int Index() const { return _index; }
  int SoldierCreateTime() const { return _soldierCreateTime; }
  const Record& UIBarracksCreateSoldierData() const { return _record; }
  bool HasRecord() const { return _hasRecord; }

  // Authored.
  engine::ui::Button* removeButton = nullptr;
  engine::ui::Text* countText = nullptr;
  engine::ui::Text* timerText = nullptr;
  engine::GameObject* sliderParent = nullptr;
  engine::ui::Text* soldierImage = nullptr;  // the kind's name stands for its picture
  engine::ui::Image* soldierTimerSlider = nullptr;

 protected:
  void OnDisable() override { _removeClick = {}; }

 private:
  void WriteCount();
  void WriteTimer();

  Record _record;
  std::vector<Record> _units;
  bool _hasRecord = false;
  UIBarackCreatePanelController* _controller = nullptr;
  int _index = 1;
  int _soldierCreateTime = 0;
  engine::Subscription _removeClick;
};

class UIBarackCreatePanelController : public engine::MonoBehaviour {
 public:
  using Record = InVillage::UIBarracksSoldierCreateData;

  void Construct(InVillage::VillageArmyCampProvider* villageArmyCampProvider,
                 InVillage::UIArmyActionManager* armyActionManager, Global::Data::GameDataContainer* gameDataContainer);

  void OnUpdateCreatePanelBarackSoldierHandler(const Record& record);
  void UpdateCreatePanel(const Record& record);
  void OnStartCreateSoldierProcessHandler(const std::vector<Record>& list);
  void OnStartCreateSoldierHandler(const Record& record);
  void OnInfoPanelUpdateHandler();
  void OnSoldierCreateDoneHandler(const Record& record);
  void OnSoldierCreateDoneWithGemHandler();
  void OnUpdateArmyCampCapacityHandler();
  void SetSoldierCreateTotalTime();
  void SetSoldierCreateTotalTime(int& totalTime);
  void SetCapacity();
  int GetTotalSoldierCapacity() const;
  void OnTrainingEndWithGemButtonClickHandler();
  void OnTrainingEndButtonClickHandler();
  void TrainingEnd();
  void OnSoldierRemoveHandler(const Record& data, int index);
  void ReturnToPool(UIBarackCreateSoldier* item);

  // In creation order: entry 0 trains.
  const std::vector<UIBarackCreateSoldier*>& Entries() const { return _uiSoldierCreateData; }
  const std::vector<Record>& Queue() const { return _soldierCreateData; }
  // The total in seconds, as last written.
  int TotalTime() const { return _totalTime; }

  // Authored.
  engine::GameObject* createSoldierPanelArea = nullptr;
  // Makes an entry under the given parent.
  std::function<UIBarackCreateSoldier*(engine::Transform*)> createSoldierPrefab;
  engine::ui::Text* totalCreateTimeText = nullptr;
  engine::ui::Text* capacityText = nullptr;
  engine::ui::Image* fillImage = nullptr;
  engine::GameObject* totalCreateTimeParent = nullptr;
  engine::ui::Button* trainingEndWithGemButton = nullptr;
  engine::ui::Button* trainingEndButton = nullptr;
  // Shows the gem price on the gem button.
  engine::ui::Text* trainingEndWithGemText = nullptr;

 private:
  UIBarackCreateSoldier* TakeEntry();
  void ShowGemButton(bool shown);

  std::vector<Record> _soldierCreateData;
  std::vector<UIBarackCreateSoldier*> _uiSoldierCreateData;
  std::vector<engine::WeakRef<UIBarackCreateSoldier>> _uiSoldierPool;
  InVillage::VillageArmyCampProvider* _villageArmyCampProvider = nullptr;
  InVillage::UIArmyActionManager* _armyActionManager = nullptr;
  Global::Data::GemDataProvider* _gemDataProvider = nullptr;
  int _totalTime = 0;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InGameUI
