/*
 * Saves and restores the scalar values as one JSON object keyed by value ID. The operations walk
 * the lists through ForEachValue, so with null lists no value is touched, yet loading and clean
 * creation still mark the data as present. Initialize turns stored changes into the update event
 * until RemoveListeners. The two flags tell DataProvider when to stop waiting and whether to read
 * the backend.
 */
#include "game/online/data/ScalarLocalDataProvider.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <functional>
#include <optional>
#include <type_traits>

#include "engine/platform/Json.h"
#include "game/data/save/LocalDataJson.h"
#include "game/online/data/DataProviderLists.h"

namespace DataSystem {

namespace {

// The callable must accept all three value types, hence the generic lambdas below; empty slots are
// skipped.
template <class F>
void ForEachValue(DataProviderLists* lists, F&& f) {
  if (!lists) return;
  for (auto* value : lists->integerDataList)
    if (value) f(*value);
  for (auto* value : lists->floatDataList)
    if (value) f(*value);
  for (auto* value : lists->charDataList)
    if (value) f(*value);
}

template <class T>
engine::Json ToJson(T value) {
  if constexpr (std::is_same_v<T, char16_t>) {
    // Written as a number, not as text: 'A' becomes 65.
    return static_cast<uint16_t>(value);
  } else {
    return value;
  }
}

// The member's value, or nullopt when absent or null; throws FieldError for
// a number of the wrong kind or out of range.
template <class T>
std::optional<T> Parse(const engine::Json& record, const std::string& key) {
  auto it = record.find(key);
  if (it == record.end() || it->is_null()) return std::nullopt;
  if constexpr (std::is_same_v<T, float>) {
    if (!it->is_number()) throw engine::json::FieldError(key, "must be a number");
    // Checked as a double before narrowing: 1e39 is finite here but beyond float's range of about
    // 3.4e38.
    const double number = it->get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
      throw engine::json::FieldError(key, "is out of range");
    return static_cast<float>(number);
  } else {
    using Limits = std::conditional_t<std::is_same_v<T, char16_t>, uint16_t, T>;
    if (!it->is_number_integer()) throw engine::json::FieldError(key, "must be an integer");
    // Large unsigned numbers are compared unsigned, since read as int64_t they could turn negative
    // and pass. For a character, 70000 fails against 65535 and -1 fails against 0.
    const bool fits = it->is_number_unsigned()
                          ? it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<Limits>::max())
                          : it->get<int64_t>() >= std::numeric_limits<Limits>::min() &&
                                it->get<int64_t>() <= std::numeric_limits<Limits>::max();
    if (!fits) throw engine::json::FieldError(key, "is out of range");
    return static_cast<T>(it->get<int64_t>());
  }
}

}  // namespace

std::string ScalarLocalDataProvider::GetDataJson() const {
  engine::Json json = engine::Json::object();
  ForEachValue(lists, [&](auto& value) { json[value.GetID()] = ToJson(value.Get()); });
  return engine::json::Dump(json);
}

void ScalarLocalDataProvider::Initialize() {
  // Dropping the old subscriptions first keeps a second call from raising the event twice per
  // change.
  _stored.clear();
  ForEachValue(lists,
               [&](auto& value) { _stored.push_back(value.ValueStored().Add([this] { onDataUpdated_.Invoke(); })); });
}

void ScalarLocalDataProvider::LoadDataJson(const std::string& data) {
  const engine::Json record = Global::GameDataLocalSystem::LocalDataJson::ParseRecord(data);
  // Every member is checked before any value changes.
  std::vector<std::function<void()>> restores;
  ForEachValue(lists, [&](auto& value) {
    using T = std::remove_cvref_t<decltype(value.Get())>;
    // A value missing from the record falls back to its type's default, so a file written before
    // the value existed still loads.
    const T parsed = Parse<T>(record, value.GetID()).value_or(T{});
    restores.push_back([&value, parsed] { value.Restore(parsed); });
  });
  // Reached only when every member parsed; a throw above leaves the values and both flags as they
  // were.
  for (auto& restore : restores) restore();
  _hasData = true;
  _createdClean = false;
}

void ScalarLocalDataProvider::CreateCleanData() {
  ForEachValue(lists, [](auto& value) { value.Restore({}); });
  _hasData = true;
  _createdClean = true;
}

void ScalarLocalDataProvider::RemoveListeners() { _stored.clear(); }

void ScalarLocalDataProvider::Read(const engine::Json& json, engine::AssetReader& reader) {
  if (auto it = json.find("lists"); it != json.end()) lists = reader.Ref<DataProviderLists>(*it);
}

}  // namespace DataSystem
