// The platform sign-ins (Google Play Games, Apple, Game Center) cannot run
// here; this local stand-in gives each of the three kinds the device's own
// stable id as its credential, which the backend takes as the platform id.
// The id is a credential: never logged.
#pragma once

#include <filesystem>
#include <string>

namespace PlayFabSystems::Login {

enum class PlatformKind { GooglePlayGames, Apple, GameCenter };

class LocalPlatformSignIn {
 public:
  // The identity of `dataFolder` (made there on first use).
  explicit LocalPlatformSignIn(const std::filesystem::path& dataFolder);

  // The server auth code, identity token or player id of `kind`.
  const std::string& Credential(PlatformKind kind) const;

 private:
  std::string deviceId_;
};

}  // namespace PlayFabSystems::Login
