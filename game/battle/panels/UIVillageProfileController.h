// The opponent's profile picture and name in the battle. It keeps a copy of
// the opponent, which the battle scene's generator does not outlive, and
// hears it once, while the scene is made.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/battle/opponent/FakeData.h"

namespace engine {
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace WarZone {

class FakeDataGenerator;

class UIVillageProfileController final : public engine::MonoBehaviour {
 public:
  void Construct(FakeDataGenerator* fakeDataGenerator);
  void OnGeneratedNewFakeData(const FakeData& fakeData);

  // Set on the scene; the player's side is the scene's own.
  engine::ui::Text* userProfileNameText = nullptr;
  engine::ui::Image* userProfileImage = nullptr;
  engine::ui::Text* enemyProfileNameText = nullptr;
  engine::ui::Image* enemyProfileImage = nullptr;

 protected:
  void OnDisable() override;

 private:
  FakeDataGenerator* _fakeDataGenerator = nullptr;
  FakeData _fakeData;
  engine::Subscription _generated;
};

}  // namespace WarZone
