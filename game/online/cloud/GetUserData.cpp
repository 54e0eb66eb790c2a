/*
 * Asks the backend for a set of player data keys and turns the JSON reply into a map from key to
 * text. The constructor settles the request record, Run sends it and waits on a completion source,
 * and Succeed or Error ends that wait. The flag they set only wakes Run; the answer itself is
 * _result, which Succeed alone assigns here, so after a failed call Run yields _result as it stood
 * before.
 */
#include "game/online/cloud/GetUserData.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "game/core/logging/LogSystem.h"

namespace PlayFabSystems::Cloud {

GetUserData::GetUserData(std::optional<std::string> userDisplayName, std::vector<UserData> keys)
    : dataToRequest(std::move(keys)) {
  FillRequestRecord(std::move(userDisplayName));
}

// An empty list asks for every value of the enumeration. A given list is cut to its distinct keys
// in first-seen order: A, B, A becomes A, B.
void GetUserData::FillRequestRecord(std::optional<std::string> userDisplayName) {
  std::vector<UserData> keys;
  if (dataToRequest.empty()) {
    keys = engine::EnumValues<UserData>();
  } else {
    for (UserData key : dataToRequest)
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  dataToRequest = keys;
  RequestUserDataRecord record;
  for (UserData key : keys) record.DataToRequest.push_back(engine::EnumName(key));
  record.UserDisplayName = std::move(userDisplayName);
  _userDataRequestRecord = std::move(record);
}

engine::Task<std::any> GetUserData::Run() {
  if (!_userDataRequestRecord) FillRequestRecord(std::nullopt);
  // A fresh source for each run, with its task taken before the call goes out: a reply that
  // arrives during the call still completes this task, and an earlier run's completion is not
  // mistaken for the new one.
  _dataReceived = engine::TaskCompletionSource<bool>();
  auto received = _dataReceived.GetTask();
  CallCloudFunction(CloudFunctions::RequestPlayFabData, ToJsonText(*_userDataRequestRecord), true);
  co_await std::move(received);
  co_return std::any(_result);
}

void GetUserData::Succeed(const PlayFabResultCommon& result) {
  const auto* reply = std::any_cast<engine::backend::ExecuteFunctionResult>(&result);
  std::vector<RequestUserDataResultRecord> records;
  std::string problem;
  if (!reply || !reply->FunctionResult) {
    problem = "the reply has no function result";
  } else {
    try {
      records = ParseRequestUserDataResults(*reply->FunctionResult);
    } catch (const engine::ParseError& e) {
      problem = e.what();
    }
  }
  if (!problem.empty()) {
    // A reply that cannot be read is a failure, not an empty success.
    Core::LogSystem::LogError("PlayFab",
                              "Cloud function execution failed. \n The data reply could not be read: " + problem);
    (void)_dataReceived.TrySetResult(false);
    return;
  }
  DataMap map;
  std::string log = "Data recieve process succeed! Result:\n";
  for (RequestUserDataResultRecord& record : records) {
    // A record without data, or with data but no value, is stored as the four-letter text "null",
    // so its key is still present in the map.
    std::string value = record.dataRecord && record.dataRecord->Value ? *record.dataRecord->Value : "null";
    std::optional<UserData> key = engine::EnumParse<UserData>(record.dataKey);
    // Names the enumeration does not know are skipped; one of them does not fail the whole reply.
    if (!key) continue;
    log += record.dataKey + ": " + value + " \n";
    map[*key] = std::move(value);
  }
  // Stored before the wait is completed, because completing it can resume Run, which reads
  // _result.
  _result = std::move(map);
  Core::LogSystem::Log("PlayFab", log);
  (void)_dataReceived.TrySetResult(true);
}

void GetUserData::Error(const engine::backend::PlayFabError& error) {
  LogFailure(error);
  (void)_dataReceived.TrySetResult(false);
}

}  // namespace PlayFabSystems::Cloud
