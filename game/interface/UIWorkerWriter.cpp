/*
 * Turns a worker manager's two counts into a label and a bar. Construct must come first, since it
 * stores the manager and subscribes; Start then writes the initial state, and later change events
 * run the same OnUpdateWorkerAmount.
 */
#include "game/interface/UIWorkerWriter.h"

#include <cstdio>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/village/builders/VillageWorkerSystemManager.h"

namespace InGameUI {

namespace {
// Whole counts without decimals, others as short as they read exactly.
std::string Number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}
}  // namespace

std::string UIWorkerWriter::CounterText(float huts, int working) {
  // Guards the hutless case, which CounterFill also checks before it divides by the hut count.
  if (huts <= 0) return "0/0";
  return Number(huts - static_cast<float>(working)) + "/" + Number(huts);
}

float UIWorkerWriter::CounterFill(float huts, int working) {
  // No hut: the bar of a village whose builders are all busy.
  if (huts <= 0) return kBusyFill;
  // Five huts with two working give 0.35 + 0.65 * 3 / 5 = 0.74, beside the text "3/5".
  const float fill = kBusyFill + (1 - kBusyFill) * (huts - static_cast<float>(working)) / huts;
  // More workers than huts can push the result below zero: one hut with three working gives -0.95,
  // drawn as 0.
  return fill < 0 ? 0 : (fill > 1 ? 1 : fill);
}

void UIWorkerWriter::Construct(InVillage::VillageWorkerSystemManager* villageWorkerSystemManager) {
  _villageWorkerSystemManager = villageWorkerSystemManager;
  _workerAmountChanged = villageWorkerSystemManager
                             ? villageWorkerSystemManager->OnChangeWorkerAmount.Add([this] { OnUpdateWorkerAmount(); })
                             : engine::Subscription{};
}

void UIWorkerWriter::Start() { OnUpdateWorkerAmount(); }

void UIWorkerWriter::OnDisable() { _workerAmountChanged.Reset(); }

void UIWorkerWriter::OnUpdateWorkerAmount() {
  InVillage::VillageWorkerSystemManager* workers = _villageWorkerSystemManager.get();
  // With the manager gone, the widgets keep their last values.
  if (!workers) return;
  const float huts = workers->HutAmount();
  const int working = workers->WorkingWorkerAmount();
  if (builderText) builderText->text = CounterText(huts, working);
  if (builderFillImage) builderFillImage->setFillAmount(CounterFill(huts, working));
}

}  // namespace InGameUI
