// The HUD's currency popups and its test button. A tap on a gold or elixir
// item opens that currency's popup (production per hour and storage
// capacity), a second tap closes it, and the other item's tap switches; any
// other tap on the interface, on a world object or on the map closes it. The
// popup texts are rewritten when a collector registers and when an upgrade
// ends.
// The test button (shown only when the test settings ask for it) fills both
// storages and adds 5000 gems.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/container/GameDataContainer.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/MapInputAction.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace InGameUI {

class UICurrencyManager : public engine::MonoBehaviour {
 public:
  enum class InfoState { None = 0, Gold = 1, Elixir = 2 };

  static constexpr int kTestGems = 5000;

  void Construct(Global::Data::GameDataContainer* gameDataContainer,
                 InVillage::VillageCurrencyManager* villageCurrencyManager, InVillage::MapInputAction* mapInputAction,
                 InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction);

  // For the gold and elixir items.
  void OpenGoldInfo();
  void OpenElixirInfo();
  void CloseInfo();
  // Rewrites the popups' texts; runs when an upgrade ends and at the end of a
  // frame in which a collector came or changed.
  void UpdateInfo();

  InfoState infoState() const { return _infoState; }

  // Authored.
  engine::ui::Button* fillCurrenciesButton = nullptr;
  // The objects a tap on which belongs to the gold, respectively elixir,
  // item; the buttons among them open its popup.
  std::vector<engine::GameObject*> goldItems;
  std::vector<engine::GameObject*> elixirItems;
  engine::GameObject* goldInfoPanel = nullptr;
  engine::GameObject* elixirInfoPanel = nullptr;
  engine::ui::Text* totalGoldText = nullptr;
  engine::ui::Text* goldProductPerHourText = nullptr;
  engine::ui::Text* totalElixirText = nullptr;
  engine::ui::Text* elixirProductPerHourText = nullptr;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void OnClickUI(int instanceId);
  void OnClickSceneObject(int instanceId);
  void OnBuildingUpgradeEnd();
  bool IsItem(int instanceId) const;
  static void Show(engine::GameObject* panel, bool shown);

  Global::Data::GameDataContainer* _gameDataContainer = nullptr;
  InVillage::VillageCurrencyManager* _villageCurrencyManager = nullptr;
  InVillage::MapInputAction* _mapInputAction = nullptr;
  InVillage::InVillageBuildingsUpgradeAction* _inVillageBuildingsUpgradeAction = nullptr;
  InfoState _infoState = InfoState::None;
  // A collector came or changed this frame.
  bool _infoDue = false;
  std::vector<engine::Subscription> _subscriptions;
  std::vector<engine::Subscription> _fillButtonListeners;
  std::vector<engine::Subscription> _itemButtonListeners;
};

}  // namespace InGameUI
