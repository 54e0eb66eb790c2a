/*
 * Queues player-data writes by key and sends them in batches, one at a time. UpdateCloudUserData
 * fills pendingUpdates_; the throttle, a login, a focus change, a due retry or quitting leads to
 * SendBatchedUpdates, which moves the queue into inFlight_. SendBatch awaits the reply and then
 * settles the batch, or puts it back with a retry time. Quitting writes the queue and the batch in
 * flight to a file that the next run loads. GetCloudUserData and UpdateCloudUserDataAsync go to
 * the backend without the queue.
 */
#include "game/online/cloud/CloudFunctionManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/backend/LocalBackendClient.h"
#include "engine/core/Time.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "game/core/logging/LogSystem.h"
#include "game/data/container/GameDataContainer.h"

namespace PlayFabSystems::Cloud {

namespace {

// Seven values of at most 256 KiB each, with room for escapes.
constexpr uint64_t kMaxPendingFileBytes = 8ull * 1024 * 1024;

std::filesystem::path PendingFilePath() {
  return engine::Paths::persistentDataPath() / CloudFunctionManager::kPendingFileName;
}

// A refusal that sending again cannot change (a forbidden key, a value too
// large); an unreachable server, an expired login, a throttle or a server
// fault may pass later.
bool IsPermanentRefusal(const std::optional<engine::backend::PlayFabError>& error) {
  // With no error to judge by, the failure counts as temporary and the batch is kept.
  if (!error) return false;
  int code = error->HttpCode;
  // So 400 or 413 drops the batch, while 401, 408, 429, 503 or a code of 0 leaves it to be sent
  // again.
  return code >= 400 && code < 500 && code != 401 && code != 408 && code != 429;
}

}  // namespace

CloudFunctionManager::CloudFunctionManager() = default;

CloudFunctionManager::~CloudFunctionManager() { *alive_ = false; }

void CloudFunctionManager::Construct(Global::Data::GameDataContainer* container) {
  _buildingDynamicDataProvider = container->userBuildingDynamicDataProvider;
  _soldierDynamicDataProvider = container->soldierDynamicDataProvider;
}

void CloudFunctionManager::Start() {
  throttle_ = updateSubject.Throttle(throttleTime).Subscribe([this](const engine::rx::Unit&) { SendBatchedUpdates(); });
  // Loaded before the login is looked at, so values kept from the last run are already queued when
  // OnLoggedIn sends.
  if (!pendingFileLoaded_) LoadPendingFile();
  auto& client = engine::backend::LocalBackendClient::Current();
  loginHandler_ = client.OnLoginSucceed().Add([this](const engine::backend::LoginResult&) { OnLoggedIn(); });
  // The login may have finished before the subscription above, so the present state is checked
  // too.
  if (client.IsLoggedIn()) OnLoggedIn();
}

void CloudFunctionManager::Update() {
  if (retryAt_ && engine::Time::unscaledTimeAsDouble() >= *retryAt_) {
    // SendBatchedUpdates can return early without clearing the retry time, for instance while
    // logged out. Clearing it here keeps Update from calling it again every frame.
    retryAt_.reset();
    SendBatchedUpdates();
  }
}

void CloudFunctionManager::OnApplicationFocus(bool hasFocus) {
  (void)hasFocus;
  // Sends on gaining and on losing focus alike, without waiting for the throttle.
  SendBatchedUpdates();
}

void CloudFunctionManager::UpdateCloudUserData(const std::vector<std::pair<UserData, std::string>>& pairs) {
  // Assignment replaces a queued value: two writes of Building before a send leave one entry,
  // holding the second value.
  for (const auto& [key, value] : pairs) pendingUpdates_[key] = value;
  for (const auto& [key, value] : pairs)
    Core::LogSystem::Log("PlayFab", "Queued Cloud Data Update: " + engine::EnumName(key) + " = " + value);
  updateSubject.OnNext();
}

void CloudFunctionManager::SendBatchedUpdates() {
  if (pendingUpdates_.empty()) {
    Core::LogSystem::Log("No updates to send.");
    return;
  }
  auto& client = engine::backend::LocalBackendClient::Current();
  if (!client.IsLoggedIn()) {
    // Nothing goes out before a login; the login sends the queue.
    Core::LogSystem::Log("PlayFab",
                         "Batched updates wait for the login: " + std::to_string(pendingUpdates_.size()) + " items.");
    return;
  }
  if (inFlight_) {
    // One batch at a time, so an older one can never land after a newer one.
    sendAgain_ = true;
    return;
  }
  retryAt_.reset();
  sendAgain_ = false;
  Batch batch = std::move(pendingUpdates_);
  // The standard leaves a moved-from map in an unspecified state; clear() makes it surely empty
  // for the next updates.
  pendingUpdates_.clear();
  Core::LogSystem::Log("PlayFab", "Sending batched updates: " + std::to_string(batch.size()) + " items.");
  std::vector<std::pair<UserData, std::string>> pairs(batch.begin(), batch.end());
  auto call = std::make_shared<UpdateUserData>(std::move(pairs));
  UserDataUpdateController = call;
  // Set before SendBatch starts, because a reply that comes at once resets inFlight_. Setting it
  // afterwards would leave it filled and block later sends.
  inFlight_ = batch;
  SendBatch(std::move(call), std::move(batch)).Forget();
}

engine::Task<> CloudFunctionManager::SendBatch(std::shared_ptr<UpdateUserData> call, Batch batch) {
  // The coroutine keeps its own share of the flag, as the manager may be destroyed during the
  // await. The test after the await has to come before any member is used.
  std::shared_ptr<bool> alive = alive_;
  std::any result = co_await call->Run();
  if (!*alive) co_return;
  // Cleared before the outcome is handled, since OnQueueConfirmed may start another send, and
  // SendBatchedUpdates starts none while a batch is in flight.
  inFlight_.reset();
  // The pointer form of any_cast gives null for another type, so an unexpected result counts as a
  // failure instead of throwing.
  const bool* confirmed = std::any_cast<bool>(&result);
  if (confirmed && *confirmed) {
    failures_ = 0;
    OnQueueConfirmed();
  } else {
    OnBatchFailed(batch, call->lastError());
  }
}

void CloudFunctionManager::OnBatchFailed(const Batch& batch,
                                         const std::optional<engine::backend::PlayFabError>& error) {
  if (IsPermanentRefusal(error)) {
    Core::LogSystem::LogError(
        "PlayFab", "The backend refused the batched updates, so they are dropped: " + error->GenerateErrorReport());
    // Dropping the batch settles it, so updates queued behind it go on as they would after a
    // success.
    OnQueueConfirmed();
    return;
  }
  // Back beneath what was queued since: a newer value of a key wins.
  for (const auto& [key, value] : batch) pendingUpdates_.try_emplace(key, value);
  ++failures_;
  // The wait doubles with each failure in a row: 2 s, 4 s, 8 s, up to 64 s from the sixth on, or
  // kMaxRetrySeconds where that is less.
  const double delay = std::min(kMaxRetrySeconds, std::pow(2.0, std::min(failures_, 6)));
  retryAt_ = engine::Time::unscaledTimeAsDouble() + delay;
  // The retry time now covers the whole queue, including what asked for another send.
  sendAgain_ = false;
  Core::LogSystem::LogWarning("PlayFab", "Sending batched updates failed; " + std::to_string(pendingUpdates_.size()) +
                                             " items are kept and sent again in " +
                                             std::to_string(static_cast<int>(delay)) + " s.");
}

void CloudFunctionManager::OnQueueConfirmed() {
  if (sendAgain_) {
    sendAgain_ = false;
    SendBatchedUpdates();
    return;
  }
  // The file is removed only when nothing waits and its content has been loaded; before that it
  // may hold values not yet queued.
  if (pendingUpdates_.empty() && pendingFileLoaded_) {
    std::error_code ec;
    std::filesystem::remove(PendingFilePath(), ec);
  }
}

void CloudFunctionManager::OnLoggedIn() {
  if (!pendingUpdates_.empty()) SendBatchedUpdates();
}

void CloudFunctionManager::LoadPendingFile() {
  // Set before reading, so a missing or unreadable file also counts as loaded and quitting does
  // not try it again.
  pendingFileLoaded_ = true;
  const std::filesystem::path path = PendingFilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  UpdateUserDataRecord record;
  try {
    engine::Json json = engine::Json::parse(engine::FileSystem::ReadAllText(path, kMaxPendingFileBytes));
    if (!json.is_object()) throw engine::ParseError("it is no JSON object");
    record.FromJson(json);
  } catch (const std::exception& e) {
    std::filesystem::path aside = path;
    aside += ".unreadable";
    // Renaming keeps the content and frees the name for the next WritePendingFile.
    std::filesystem::rename(path, aside, ec);
    Core::LogSystem::LogError("PlayFab", std::string("The updates kept from the last run could not be read and were "
                                                     "set aside: ") +
                                             e.what());
    return;
  }
  size_t queued = 0;
  for (const auto& [name, value] : record.KeyValuePairs) {
    std::optional<UserData> key = engine::EnumParse<UserData>(name);
    // A name that is no member of UserData is skipped, and the other entries still load.
    if (!key) continue;
    // A key already queued in this run keeps its newer value and is left out of the count.
    queued += pendingUpdates_.try_emplace(*key, value).second ? 1 : 0;
  }
  if (queued > 0)
    Core::LogSystem::Log("PlayFab", "Queued " + std::to_string(queued) + " updates kept from the last run.");
}

void CloudFunctionManager::WritePendingFile(const Batch& queue) {
  UpdateUserDataRecord record;
  for (const auto& [key, value] : queue) record.KeyValuePairs.emplace_back(engine::EnumName(key), value);
  try {
    engine::FileSystem::WriteAllTextAtomically(PendingFilePath(), ToJsonText(record), /*ownerOnly=*/true);
  } catch (const engine::FileError& e) {
    Core::LogSystem::LogError("PlayFab",
                              std::string("The queued updates could not be kept for the next run: ") + e.what());
  }
}

void CloudFunctionManager::OnApplicationQuit() {
  // If Start has not run, the file still holds unread values, which the write below would replace.
  if (!pendingFileLoaded_) LoadPendingFile();
  Batch all = pendingUpdates_;
  // For a key in both, the queued value is the newer one, so the batch in flight only fills the
  // gaps.
  if (inFlight_)
    for (const auto& [key, value] : *inFlight_) all.try_emplace(key, value);
  // Written before the last sends, so the updates are on disk even if time runs out. A confirmed
  // send that leaves the queue empty removes the file again.
  if (!all.empty()) WritePendingFile(all);

  using Steady = std::chrono::steady_clock;
  const auto deadline = Steady::now() + std::chrono::duration<double>(kQuitSendSeconds);
  // Both flushes share one deadline: if the first uses three quarters of the time, the second gets
  // the last quarter, and the result is at least 0.
  auto left = [&] { return std::max(0.0, std::chrono::duration<double>(deadline - Steady::now()).count()); };
  auto& client = engine::backend::LocalBackendClient::Current();
  // A batch on its way is confirmed, or back in the queue, before the last send.
  if (inFlight_) client.Flush(left());
  SendBatchedUpdates();
  if (inFlight_) client.Flush(left());
}

engine::Task<std::optional<GetUserData::DataMap>> CloudFunctionManager::GetCloudUserData(
    std::optional<std::string> name, std::vector<UserData> keys) {
  // The coroutine's own reference keeps this call alive during the await, even when a second
  // request replaces UserDataRequestController.
  auto call = std::make_shared<GetUserData>(std::move(name), std::move(keys));
  UserDataRequestController = call;
  std::any result = co_await call->Run();
  // A result of another type, such as the bool from the base class's Run, becomes an empty answer
  // instead of a bad_any_cast.
  if (auto* map = std::any_cast<std::optional<GetUserData::DataMap>>(&result)) co_return *map;
  co_return std::nullopt;
}

// Nothing sent here enters pendingUpdates_, so it is neither retried nor kept in the file; false
// is the caller's only sign of failure.
engine::Task<bool> CloudFunctionManager::UpdateCloudUserDataAsync(std::vector<std::pair<UserData, std::string>> pairs) {
  auto call = std::make_shared<UpdateUserData>(std::move(pairs));
  UserDataUpdateController = call;
  std::any result = co_await call->Run();
  const bool* confirmed = std::any_cast<bool>(&result);
  co_return confirmed&&* confirmed;
}

}  // namespace PlayFabSystems::Cloud
