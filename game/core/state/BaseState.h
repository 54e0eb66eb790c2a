// One state of an enumeration-keyed state machine, as a data asset.
// `currentStateKey` is the value the state stands for; it is authored as the
// enumerator's name or its number.
#pragma once

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Json.h"

namespace Core {

template <engine::ReflectedEnum T>
class BaseState : public engine::ScriptableObject {
 public:
  virtual void EnterState() = 0;
  virtual void ExitState() = 0;

  void Read(const engine::Json& json, engine::AssetReader& reader) override {
    auto it = json.find("currentStateKey");
    if (it == json.end()) return;
    if (it->is_string()) {
      auto parsed = engine::EnumParse<T>(it->template get<std::string>());
      if (!parsed)
        throw engine::ParseError("Asset '" + reader.path() + "': unknown currentStateKey '" +
                                 it->template get<std::string>() + "'");
      currentStateKey = *parsed;
    } else if (it->is_number_integer()) {
      auto value = static_cast<T>(it->template get<int64_t>());
      if (!engine::EnumIsDefined(value))
        throw engine::ParseError("Asset '" + reader.path() + "': currentStateKey out of range");
      currentStateKey = value;
    } else {
      throw engine::ParseError("Asset '" + reader.path() + "': currentStateKey must be a name or a number");
    }
  }

  T currentStateKey{};
};

}  // namespace Core
