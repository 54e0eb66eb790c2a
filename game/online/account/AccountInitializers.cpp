/*
 * Turns one title data request into one awaited optional text. InitializeAccount goes through
 * RequestTitleData, which installs a completion source and sends the request; a non-empty reply
 * passes OnGetTitleDataSuccess and reaches HandleTitleDataSuccess, the step subclasses replace.
 * Success and failure both end in Complete, which settles the wait. source_, run_ and alive_ tie a
 * reply to the run that asked for it.
 */
#include "game/online/account/AccountInitializers.h"

#include <utility>

#include "engine/backend/LocalBackendClient.h"
#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "game/online/cloud/UpdateUserData.h"

namespace PlayFabSystems::Account {

namespace {

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. For the bytes
// C3 A9 (one accented letter), C3 masks to C0 and counts, A9 masks to 80 and does not, so the
// result is 1.
size_t CodePoints(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

// The call object lives in this frame until its reply.
engine::Task<> RunDetached(std::unique_ptr<Cloud::CloudFunctionBase> call) { co_await call->Run(); }

}  // namespace

AccountInitializerBase::~AccountInitializerBase() { *alive_ = false; }

engine::Task<InitializerText> AccountInitializerBase::InitializeAccount() { return RequestTitleData({DataKey()}); }

engine::Task<InitializerText> AccountInitializerBase::RequestTitleData(std::vector<std::string> keys) {
  if (source_) (void)source_->TrySetCanceled();
  // Installed before the request goes out, so a reply that comes at once has a source to complete.
  // The local copy stays with this run when a later one replaces source_.
  SetSource(engine::TaskCompletionSource<InitializerText>());
  auto source = *source_;
  const uint64_t run = ++run_;
  std::weak_ptr<bool> alive = alive_;
  // If run 1 still waits when a second call raises run_ to 2, its reply compares 1 with 2 and is
  // ignored. The weak pointer is tested first, since run_ must not be read once the object is
  // gone.
  auto current = [this, alive, run] { return alive.lock() && run == run_; };

  engine::backend::GetTitleDataRequest request;
  request.Keys = std::move(keys);
  engine::backend::LocalBackendClient::Current().GetTitleData(
      request,
      [this, current](const engine::backend::GetTitleDataResult& result) {
        if (current()) OnGetTitleDataSuccess(result);
      },
      [this, current](const engine::backend::PlayFabError& error) {
        if (current()) OnGetTitleDataFailure(error);
      });
  co_return co_await source.GetTask();
}

void AccountInitializerBase::Complete(InitializerText text) {
  if (source_) (void)source_->TrySetResult(std::move(text));
}

// An empty reply yields a fixed non-null text and skips the subclass step, so a non-null result
// does not prove that the key was found.
void AccountInitializerBase::OnGetTitleDataSuccess(const engine::backend::GetTitleDataResult& result) {
  if (result.Data.empty()) {
    engine::Debug::Log(kNoTitleDataFound);
    Complete(std::string(kNoTitleDataFound));
    return;
  }
  HandleTitleDataSuccess(result);
}

// An absent key yields null, but a key with an empty value yields the empty text.
void AccountInitializerBase::HandleTitleDataSuccess(const engine::backend::GetTitleDataResult& result) {
  auto it = result.Data.find(DataKey());
  if (it == result.Data.end()) {
    engine::Debug::LogError("The title data has no '" + DataKey() + "'.");
    Complete(std::nullopt);
    return;
  }
  Complete(it->second);
}

void AccountInitializerBase::OnGetTitleDataFailure(const engine::backend::PlayFabError& error) {
  engine::Debug::LogError("Error getting title data: " + error.GenerateErrorReport());
  Complete(std::nullopt);
}

// Unlike the base step, an empty value counts as missing here, so no empty map is uploaded.
void InitFirstLoginDataFromPlayFab::HandleTitleDataSuccess(const engine::backend::GetTitleDataResult& result) {
  auto it = result.Data.find(DataKey());
  if (it == result.Data.end() || it->second.empty()) {
    engine::Debug::LogWarning("We successfully recieved some static data but '" + DataKey() + "' is null.");
    Complete(std::nullopt);
    return;
  }
  const std::string& map = it->second;
  engine::Debug::Log("We successfully recieved '" + DataKey() + "' data with " + std::to_string(CodePoints(map)) +
                     " characters long. ");
  // The upload holds its own copy of the text and runs detached, so the run's result does not tell
  // whether the upload worked.
  RunDetached(std::make_unique<Cloud::UpdateUserData>(
                  std::vector<std::pair<Cloud::UserData, std::string>>{{Cloud::UserData::Building, map}}))
      .Forget();
  Complete(map);
}

void InitVersionsFromPlayFab::HandleTitleDataSuccess(const engine::backend::GetTitleDataResult& result) {
  auto it = result.Data.find(DataKey());
  Complete(it == result.Data.end() ? InitializerText() : InitializerText(it->second));
}

// CanDebug reads value_: "0" makes it false, while a missing key stores null, which differs from
// "0" and gives true.
void InitDebuggerFromPlayFab::HandleTitleDataSuccess(const engine::backend::GetTitleDataResult& result) {
  auto it = result.Data.find(DataKey());
  value_ = it == result.Data.end() ? InitializerText() : InitializerText(it->second);
  Complete(value_);
}

// Sends the whole list, as DataKey() is empty here. The list is copied, so the object can run
// again.
engine::Task<InitializerText> InitMultipleDataFromPlayFab::InitializeAccount() { return RequestTitleData(keys); }

void InitMultipleDataFromPlayFab::HandleTitleDataSuccess(const engine::backend::GetTitleDataResult& result) {
  // Stored before Complete, because a woken caller looks for the values here; the text it receives
  // is just a marker.
  RawDataPair = result.Data;
  Complete(std::string(kMultipleRawData));
}

std::unique_ptr<InitMultipleDataFromPlayFab> AccountInitializerFactory::CreateInitializer(
    const std::vector<std::string>& accountInitializerList) {
  return std::make_unique<InitMultipleDataFromPlayFab>(accountInitializerList);
}

// Later entries are ignored: {StaticDataVersion, Debugger} creates the version initialiser alone.
std::unique_ptr<AccountInitializerBase> AccountInitializerFactory::CreateInitializer(
    const std::vector<InitializerType>& accountInitializer) {
  if (!accountInitializer.empty()) {
    switch (accountInitializer.front()) {
      case InitializerType::FirstLoginData:
        return std::make_unique<InitFirstLoginDataFromPlayFab>();
      case InitializerType::BuildingStaticData:
        return std::make_unique<InitBuildingStaticDataFromPlayFab>();
      case InitializerType::StaticDataVersion:
        return std::make_unique<InitVersionsFromPlayFab>();
      case InitializerType::Debugger:
        return std::make_unique<InitDebuggerFromPlayFab>();
    }
  }
  throw engine::ArgumentError("Invalid initializer type");
}

}  // namespace PlayFabSystems::Account
