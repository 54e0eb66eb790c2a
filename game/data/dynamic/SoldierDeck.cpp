/*
 * Saves and restores the chosen soldier kinds, written as numbers. The list sits behind a shared
 * pointer: a load puts a new list in its place, while a clean start empties the existing one, so a
 * holder of the pointer must fetch it again after a load.
 */
#include "game/data/dynamic/SoldierDeck.h"

#include "game/data/save/LocalDataJson.h"

namespace Global::Data {

engine::Json SoldierDeckItemContainer::ToJson() const {
  engine::Json list = engine::Json::array();
  // A null list is written as an empty array.
  if (soldiers)
    for (BarracksSoldier kind : *soldiers) list.push_back(static_cast<int32_t>(kind));
  engine::Json json = engine::Json::object();
  json["soldiers"] = std::move(list);
  return json;
}

void SoldierDeckItemContainer::FromJson(const engine::Json& json) {
  auto list = std::make_shared<SoldierKindList>();
  engine::json::Read(json, "soldiers", *list);
  // Checked one by one so that the error names the place, such as soldiers[2] for the third kind.
  for (size_t i = 0; i < list->size(); ++i)
    if (!engine::EnumIsDefined((*list)[i]))
      throw engine::json::FieldError("soldiers[" + std::to_string(i) + "]", "is not a known soldier kind");
  soldiers = std::move(list);
}

std::string SoldierDeck::GetDataJson() const { return engine::json::Dump(container.ToJson()); }

void SoldierDeck::LoadDataJson(const std::string& data) {
  SoldierDeckItemContainer parsed;
  parsed.FromJson(GameDataLocalSystem::LocalDataJson::ParseRecord(data));
  container = std::move(parsed);
}

void SoldierDeck::CreateCleanData() {
  if (container.soldiers)
    container.soldiers->clear();
  else
    container.soldiers = std::make_shared<SoldierKindList>();
}

void SoldierDeck::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "container", container);
}

}  // namespace Global::Data
