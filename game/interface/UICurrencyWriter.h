// The HUD's gold, elixir and gem numbers with the gold and elixir fill bars
// against the storage capacities. The amounts are written at injection and
// then follow the village's currency news: every gold or elixir change is
// animated (the icon pulses, the number and bar count from the old amount to
// the new one); the gem number follows the gem balance. It listens from its
// injection until it is disabled (as every HUD piece, it does not listen
// again until injected again).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/common/CurrencyType.h"
#include "game/interface/UICurrencyAnimation.h"
#include "game/data/container/GameDataContainer.h"
#include "game/village/economy/VillageCurrencyManager.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace Core {
class UIImageFiller;
}

namespace Global::Data {
class GemDataProvider;
}

namespace InGameUI {

class UICurrencyWriter : public engine::MonoBehaviour {
 public:
  using CurrencyType = Global::Data::CurrencyType;

  void Construct(InVillage::VillageCurrencyManager* villageCurrencyManager,
                 Global::Data::GameDataContainer* gameDataContainer);

  // Both amounts and bars as they are now.
  void OnUpdateCurrenciesHandler();
  // Animates a change of gold or elixir; nothing for an unchanged amount.
  void OnUpdateCurrencyHandler(int newCurrency, int oldCurrency, CurrencyType currencyType);
  void OnUpdateGem();

  bool IsAnimating(CurrencyType currencyType) const;

  // Authored.
  engine::ui::Text* goldText = nullptr;
  engine::ui::Text* elixirText = nullptr;
  engine::ui::Text* gemText = nullptr;
  Core::UIImageFiller* goldFillImage = nullptr;
  Core::UIImageFiller* elixirFillImage = nullptr;
  engine::Transform* goldIcon = nullptr;
  engine::Transform* elixirIcon = nullptr;
  // Not animated.
  engine::Transform* gemIcon = nullptr;

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Write(CurrencyType currencyType, int amount, int capacity);

  InVillage::VillageCurrencyManager* _villageCurrencyManager = nullptr;
  engine::WeakRef<Global::Data::GemDataProvider> _gemDataProvider;
  std::vector<engine::Subscription> _subscriptions;
  CurrencyChangeAnimation _goldSequence;
  CurrencyChangeAnimation _elixirSequence;
};

}  // namespace InGameUI
