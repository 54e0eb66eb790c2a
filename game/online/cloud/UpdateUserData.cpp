/*
 * Two update calls, one for text values and one for whole-number statistics, that differ only in
 * value type, record and server-side function. The constructors reduce the pairs to one entry per
 * name and fix the JSON text; Run sends that text and returns the base's bool. Without pairs no
 * record exists, and Run answers with the text kNoDataValuePair without calling the backend.
 */
#include "game/online/cloud/UpdateUserData.h"

#include <algorithm>

#include "game/core/logging/LogSystem.h"
#include "game/online/cloud/UpdatePlayerStatistics.h"

namespace PlayFabSystems::Cloud {

namespace {

// Builds the name map in pair order; a later value of a name replaces the earlier.
template <class Key, class Value>
bool FillPairs(const std::vector<std::pair<Key, Value>>& pairs, KeyValuePairList<Value>& map) {
  if (pairs.empty()) {
    Core::LogSystem::LogError("PlayFab", "Can not construct this class without a data-value.");
    return false;
  }
  for (const auto& [key, value] : pairs) {
    std::string name = engine::EnumName(key);
    // A linear search over a list keeps the order in which names first appeared: (A,1), (B,2),
    // (A,3) becomes A=3, B=2, with A still in front.
    auto it = std::find_if(map.begin(), map.end(), [&](const auto& entry) { return entry.first == name; });
    if (it != map.end()) {
      Core::LogSystem::Log("PlayFab",
                           name + " wanted to be updated more then once. Previous value won't be considered.");
      it->second = value;
    } else {
      map.emplace_back(std::move(name), value);
    }
  }
  return true;
}

}  // namespace

UpdateUserData::UpdateUserData(std::vector<std::pair<UserData, std::string>> pairs) {
  // Leaving here keeps the record unset, which is what Run tests.
  if (!FillPairs(pairs, _dataToUpdateDict)) return;
  // Moved only after FillPairs has read the pairs. This member keeps the full list, repeats
  // included, while the record holds the merged one.
  _variablesToProcess = std::move(pairs);
  _updateUserDataRecord = UpdateUserDataRecord{_dataToUpdateDict};
  jsonRecord = ToJsonText(*_updateUserDataRecord);
}

engine::Task<std::any> UpdateUserData::Run() {
  // The result holds a std::string here and a bool on the other path, so a caller must check the
  // type before casting.
  if (!_updateUserDataRecord) co_return std::any(std::string(kNoDataValuePair));
  CallCloudFunction(CloudFunctions::UpdatePlayFabData, jsonRecord, true);
  std::any done = co_await CloudFunctionBase::Run();
  result_ = std::any_cast<bool>(done);
  co_return done;
}

UpdatePlayerStatistics::UpdatePlayerStatistics(std::vector<std::pair<PlayerStatistics, int32_t>> pairs) {
  if (!FillPairs(pairs, _dataToUpdateDict)) return;
  updateUserStatisticRequestRecord = UpdateUserStatisticRequestRecord{_dataToUpdateDict};
  jsonRecord = ToJsonText(*updateUserStatisticRequestRecord);
}

engine::Task<std::any> UpdatePlayerStatistics::Run() {
  if (!updateUserStatisticRequestRecord) co_return std::any(std::string(kNoDataValuePair));
  CallCloudFunction(CloudFunctions::UpdatePlayerStatistics, jsonRecord, true);
  std::any done = co_await CloudFunctionBase::Run();
  result_ = std::any_cast<bool>(done);
  co_return done;
}

}  // namespace PlayFabSystems::Cloud
