/*
 * Each call starts a backend request, waits in CloudFunctionBase::Run and returns what has been
 * stored by then. The two lookups override Succeed to keep the reply in _result before the wait is
 * released; the battle report keeps only the bool that the base yields. The lookup by id receives
 * a typed backend result, while the lookup by name goes through a server-side function and has to
 * parse JSON text into the same type.
 */
#include "game/online/cloud/PlayerLookups.h"

#include <exception>

#include "engine/backend/LocalBackendClient.h"
#include "engine/platform/Json.h"
#include "game/core/logging/LogSystem.h"

namespace PlayFabSystems::Cloud {

engine::Task<std::any> GetUserCombinedInfoFromID::Run() {
  Core::LogSystem::Log("PlayFab", "Awaiting combined info for ID: " + ID + "...");
  engine::backend::GetPlayerCombinedInfoRequest request;
  request.PlayFabId = ID;
  request.InfoRequestParameters.GetPlayerProfile = true;
  request.InfoRequestParameters.GetPlayerStatistics = true;
  request.InfoRequestParameters.GetUserReadOnlyData = true;
  engine::backend::LocalBackendClient::Current().GetPlayerCombinedInfo(
      request, SucceedHandler<engine::backend::GetPlayerCombinedInfoResult>(), ErrorHandler());
  co_await CloudFunctionBase::Run();
  co_return std::any(_result);
}

void GetUserCombinedInfoFromID::Succeed(const PlayFabResultCommon& result) {
  // The pointer form of any_cast gives null for a result of another type, so _result then keeps
  // its previous content instead of an exception leaving the handler.
  if (const auto* reply = std::any_cast<engine::backend::GetPlayerCombinedInfoResult>(&result)) _result = *reply;
  Core::LogSystem::Log("PlayFab",
                       "GetPlayerCombinedInfoResult recieved for: " + (_result ? _result->PlayFabId : std::string()));
  // Called last, since Run reads _result as soon as its wait ends.
  CloudFunctionBase::Succeed(result);
}

engine::Task<std::any> GetUserCombinedInfoFromName::Run() {
  // The function takes a single text, so the name is sent as a quoted JSON string and not inside
  // an object.
  CallCloudFunction(CloudFunctions::RequestUserCombinedInfo, JsonStringText(userName), true);
  co_await CloudFunctionBase::Run();
  co_return std::any(_result);
}

void GetUserCombinedInfoFromName::Succeed(const PlayFabResultCommon& result) {
  const auto* reply = std::any_cast<engine::backend::ExecuteFunctionResult>(&result);
  // Stands for the case in which the block below is skipped; a parse failure replaces it with its
  // own message.
  std::string problem = "the reply has no function result";
  if (reply && reply->FunctionResult) {
    try {
      engine::Json json = engine::Json::parse(*reply->FunctionResult);
      // Valid JSON is not enough: a reply of null parses without error, but is turned into a
      // failure here.
      if (!json.is_object()) throw std::runtime_error("the function result is not a JSON object");
      // Filled in a local first, so a throw from FromJson leaves the last good _result untouched.
      engine::backend::GetPlayerCombinedInfoResult info;
      info.FromJson(json);
      _result = std::move(info);
      CloudFunctionBase::Succeed(result);
      return;
    } catch (const std::exception& e) {
      problem = e.what();
    }
  }
  // A reply that cannot be read is a failure, not an empty success.
  Core::LogSystem::LogError("PlayFab",
                            "Cloud function execution failed. \n The combined info could not be read: " + problem);
  (void)functionExecuted.TrySetResult(false);
}

HandleEndGame::HandleEndGame(const EndMatchRecord& endMatchRecord) {
  if (endMatchRecord.opponentID.empty()) {
    Core::LogSystem::Log("PlayFab", "Please provide a decent EndMatchRecord");
    return;
  }
  endMatchDataJSON = ToJsonText(endMatchRecord);
}

engine::Task<std::any> HandleEndGame::Run() {
  CallCloudFunction(CloudFunctions::HandleEndGame, endMatchDataJSON, true);
  std::any done = co_await CloudFunctionBase::Run();
  // The value form of any_cast throws if the base yields anything but a bool. The copy in result_
  // lets Result() repeat the outcome after the run.
  result_ = std::any_cast<bool>(done);
  co_return done;
}

}  // namespace PlayFabSystems::Cloud
