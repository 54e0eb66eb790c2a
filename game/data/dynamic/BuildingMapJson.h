// The village map's body, written and read without a JSON tree: the map is
// the one large save file, and a tree costs most of a millisecond for a
// grown village. The text and the rules are those of
// BuildingMapDynamicData::ToJson / FromJson read through engine::json.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/data/dynamic/BuildingMapDynamicData.h"

namespace Global::Data::BuildingMapJson {

// {"content":[...]}, compact, keys in declaration order; an absent list is
// written empty. Throws engine::ArgumentError for a text that is not UTF-8.
std::string Write(const BuildingContentList* content);
// A new list of new records. Throws engine::ParseError (json::FieldError
// naming the field for a value of the wrong kind).
std::shared_ptr<BuildingContentList> Read(std::string_view text);

}  // namespace Global::Data::BuildingMapJson
