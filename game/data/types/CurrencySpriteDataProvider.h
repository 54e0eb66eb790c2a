// The currency icons, by currency.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"
#include "game/common/CurrencyType.h"

namespace Global::Data {

struct CurrencySpriteData {
  CurrencyType currencyType = CurrencyType::Gold;
  std::string sprite;

  // The entry's sprite in `currencySprite`; whether `type` is its currency.
  bool GetSprite(CurrencyType type, std::string& currencySprite) const;
  void FromJson(const engine::Json& json);
};

class CurrencySpriteDataProvider final : public engine::ScriptableObject {
 public:
  // The first entry's sprite for the currency; a console error and no sprite
  // (empty) when there is none.
  std::string GetSprite(CurrencyType currencyType) const;

  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<CurrencySpriteData> data;
};

}  // namespace Global::Data
