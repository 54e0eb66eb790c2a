// The village map's body, written and read without a JSON tree: the map is
// the one large save file, and a tree costs most of a millisecond for a
// grown village. The text and the rules are those of
// BuildingMapDynamicData::ToJson / FromJson read through engine::json.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/data/dynamic/BuildingArmyDynamicData.h"
#include "game/data/dynamic/BuildingLaboratoryDynamicData.h"
#include "game/data/dynamic/BuildingMapDynamicData.h"

namespace Global::Data::BuildingMapJson {

// {"content":[...]}, compact, keys in declaration order; an absent list is
// written empty. Throws engine::ArgumentError for a text that is not UTF-8.
std::string Write(const BuildingContentList* content);
// A new list of new records. Throws engine::ParseError (json::FieldError
// naming the field for a value of the wrong kind).
std::shared_ptr<BuildingContentList> Read(std::string_view text);

// The village file: the map, then the barracks queue and the running
// research, each object with its keys in declaration order (both written
// even when empty). Read(text) above skips the two.
std::string Write(const BuildingContentList* content, const BuildingArmyDynamicData& army,
                  const BuildingLaboratoryDynamicData& laboratory);

// A list of the army record holds at most this many entries.
inline constexpr size_t kMaxArmyEntries = 4096;

struct VillageFile {
  std::shared_ptr<BuildingContentList> content;
  BuildingArmyDynamicData army;
  BuildingLaboratoryDynamicData laboratory;
};
// As Read, plus the two records; a file without them gives them empty. A
// value of the wrong kind or a list past kMaxArmyEntries throws
// json::FieldError naming the field. Kinds are not checked here: the
// training and the laboratory drop what they cannot use.
VillageFile ReadVillage(std::string_view text);

}  // namespace Global::Data::BuildingMapJson
