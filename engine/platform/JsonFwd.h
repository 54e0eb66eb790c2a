// The JSON type by name only, for headers that declare readers and writers
// (`void FromJson(const engine::Json&)`, `engine::Json ToJson() const`) and
// so need not pull in the whole JSON library; their sources include
// engine/platform/Json.h.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

}  // namespace engine
