// One row of a spent-soldier summary: the kind's picture and "x" + count.
// The war history of the village interface shows its rows with it too.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Global::Data {
class SoldierTypeData;
}

namespace WarZone {

class UISoldierSpentAreaController final : public engine::MonoBehaviour {
 public:
  // The kind's active picture (none without type data), the count, and the
  // row shown.
  void InitSpentArea(int spentNum, const Global::Data::SoldierTypeData* typeData);
  // Shows the row with "x" and the count (3 shows as x3).
  void SpentTextUpdate(int spentNum);
  void SetSoldierImage(engine::Sprite* sprite);

  // Set on the template.
  engine::GameObject* soldierArea = nullptr;
  engine::ui::Image* soldierImage = nullptr;
  engine::ui::Text* spentText = nullptr;
};

}  // namespace WarZone
