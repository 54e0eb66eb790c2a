#include "game/interface/PlayerNameLookup.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/backend/IBackendClient.h"
#include "engine/backend/LocalBackendClient.h"
#include "game/core/logging/LogSystem.h"

namespace InGameUI {

engine::Task<std::string> BackendPlayerNameLookup::GetDisplayName(std::string accountId) {
  engine::backend::IBackendClient& client = client_ ? *client_ : engine::backend::LocalBackendClient::Current();
  engine::backend::GetPlayerCombinedInfoRequest request;
  request.PlayFabId = accountId;
  request.InfoRequestParameters.GetPlayerProfile = true;
  engine::TaskCompletionSource<std::string> name;
  client.GetPlayerCombinedInfo(
      request,
      [name](const engine::backend::GetPlayerCombinedInfoResult& result) mutable {
        std::string found;
        if (result.InfoResultPayload && result.InfoResultPayload->PlayerProfile &&
            result.InfoResultPayload->PlayerProfile->DisplayName)
          found = *result.InfoResultPayload->PlayerProfile->DisplayName;
        (void)name.TrySetResult(std::move(found));
      },
      [name](const engine::backend::PlayFabError& error) mutable {
        Core::LogSystem::LogError("PlayFab", error.GenerateErrorReport());
        (void)name.TrySetResult(std::string());
      });
  co_return co_await name.GetTask();
}

}  // namespace InGameUI
