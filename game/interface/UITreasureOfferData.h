// The treasure page's authored offers: the gem offers (a shown price and the
// gems they give), the storage fills (a share of one currency's storage for
// gems) and `passLimit`, the scrollbar value from which the fills count as
// shown. The page lays the gem offers out first and the fills after them, so
// `passLimit` is where the fills begin on the scrollbar.
#pragma once

#include <vector>

#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"
#include "game/common/CurrencyType.h"

namespace InGameUI {

struct UIGemOfferData {
  float price = 0;
  int reward = 0;
  void FromJson(const engine::Json& json);
};

struct UIStorageFillOfferData {
  Global::Data::CurrencyType currencyType = Global::Data::CurrencyType::Gold;
  float rewardPercentage = 0;
  int price = 0;
  void FromJson(const engine::Json& json);
};

class UITreasureOfferData final : public engine::ScriptableObject {
 public:
  std::vector<UIGemOfferData> gemOffers;
  std::vector<UIStorageFillOfferData> storageFills;
  float passLimit = 0.75f;

  void Read(const engine::Json& json, engine::AssetReader& reader) override;
};

// Registers the asset type; safe to call more than once.
void RegisterTreasureOfferDataType();

namespace UITreasureOfferPaths {
inline constexpr const char* TreasureOffersPath = "Store/TreasureOffers";
}

}  // namespace InGameUI
