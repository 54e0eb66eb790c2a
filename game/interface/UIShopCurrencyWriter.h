// The shop's own currency display: every text that shows gold, elixir or
// gems, and the icons beside them. Each gold or elixir change is animated on
// all the icons and texts of that currency (see CurrencyChangeAnimation); the
// gem icons are not animated. Unlike the HUD it listens again each time it is
// enabled (the Shop panel hides and shows it), writing the amounts anew, so
// it never shows what it missed while hidden.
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

namespace Global::Data {
class GemDataProvider;
}

namespace InGameUI {

class UIShopCurrencyWriter : public engine::MonoBehaviour {
 public:
  using CurrencyType = Global::Data::CurrencyType;

  void Construct(InVillage::VillageCurrencyManager* villageCurrencyManager,
                 Global::Data::GameDataContainer* gameDataContainer);

  void OnUpdateCurrenciesHandler();
  void OnUpdateCurrencyHandler(int newCurrency, int oldCurrency, CurrencyType currencyType);
  void OnUpdateGem();

  bool IsAnimating(CurrencyType currencyType) const;

  // Authored.
  std::vector<engine::ui::Text*> goldTexts;
  std::vector<engine::ui::Text*> elixirTexts;
  std::vector<engine::ui::Text*> gemTexts;
  std::vector<engine::Transform*> goldIcons;
  std::vector<engine::Transform*> elixirIcons;
  std::vector<engine::Transform*> gemIcons;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Listens (once) and writes the amounts as they are.
  void Subscribe();
  void WriteAmount(CurrencyType currencyType, int amount);

  bool _constructed = false;
  InVillage::VillageCurrencyManager* _villageCurrencyManager = nullptr;
  engine::WeakRef<Global::Data::GemDataProvider> _gemDataProvider;
  std::vector<engine::Subscription> _subscriptions;
  CurrencyChangeAnimation _goldSequence;
  CurrencyChangeAnimation _elixirSequence;
};

}  // namespace InGameUI
