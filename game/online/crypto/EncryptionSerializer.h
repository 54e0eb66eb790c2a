// Values to JSON text and back, for the encryption service. Any type that the
// JSON library converts (numbers, texts, lists, records with to_json and
// from_json) can be written and read.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"

namespace EncryptionSystem {

class IEncrytionSerializer {
 public:
  virtual ~IEncrytionSerializer() = default;

  template <class T>
  std::string Serialize(const T& obj) const {
    return Write(engine::Json(obj));
  }

  // Throws engine::ParseError when the text is not JSON or not a T.
  template <class T>
  T Deserialize(std::string_view data) const {
    const engine::Json json = Read(data);
    try {
      return json.template get<T>();
    } catch (const nlohmann::json::exception& e) {
      throw engine::ParseError(std::string("The JSON text does not hold the value asked for: ") + e.what());
    }
  }

 protected:
  virtual std::string Write(const engine::Json& value) const = 0;
  virtual engine::Json Read(std::string_view data) const = 0;
};

// Indented JSON, one member per line and two spaces per level.
class EncryptionSerializer final : public IEncrytionSerializer {
 protected:
  // Throws engine::ArgumentError for a text that is not valid UTF-8.
  std::string Write(const engine::Json& value) const override;
  // Throws engine::ParseError for a text that is not JSON.
  engine::Json Read(std::string_view data) const override;
};

}  // namespace EncryptionSystem
