// One soldier kind in the player profile: its picture and level when
// unlocked, the greyed picture and a lock mark when locked.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Global::Data {
class SoldierTypeData;
}

namespace InGameUI {

class SoldierProfileItemController final : public engine::MonoBehaviour {
 public:
  void SetTypeData(const Global::Data::SoldierTypeData& typeData);
  // Unlocks and shows the level.
  void SetSoldierLevelText(int level);
  void SetLocked(bool locked);
  void SoldierDeActive() { SetLocked(true); }
  bool IsLocked() const { return _locked; }

  // Authored.
  engine::ui::Image* soldierImage = nullptr;
  engine::ui::Image* soldierLockedImage = nullptr;
  engine::ui::Text* soldierLevelText = nullptr;
  engine::GameObject* lockedImage = nullptr;

 private:
  bool _locked = true;
};

}  // namespace InGameUI
