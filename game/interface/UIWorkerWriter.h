// The HUD's builder counter: free builders over builder huts as "{free}/{huts}"
// and a bar from 0.35 (every builder busy) to 1 (all free). With no hut it
// reads "0/0" at 0.35. Written when the scene starts and on every change of
// the builders, from its injection until it is disabled.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/village/builders/VillageWorkerSystemManager.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace InGameUI {

class UIWorkerWriter : public engine::MonoBehaviour {
 public:
  static constexpr float kBusyFill = 0.35f;

  void Construct(InVillage::VillageWorkerSystemManager* villageWorkerSystemManager);
  void OnUpdateWorkerAmount();

  // The counter's text and fill for these counts.
  static std::string CounterText(float huts, int working);
  static float CounterFill(float huts, int working);

  // Authored.
  engine::ui::Text* builderText = nullptr;
  engine::ui::Image* builderFillImage = nullptr;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  engine::WeakRef<InVillage::VillageWorkerSystemManager> _villageWorkerSystemManager;
  engine::Subscription _workerAmountChanged;
};

}  // namespace InGameUI
