/*
 * Holds a list of shared soldier records and saves it as one item. Clean data gives each enum kind
 * a record at level 1; lookups and upgrades scan the list for the first record of a kind. An
 * upgrade changes the record in place, so holders of its pointer see it at once, whereas a load
 * builds new records and leaves old pointers on the former ones.
 */
#include "game/data/dynamic/SoldierLevelDynamicData.h"

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "game/data/save/LocalDataJson.h"

namespace Global::Data {

engine::Json SoldierLevelDynamicDataContent::ToJson() const {
  engine::Json list = engine::Json::array();
  // A null entry is written as a default soldier, Barbarian at level 1, so the list keeps its
  // length.
  for (const SoldierPtr& soldier : content) list.push_back(soldier ? soldier->ToJson() : Soldier{}.ToJson());
  engine::Json json = engine::Json::object();
  json["content"] = std::move(list);
  return json;
}

void SoldierLevelDynamicDataContent::FromJson(const engine::Json& json) {
  std::vector<SoldierPtr> list;
  GameDataLocalSystem::LocalDataJson::ReadRecordList(json, "content", [&](const engine::Json& item) {
    auto soldier = std::make_shared<Soldier>();
    soldier->FromJson(item);
    list.push_back(std::move(soldier));
  });
  // Replaced only after the whole list has parsed, so a bad entry leaves the old records.
  content = std::move(list);
}

std::string SoldierLevelDynamicData::GetDataJson() const { return engine::json::Dump(data.ToJson()); }

void SoldierLevelDynamicData::LoadDataJson(const std::string& text) {
  SoldierLevelDynamicDataContent parsed;
  parsed.FromJson(GameDataLocalSystem::LocalDataJson::ParseRecord(text));
  data = std::move(parsed);
}

void SoldierLevelDynamicData::CreateCleanData() {
  data.content.clear();
  for (BarracksSoldier kind : engine::EnumValues<BarracksSoldier>()) {
    auto soldier = std::make_shared<Soldier>();
    soldier->Initialize(1, kind);
    data.content.push_back(std::move(soldier));
  }
}

SoldierPtr SoldierLevelDynamicData::GetSoldier(BarracksSoldier barracksSoldier) const {
  for (const SoldierPtr& soldier : data.content)
    if (soldier && soldier->soldierType == barracksSoldier) return soldier;
  // Throwing instead of returning null lets callers such as GetSoldierLevel use the result
  // unchecked.
  throw engine::LookupError("No soldier level record for " + engine::EnumName(barracksSoldier));
}

void SoldierLevelDynamicData::UpgradeSoldierLevel(BarracksSoldier barracksSoldier) {
  for (const SoldierPtr& soldier : data.content)
    if (soldier && soldier->soldierType == barracksSoldier) {
      soldier->UpgradeSoldier();
      // Stops at the first match, the same record that GetSoldier returns.
      break;
    }
  onDataUpdated_.Invoke();
}

void SoldierLevelDynamicData::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "data", data);
}

}  // namespace Global::Data
