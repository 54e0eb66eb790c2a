/*
 * Reads the device id once at construction and keeps its own copy, so the temporary DeviceIdentity
 * can go; every platform kind gets that same text.
 */
#include "game/online/login/LocalPlatformSignIn.h"

#include "engine/backend/DeviceIdentity.h"

namespace PlayFabSystems::Login {

LocalPlatformSignIn::LocalPlatformSignIn(const std::filesystem::path& dataFolder)
    : deviceId_(engine::backend::DeviceIdentity(dataFolder).id()) {}

const std::string& LocalPlatformSignIn::Credential(PlatformKind kind) const {
  (void)kind;
  return deviceId_;
}

}  // namespace PlayFabSystems::Login
