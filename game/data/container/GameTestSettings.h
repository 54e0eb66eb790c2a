// The test switches of a build: the village map-data debugger, the HUD's
// currency-filler button (both authored) and the tutorial switch, which lives
// in memory only and is off whenever the game starts.
#pragma once

#include "engine/platform/Assets.h"

namespace Global::Data {

class GameTestSettings final : public engine::ScriptableObject {
 public:
  bool MapDataDebugger() const { return mapDataDebugger; }
  void SetActiveBuildingDataDebugger(bool value) { mapDataDebugger = value; }
  bool CurrencyFiller() const { return currencyFiller; }
  bool Tutorial() const { return tutorial_; }
  void SetTutorial(bool value) { tutorial_ = value; }

  // "mapDataDebugger", "currencyFiller": booleans, false when absent.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  bool mapDataDebugger = false;
  bool currencyFiller = false;

 private:
  bool tutorial_ = false;
};

}  // namespace Global::Data
