// A player's combined account information as the backend returns it; the
// game reads only the account id so far.
#pragma once

#include <string>

namespace engine::backend {

struct GetPlayerCombinedInfoResult {
  std::string PlayFabId;
};

}  // namespace engine::backend
