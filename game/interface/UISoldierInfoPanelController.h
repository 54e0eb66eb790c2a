// The soldier information panel: one kind's balance figures at the player's
// level, plain (the information form) or with the next level's gain (the
// upgrade form, from the laboratory), with the next research's price and
// time. It opens on the army hub's information request, shows and hides its
// own root, and hides when any research starts. Each kind's rows come from
// one of eight setters; BarbarianKing has none and shows the common parts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/common/BarracksSoldier.h"
#include "game/data/static/SoldierStaticData.h"
#include "game/village/hubs/UILaboratorySoldierCreateData.h"
#include "game/village/hubs/UISoldierInfoPanelType.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Global::Data {
class GameDataContainer;
}
namespace InVillage {
class UIArmyActionManager;
}

namespace InGameUI {

// The rows a setter may fill.
enum class UISoldierInfoRow {
  Health,
  DamagePerSecond,
  AttackType,
  MovementSpeed,
  ProductionTime,
  FavoriteTarget,
  DamageType,
  Capacity,
  GolemitesSpawnedUponDeath,
  MovementSpeedDecrease,
  AttackSpeedDecrease,
  HealAmount,
  HealType,
  SpawnUnit,
};

// The row's label on the panel ("Health", "Damage per second", ...).
std::string UISoldierInfoRowLabel(UISoldierInfoRow row);

// One setter kind: its rows in order, which of them show a gain in the
// upgrade form, the row objects it shows and one text per row.
class UISoldierInfoSetter {
 public:
  struct RowKind {
    UISoldierInfoRow row;
    bool gain;
  };

  virtual ~UISoldierInfoSetter() = default;
  virtual const std::vector<RowKind>& Rows() const = 0;
  // The row objects this setter shows.
  virtual std::vector<engine::GameObject*>& Objects() = 0;

  void SetProperties(const Global::Data::SoldierData& data, int level, InVillage::UISoldierInfoPanelType type);
  void InfoPanelSetProperties(const Global::Data::SoldierData& data, int level);
  void UpgradePanelSetProperties(const Global::Data::SoldierData& data, int level);
  void OpenStandardObjects();

  // One per row, in the order of Rows().
  std::vector<engine::ui::Text*> texts;

 private:
  void Fill(const Global::Data::SoldierData& data, int level, bool upgrade);
};

class UIStandardSoldierInfo final : public UISoldierInfoSetter {
 public:
  const std::vector<RowKind>& Rows() const override;
  std::vector<engine::GameObject*>& Objects() override { return standardInfoObjects; }
  std::vector<engine::GameObject*> standardInfoObjects;
};
class UIFavoriteSoldierInfo final : public UISoldierInfoSetter {
 public:
  const std::vector<RowKind>& Rows() const override;
  std::vector<engine::GameObject*>& Objects() override { return favoriteSoldierObjects; }
  std::vector<engine::GameObject*> favoriteSoldierObjects;
};
class UIGoblinSoldierInfo final : public UISoldierInfoSetter {
 public:
  const std::vector<RowKind>& Rows() const override;
  std::vector<engine::GameObject*>& Objects() override { return goblinInfoObjects; }
  std::vector<engine::GameObject*> goblinInfoObjects;
};
class UIWallBreakerSoldierInfo final : public UISoldierInfoSetter {
 public:
  const std::vector<RowKind>& Rows() const override;
  std::vector<engine::GameObject*>& Objects() override { return wallBreakerInfoObjects; }
  std::vector<engine::GameObject*> wallBreakerInfoObjects;
};
class UIGolemSoldierInfo final : public UISoldierInfoSetter {
 public:
  const std::vector<RowKind>& Rows() const override;
  std::vector<engine::GameObject*>& Objects() override { return golemInfoObjects; }
  std::vector<engine::GameObject*> golemInfoObjects;
};
class UIHeadHunterSoldierInfo final : public UISoldierInfoSetter {
 public:
  const std::vector<RowKind>& Rows() const override;
  std::vector<engine::GameObject*>& Objects() override { return headHunterSoldierObjects; }
  std::vector<engine::GameObject*> headHunterSoldierObjects;
};
class UIHealerSoldierInfo final : public UISoldierInfoSetter {
 public:
  const std::vector<RowKind>& Rows() const override;
  std::vector<engine::GameObject*>& Objects() override { return healerInfoObjects; }
  std::vector<engine::GameObject*> healerInfoObjects;
};
class UIWitchSoldierInfo final : public UISoldierInfoSetter {
 public:
  const std::vector<RowKind>& Rows() const override;
  std::vector<engine::GameObject*>& Objects() override { return witchInfoObjects; }
  std::vector<engine::GameObject*> witchInfoObjects;
};

class UISoldierInfoPanelController final : public engine::MonoBehaviour {
 public:
  UISoldierInfoPanelController();
  ~UISoldierInfoPanelController() override;

  void Construct(Global::Data::GameDataContainer* gameDataContainer, InVillage::UIArmyActionManager* armyActionManager);

  void SoldierInfoPanelClicked(Global::Data::BarracksSoldier soldier, InVillage::UISoldierInfoPanelType type);
  void SoldierLaboratoryUpgradeButtonHandler();
  void InfoSoldierUpgradeButtonHandler() {}
  void CloseAllObjects();
  void ClosePanel();

  // The setter of a kind; none for BarbarianKing.
  UISoldierInfoSetter* SetterFor(Global::Data::BarracksSoldier soldier) const;
  Global::Data::BarracksSoldier Shown() const { return _barracksSoldier; }
  // The form the last opening showed (None for a kind without a setter).
  bool ShowsUpgradeForm() const { return _upgradeForm; }

  // Builds the hidden panel with every setter's rows under the canvas.
  static UISoldierInfoPanelController* CreateOn(engine::GameObject* canvas);

  // Authored.
  engine::GameObject* panel = nullptr;
  engine::ui::Text* soldierLaboratoryUpgradeButtonPriceText = nullptr;
  engine::ui::Text* upgradeTime = nullptr;
  std::vector<engine::GameObject*> soldierInfoObjects;
  engine::ui::Image* soldierImage = nullptr;
  engine::ui::Text* soldierName = nullptr;
  engine::ui::Button* upgradeButton = nullptr;
  engine::ui::Button* closeButton = nullptr;
  // Panels the information panel stands over: hidden while it is shown (they
  // would show through it), shown again when it closes.
  std::vector<engine::GameObject*> coveredPanels;
  std::unique_ptr<UIStandardSoldierInfo> standardSoldierInfo;
  std::unique_ptr<UIFavoriteSoldierInfo> favoriteTargetSoldierInfo;
  std::unique_ptr<UIHealerSoldierInfo> healerSoldierInfo;
  std::unique_ptr<UIGoblinSoldierInfo> goblinSoldierInfo;
  std::unique_ptr<UIWallBreakerSoldierInfo> wallBreakerSoldierInfo;
  std::unique_ptr<UIHeadHunterSoldierInfo> headHunterSoldierInfo;
  std::unique_ptr<UIWitchSoldierInfo> witchSoldierInfo;
  std::unique_ptr<UIGolemSoldierInfo> golemSoldierInfo;

 protected:
  void Awake() override;

 private:
  void Listen();

  Global::Data::GameDataContainer* _gameDataContainer = nullptr;
  InVillage::UIArmyActionManager* _armyActionManager = nullptr;
  Global::Data::BarracksSoldier _barracksSoldier = Global::Data::BarracksSoldier::Barbarian;
  bool _upgradeForm = false;
  std::vector<engine::GameObject*> _covered;
  std::vector<engine::Subscription> _subscriptions;
  engine::Subscription _upgradeClick;
  engine::Subscription _closeClick;
};

}  // namespace InGameUI
