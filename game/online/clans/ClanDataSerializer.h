// The two forms a clan record is written in: the delimited text the backend
// keeps as the group object (ClanDataSplitSerializer), and indented JSON
// (ClanDataSerializer<T>).
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"
#include "game/online/clans/ClanData.h"

namespace ClanSystem {

template <class T>
class IClanDataSerializer {
 public:
  virtual ~IClanDataSerializer() = default;
  virtual T Deserialize(const std::string& json) const = 0;
  virtual std::string Serialize(const T& data) const = 0;
};

// The delimited text of ClanData::ToDelimitedString. Deserialize throws
// ClanFormatError, "Invalid format, expected 7 components." when the text has
// not seven of them.
class ClanDataSplitSerializer final : public IClanDataSerializer<ClanData> {
 public:
  ClanData Deserialize(const std::string& json) const override;
  std::string Serialize(const ClanData& data) const override;
};

// An argument the operation refuses, with the argument's name.
class ClanArgumentError : public engine::ArgumentError {
 public:
  ClanArgumentError(const std::string& message, std::string paramName)
      : ArgumentError(message), _paramName(std::move(paramName)) {}
  const std::string& ParamName() const { return _paramName; }

 private:
  std::string _paramName;
};

// Indented JSON of any type the JSON library converts. The JSON library's own
// failure is kept as the nested exception (std::rethrow_if_nested) of
// "Serialization failed." (engine::EngineError) or "Deserialization failed."
// (engine::ParseError).
template <class T>
class ClanDataSerializer final : public IClanDataSerializer<T> {
 public:
  T Deserialize(const std::string& json) const override {
    if (json.empty()) throw ClanArgumentError("JSON string cannot be null or empty", "json");
    try {
      return engine::Json::parse(json).template get<T>();
    } catch (const std::exception&) {
      std::throw_with_nested(engine::ParseError("Deserialization failed."));
    }
  }

  std::string Serialize(const T& data) const override {
    try {
      return engine::Json(data).dump(2);
    } catch (const std::exception&) {
      std::throw_with_nested(engine::EngineError("Serialization failed."));
    }
  }
};

}  // namespace ClanSystem
