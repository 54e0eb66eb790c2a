// The "GeneralData" text: a JSON array with one record per value in provider
// order, members "ID", "Name", "Value" (the hashed text, null when there is
// none) and "DataType" ("Int32", "Single", "Char", or "Unknown" with a null
// Value), written indented (two spaces, one member per line).
//
// Reading checks the whole text first: text that is not an array of such
// records throws engine::ParseError and changes nothing. Then each record
// finds its value by its ID, else by its Name through the ID lookup, and
// hands it the Value; a record that finds none is logged and skipped, one of
// another DataType logs the mismatch and is skipped.
#pragma once

#include <string>
#include <string_view>

#include "game/online/data/IDataSerializer.h"

namespace DataSystem {

class IDataProvider;

class DataJsonSerializer final : public IDataSerializer {
 public:
  explicit DataJsonSerializer(IDataProvider* dataProvider) : _dataProvider(dataProvider) {}

  std::string Serialize() override;
  void Deserialize(std::string_view json) override;

 private:
  IDataProvider* _dataProvider;
};

}  // namespace DataSystem
