// A named scalar player value, authored as a data asset (one per value). So
// far only its names and hashed text are kept: Get gives the type's default
// and Set and Increase change nothing, so nothing reads a stale number before
// the values are saved with the player's data.
#pragma once

#include <string>
#include <utility>

#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"

namespace DataSystem {

namespace detail {
// Reads the names every value asset has (out of line: no JSON in this header).
void ReadDataNames(const engine::Json& json, std::string& id, std::string& dataName, std::string& hashedValue);
}  // namespace detail

template <class T>
class BaseDataScriptable : public engine::ScriptableObject {
 public:
  virtual void Set(T value) { (void)value; }
  virtual void Increase(T value) { (void)value; }
  T Get() const { return T{}; }

  const std::string& GetName() const { return DataName; }
  const std::string& GetHashedValue() const { return HashedValue; }
  void SetHashedValue(std::string value) { HashedValue = std::move(value); }

  // "ID", "DataName" and "HashedValue"; an empty name takes the ID.
  void Read(const engine::Json& json, engine::AssetReader& reader) override {
    (void)reader;
    detail::ReadDataNames(json, ID, DataName, HashedValue);
  }

  std::string ID;
  std::string DataName;
  std::string HashedValue;
};

}  // namespace DataSystem
