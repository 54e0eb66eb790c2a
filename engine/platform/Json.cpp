#include "engine/platform/Json.h"

#include <charconv>
#include <cmath>

namespace engine::json {

Json FloatValue(float f) {
  if (!std::isfinite(f)) throw ArgumentError("JSON cannot hold a non-finite number");
  // nlohmann prints doubles in their own shortest form, so the double must be
  // the one nearest the float's shortest text, not the float widened.
  char text[32];
  auto printed = std::to_chars(text, text + sizeof text, f);
  double value = 0;
  std::from_chars(text, printed.ptr, value);
  return Json(value);
}

std::string Dump(const Json& value) {
  try {
    return value.dump(-1, ' ', false, Json::error_handler_t::strict);
  } catch (const Json::type_error& e) {
    throw ArgumentError(std::string("Cannot write JSON: ") + e.what());
  }
}

}  // namespace engine::json
