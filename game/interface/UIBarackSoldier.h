// One unit button of the barracks panel: the kind's name, the player's level
// of it, its housing space and its picture, grey until the barracks reaches
// the kind's level. A click asks the training to queue one unit; holding the
// button down asks again every `_pointTime` seconds until the pointer goes
// up or leaves. Its "i" asks for the kind's information panel.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/PointerHandlers.h"
#include "game/common/BarracksSoldier.h"
#include "game/village/hubs/UIBarracksSoldierCreateData.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Material;
class Text;
}  // namespace ui
}  // namespace engine
namespace InVillage {
class UIArmyActionManager;
}

namespace InGameUI {

class UIBarracksPanelManager;

class IUIBarackSoldier {
 public:
  virtual ~IUIBarackSoldier() = default;
  virtual Global::Data::BarracksSoldier BarracksSoldier() const = 0;
  virtual void BarracksSoldier(Global::Data::BarracksSoldier soldier) = 0;
  virtual int BarracksLevelRequired() const = 0;
  virtual void SetBarrackSoldier(Global::Data::BarracksSoldier soldier) = 0;
  virtual void SetCanCreate(int barracksLevel) = 0;
  virtual void OnBarracksUpgradeEnd() = 0;
  virtual void InitializeButton(const InVillage::UIBarracksSoldierCreateData& barracksSoldierCreateData,
                                InVillage::UIArmyActionManager* barracksEventData,
                                UIBarracksPanelManager* panelManager) = 0;
};

class UIBarackSoldier : public engine::MonoBehaviour,
                        public IUIBarackSoldier,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler,
                        public engine::ui::IPointerExitHandler {
 public:
  Global::Data::BarracksSoldier BarracksSoldier() const override { return _barracksSoldier; }
  void BarracksSoldier(Global::Data::BarracksSoldier soldier) override { _barracksSoldier = soldier; }
  int BarracksLevelRequired() const override { return _barracksSoldierCreateData.barackSoldierBarackLevelRequired; }
  void SetBarrackSoldier(Global::Data::BarracksSoldier soldier) override { _barracksSoldier = soldier; }
  void SetCanCreate(int barracksLevel) override;
  void OnBarracksUpgradeEnd() override;
  // Again on every registration: the listeners are replaced, never added, so
  // one press stays one unit. (Not Initialize: the injection takes that name.)
  void InitializeButton(const InVillage::UIBarracksSoldierCreateData& barracksSoldierCreateData,
                        InVillage::UIArmyActionManager* barracksEventData,
                        UIBarracksPanelManager* panelManager) override;

  void SoldierButtonOnClickHandler();
  void InfoButtonOnClickHandler();
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  void OnPointerExit(engine::ui::PointerEventData& eventData) override;
  // A down while a repeat runs replaces it.
  void AutomaticSoldierCreate();
  void CancelCreateSoldier();

  bool CanCreateSoldier() const { return _canCreateSoldier; }
  bool IsRepeating() const { return static_cast<bool>(_automaticSoldierCreateDisposable); }
  const InVillage::UIBarracksSoldierCreateData& Record() const { return _barracksSoldierCreateData; }

  // Authored.
  engine::GameObject* openedObject = nullptr;
  // Shown instead of openedObject while the kind is locked (optional).
  engine::GameObject* lockedObject = nullptr;
  engine::ui::Text* conditionMessage = nullptr;
  engine::ui::Button* soldierButton = nullptr;
  engine::ui::Button* infoButton = nullptr;
  engine::ui::Image* soldierImage = nullptr;
  engine::ui::Text* nameText = nullptr;
  engine::ui::Text* levelText = nullptr;
  engine::ui::Text* capacityText = nullptr;
  const engine::ui::Material* grayMaterial = nullptr;
  const engine::ui::Material* normalMaterial = nullptr;
  std::vector<engine::ui::Image*> images;
  float _pointTime = 0.1f;

 protected:
  void OnDisable() override { CancelCreateSoldier(); }
  void OnDestroy() override;

 private:
  void SetSoldierProperties();
  void SetLook(bool unlocked);

  InVillage::UIBarracksSoldierCreateData _barracksSoldierCreateData;
  InVillage::UIArmyActionManager* _armyActionManager = nullptr;
  UIBarracksPanelManager* _panelManager = nullptr;
  bool _canCreateSoldier = false;
  Global::Data::BarracksSoldier _barracksSoldier = Global::Data::BarracksSoldier::Barbarian;
  engine::rx::Disposable _automaticSoldierCreateDisposable;
  engine::Subscription _soldierClick;
  engine::Subscription _infoClick;
};

}  // namespace InGameUI
