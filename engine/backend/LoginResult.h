// What a successful backend login hands the game: the account id the other
// services read.
#pragma once

#include <string>

namespace engine::backend {

struct LoginResult {
  std::string PlayFabId;
};

}  // namespace engine::backend
