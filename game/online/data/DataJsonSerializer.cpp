/*
 * Writes the provider's values as a JSON array of flat records and reads such an array back into
 * them. Each record carries the hashed text, never the plain number or character; reading hands
 * that text to SetHashedValue, which does the decrypting. The type names written on one side
 * select the value type on the other, so both lists must agree. Reading first checks the whole
 * text and only then changes values.
 */
#include "game/online/data/DataJsonSerializer.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/platform/Json.h"
#include "game/online/data/IDataProvider.h"

namespace DataSystem {

namespace {

// The short name of the value's type argument; empty for another kind.
const char* DataTypeOf(IData<>* data) {
  // These names are compared as text in Deserialize; a new value type needs an entry in both
  // places.
  if (dynamic_cast<IData<int32_t>*>(data)) return "Int32";
  if (dynamic_cast<IData<float>*>(data)) return "Single";
  if (dynamic_cast<IData<char16_t>*>(data)) return "Char";
  return nullptr;
}

// Appends `text` as a JSON string. Names and Base64 texts need no escape:
// they are copied as they are; anything else goes through the library.
void AppendString(std::string& out, const std::string& text) {
  // Nothing is appended until the scan ends, so switching to the library halfway leaves no partial
  // output. Bytes from 0x80 up take that route too, where dump throws on invalid UTF-8.
  for (unsigned char ch : text) {
    if (ch < 0x20 || ch == '"' || ch == '\\' || ch >= 0x80) {
      out += engine::Json(text).dump();
      return;
    }
  }
  out += '"';
  out += text;
  out += '"';
}

// One parsed entry, held until the whole array has been checked. An unset value stands for JSON
// null.
struct Record {
  std::string dataType;
  std::string id;
  std::string name;
  std::optional<std::string> value;
};

// Reads a required text property: null counts as empty, while an absent property or another type
// throws. The index serves only the error message.
std::string Text(const engine::Json& record, const char* key, size_t index) {
  auto it = record.find(key);
  if (it == record.end())
    throw engine::ParseError("GeneralData record " + std::to_string(index) + " has no \"" + key + "\"");
  if (it->is_null()) return std::string();
  if (!it->is_string())
    throw engine::ParseError("GeneralData record " + std::to_string(index) + ": \"" + key + "\" must be text");
  return it->get<std::string>();
}

// Looks the value up by ID and falls back to the name when no value of type T has that ID. A
// record that matches neither is passed over silently. A null value arrives as empty text, which
// for the scalar assets clears the hashed text and leaves the plain value as it is.
template <class T>
void Apply(IDataProvider& provider, const Record& record) {
  IData<T>* data = provider.TryGetData<T>(record.id);
  if (!data) data = provider.GetData<T>(record.name);
  if (data) data->SetHashedValue(record.value.value_or(std::string()));
}

}  // namespace

std::string DataJsonSerializer::Serialize() {
  // Written by hand: the records are flat and this runs on every value change.
  const std::vector<IData<>*> all = _dataProvider ? _dataProvider->GetAllDatas() : std::vector<IData<>*>();
  std::string out = "[";
  // Only an estimate to save reallocations; longer records still fit, as the string grows.
  out.reserve(all.size() * 192);
  for (size_t i = 0; i < all.size(); ++i) {
    IData<>* data = all[i];
    const char* dataType = DataTypeOf(data);
    // The comma goes in front of each record but the first, so none trails the last one.
    out += i == 0 ? "\n  {\n    \"ID\": " : ",\n  {\n    \"ID\": ";
    AppendString(out, data->GetID());
    out += ",\n    \"Name\": ";
    AppendString(out, data->GetName());
    out += ",\n    \"Value\": ";
    // A value of an unlisted type is still written, but with a null value and the type "Unknown".
    auto* encrypted = dataType ? dynamic_cast<IEncryptedData*>(data) : nullptr;
    const std::string hashed = encrypted ? encrypted->GetHashedValue() : std::string();
    // An empty hashed text, as before the first login, becomes null and not "", and is read back
    // as an unset value.
    if (hashed.empty()) {
      out += "null";
    } else {
      AppendString(out, hashed);
    }
    out += ",\n    \"DataType\": ";
    AppendString(out, dataType ? dataType : "Unknown");
    out += "\n  }";
  }
  // An empty list gives "[]" on one line.
  out += all.empty() ? "]" : "\n]";
  return out;
}

void DataJsonSerializer::Deserialize(std::string_view json) {
  engine::Json parsed;
  try {
    parsed = engine::Json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    throw engine::ParseError(std::string("GeneralData is not JSON: ") + e.what());
  }
  if (!parsed.is_array()) throw engine::ParseError("GeneralData must be a JSON array");
  // Collected first and applied in a second loop: if the third of five records is malformed, the
  // exception leaves the first two values unchanged as well.
  std::vector<Record> records;
  records.reserve(parsed.size());
  for (size_t i = 0; i < parsed.size(); ++i) {
    const engine::Json& item = parsed[i];
    if (!item.is_object()) throw engine::ParseError("GeneralData record " + std::to_string(i) + " must be an object");
    Record record;
    record.dataType = Text(item, "DataType", i);
    record.name = Text(item, "Name", i);
    record.id = Text(item, "ID", i);
    // Null is accepted as a value, but the property itself must be there.
    auto found = item.find("Value");
    if (found == item.end()) throw engine::ParseError("GeneralData record " + std::to_string(i) + " has no \"Value\"");
    const engine::Json& value = *found;
    if (!value.is_null() && !value.is_string())
      throw engine::ParseError("GeneralData record " + std::to_string(i) + ": \"Value\" must be text or null");
    if (value.is_string()) record.value = value.get<std::string>();
    records.push_back(std::move(record));
  }
  // Tested after the checks, so malformed text throws even without a provider.
  if (!_dataProvider) return;
  for (const Record& record : records) {
    if (record.dataType == "Int32") {
      Apply<int32_t>(*_dataProvider, record);
    } else if (record.dataType == "Single") {
      Apply<float>(*_dataProvider, record);
    } else if (record.dataType == "Char") {
      Apply<char16_t>(*_dataProvider, record);
    } else {
      // Records written as "Unknown" end up here; they are logged and the loop goes on with the
      // next one.
      engine::Debug::LogError("Data does not match: dataType: " + record.dataType + " id: " + record.id +
                              " name: " + record.name + " value: " + record.value.value_or("null"));
    }
  }
}

}  // namespace DataSystem
