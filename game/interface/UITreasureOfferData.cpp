/*
 * Fills the treasure offers from JSON, passing each number's allowed range to the reader, and
 * registers the asset type under its name.
 */
#include "game/interface/UITreasureOfferData.h"

#include "engine/platform/Json.h"

namespace InGameUI {

void UIGemOfferData::FromJson(const engine::Json& json) {
  engine::json::ReadInRange(json, "price", price, 0.0f, 1e6f);
  engine::json::ReadInRange(json, "reward", reward, 0, 1000000);
}

void UIStorageFillOfferData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "currencyType", currencyType);
  // Any other currency throws here, before the share and the price are read.
  if (currencyType != Global::Data::CurrencyType::Gold && currencyType != Global::Data::CurrencyType::Elixir)
    throw engine::json::FieldError("currencyType", "must be 0 (gold) or 1 (elixir)");
  // A fraction, not a percent figure: 0.25 stands for a quarter of the storage.
  engine::json::ReadInRange(json, "rewardPercentage", rewardPercentage, 0.0f, 1.0f);
  engine::json::ReadInRange(json, "price", price, 0, 1000000);
}

void UITreasureOfferData::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "gemOffers", gemOffers);
  engine::json::Read(json, "storageFills", storageFills);
  engine::json::ReadInRange(json, "passLimit", passLimit, 0.0f, 1.0f);
}

void RegisterTreasureOfferDataType() {
  // The check lets several callers register the type without a second registration.
  if (!engine::AssetDatabase::IsTypeRegistered("UITreasureOfferData"))
    engine::AssetDatabase::RegisterType<UITreasureOfferData>("UITreasureOfferData");
}

}  // namespace InGameUI
