/*
 * Loads currency and sprite pairs and finds a currency's sprite by scanning them in order, so an
 * earlier entry hides a later duplicate. A missing currency is logged and does not throw.
 */
#include "game/data/types/CurrencySpriteDataProvider.h"

#include "engine/core/Console.h"
#include "engine/platform/Json.h"

namespace Global::Data {

bool CurrencySpriteData::GetSprite(CurrencyType type, std::string& currencySprite) const {
  // Written even when the currency differs, so callers must test the result before using the
  // sprite.
  currencySprite = sprite;
  return type == currencyType;
}

void CurrencySpriteData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "currencyType", currencyType);
  engine::json::Read(json, "sprite", sprite);
}

std::string CurrencySpriteDataProvider::GetSprite(CurrencyType currencyType) const {
  for (const CurrencySpriteData& entry : data)
    if (entry.currencyType == currencyType) return entry.sprite;
  engine::Debug::LogError("Could not find sprite for currency type " + engine::EnumName(currencyType), this);
  return {};
}

void CurrencySpriteDataProvider::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "data", data);
}

}  // namespace Global::Data
