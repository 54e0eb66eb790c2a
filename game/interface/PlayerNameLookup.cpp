/*
 * Fetches an account's combined information from the backend and digs the display name out of it,
 * answering with an empty string wherever a link of that chain is absent.
 */
#include "game/interface/PlayerNameLookup.h"

#include <any>
#include <optional>

#include "engine/backend/BackendTypes.h"
#include "game/online/cloud/PlayerLookups.h"

namespace InGameUI {

engine::Task<std::string> BackendPlayerNameLookup::GetDisplayName(std::string accountId) {
  // The lookup logs its own failures and yields no result on one.
  PlayFabSystems::Cloud::GetUserCombinedInfoFromID lookup(std::move(accountId));
  const std::any result = co_await lookup.Run();
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an
  // unexpected or empty result ends as the empty name too.
  const auto* info = std::any_cast<std::optional<engine::backend::GetPlayerCombinedInfoResult>>(&result);
  if (!info || !*info) co_return std::string();
  const auto& payload = (*info)->InfoResultPayload;
  if (payload && payload->PlayerProfile && payload->PlayerProfile->DisplayName)
    co_return *payload->PlayerProfile->DisplayName;
  co_return std::string();
}

}  // namespace InGameUI
