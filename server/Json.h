// JSON as the service reads and writes it: object members found by their exact
// name first and then without regard to case, so that a client writing
// "customId" for "CustomId" still gets through.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace server {

using Json = nlohmann::ordered_json;

// The member `name` of `obj`, or null when `obj` is no object or lacks it.
const Json* FindField(const Json& obj, std::string_view name);

}  // namespace server
