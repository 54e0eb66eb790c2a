// Large tables are authored over several files: wherever a table's JSON holds
// an object of the single key "include", that object stands for the JSON of
// the file at that resource path (data/<path>.json), itself expanded in turn:
//
//   "resourcesData": [ {"include": "Balance/Buildings/Resources/ElixirStorage"}, ... ]
//
// Paths stay inside the data folder (relative, without "." or ".." segments).
#pragma once

#include <string_view>

#include "engine/platform/JsonFwd.h"

namespace Global::Data {

// `json` with every include replaced. Throws engine::ParseError naming the
// include for a bad path, a missing or unreadable file, invalid JSON, an
// include object with other keys, or includes nested too deep (a cycle).
engine::Json ExpandTableIncludes(const engine::Json& json);

}  // namespace Global::Data
