// The deck item of the local save: the chosen soldier kinds. The deck editor
// changes the shared list in place and then asks for a save.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/Assets.h"
#include "game/common/BarracksSoldier.h"
#include "game/data/save/LocalDataProviderAsset.h"

namespace Global::Data {

using SoldierKindList = std::vector<BarracksSoldier>;

struct SoldierDeckItemContainer {
  std::shared_ptr<SoldierKindList> soldiers = std::make_shared<SoldierKindList>();

  // {"soldiers":[kind numbers]}.
  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);
};

class SoldierDeck final : public GameDataLocalSystem::LocalDataProviderAsset {
 public:
  std::string GetDataJson() const override;
  void LoadDataJson(const std::string& data) override;
  // Empties the same list.
  void CreateCleanData() override;

  // The list itself (shared); replaced by a load.
  const std::shared_ptr<SoldierKindList>& Soldiers() const { return container.soldiers; }
  void OnSoliderDeckUpdated() { onDataUpdated_.Invoke(); }

  // "container" (optional).
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

 private:
  SoldierDeckItemContainer container;
};

}  // namespace Global::Data
