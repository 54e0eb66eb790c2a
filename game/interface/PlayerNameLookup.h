// The display name of another account, as the war history asks for it. The
// backend form reads the account's combined information by its id.
#pragma once

#include <string>

#include "engine/async/Task.h"

namespace InGameUI {

class IPlayerNameLookup {
 public:
  virtual ~IPlayerNameLookup() = default;
  // The empty name when the account has none or the lookup fails.
  virtual engine::Task<std::string> GetDisplayName(std::string accountId) = 0;
};

class BackendPlayerNameLookup final : public IPlayerNameLookup {
 public:
  engine::Task<std::string> GetDisplayName(std::string accountId) override;
};

}  // namespace InGameUI
