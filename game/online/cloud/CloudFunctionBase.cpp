/*
 * Joins the backend's callbacks to an awaitable result. Run renews functionExecuted and waits on
 * it, Succeed completes it with true and Error with false. CallCloudFunction sends the request
 * with the handlers attached.
 */
#include "game/online/cloud/CloudFunctionBase.h"

#include "engine/backend/LocalBackendClient.h"
#include "game/core/logging/LogSystem.h"

namespace PlayFabSystems::Cloud {

CloudFunctionBase::~CloudFunctionBase() { *alive_ = false; }

engine::Task<std::any> CloudFunctionBase::Run() {
  // A completion source takes one result, so each run needs a fresh one.
  functionExecuted = engine::TaskCompletionSource<bool>();
  bool succeeded = co_await functionExecuted.GetTask();
  co_return std::any(succeeded);
}

void CloudFunctionBase::Succeed(const PlayFabResultCommon& result) {
  (void)result;
  (void)functionExecuted.TrySetResult(true);
}

void CloudFunctionBase::LogFailure(const engine::backend::PlayFabError& error) {
  Core::LogSystem::LogError("PlayFab", "Cloud function execution failed. \n " + error.GenerateErrorReport());
}

void CloudFunctionBase::Error(const engine::backend::PlayFabError& error) {
  LogFailure(error);
  (void)functionExecuted.TrySetResult(false);
}

engine::backend::ErrorCallback CloudFunctionBase::ErrorHandler() {
  // The callback can outlive this object. It holds the flag weakly, so once the object and its
  // alive_ are gone, lock() fails and nothing touches this.
  std::weak_ptr<bool> alive = alive_;
  return [this, alive](const engine::backend::PlayFabError& error) {
    if (!alive.lock()) return;
    // Stored before Error completes the task, since the code awaiting Run may resume right there
    // and read lastError().
    lastError_ = error;
    Error(error);
  };
}

void CloudFunctionBase::CallCloudFunction(CloudFunctions function, std::optional<std::string> parameters,
                                          bool generatePlayStreamEvent) {
  engine::backend::ExecuteFunctionRequest request;
  request.FunctionName = engine::EnumName(function);
  request.FunctionParameter = std::move(parameters);
  request.GeneratePlayStreamEvent = generatePlayStreamEvent;
  engine::backend::LocalBackendClient::Current().ExecuteFunction(
      request, SucceedHandler<engine::backend::ExecuteFunctionResult>(), ErrorHandler());
}

}  // namespace PlayFabSystems::Cloud
