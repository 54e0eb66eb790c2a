// Turns every scalar value of a provider into one text and applies such a
// text back to the values.
#pragma once

#include <string>
#include <string_view>

namespace DataSystem {

class IDataSerializer {
 public:
  virtual ~IDataSerializer() = default;
  virtual std::string Serialize() = 0;
  virtual void Deserialize(std::string_view json) = 0;
};

}  // namespace DataSystem
