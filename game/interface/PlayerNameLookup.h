// The display name of another account, as the war history asks for it. The
// backend form reads the account's combined information with its profile.
#pragma once

#include <string>

#include "engine/async/Task.h"

namespace engine::backend {
class IBackendClient;
}

namespace InGameUI {

class IPlayerNameLookup {
 public:
  virtual ~IPlayerNameLookup() = default;
  // The empty name when the account has none or the lookup fails.
  virtual engine::Task<std::string> GetDisplayName(std::string accountId) = 0;
};

class BackendPlayerNameLookup final : public IPlayerNameLookup {
 public:
  // No client: the application's backend client at each lookup.
  explicit BackendPlayerNameLookup(engine::backend::IBackendClient* client = nullptr) : client_(client) {}
  engine::Task<std::string> GetDisplayName(std::string accountId) override;

 private:
  engine::backend::IBackendClient* client_;
};

}  // namespace InGameUI
