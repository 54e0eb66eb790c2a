/*
 * Turns one sign-in identifier into the matching backend login request. Each service puts the
 * identifier in the field its request type reads, chooses the parts of player information to
 * return with the login, and moves both callbacks into the current client's call. Nothing is kept
 * between calls, so a service object can be used again for another login.
 */
#include "game/online/login/PlayFabLoginServices.h"

#include "engine/backend/LocalBackendClient.h"

namespace PlayFabSystems::Login {

namespace {

using engine::backend::GetPlayerCombinedInfoRequestParams;

// The parts a login brings back in its payload. FindOpponent takes the player's own display name
// from the profile in the stored login result, so without GetPlayerProfile it may have no name by
// which to leave the player out of the candidates.
GetPlayerCombinedInfoRequestParams FiveParts() {
  GetPlayerCombinedInfoRequestParams params;
  params.GetTitleData = true;
  params.GetPlayerProfile = true;
  params.GetPlayerStatistics = true;
  params.GetUserReadOnlyData = true;
  params.GetUserVirtualCurrency = true;
  return params;
}

// The title id is read from the local client's Instance(), while the requests themselves are sent
// through Current().
std::string ConfiguredTitleId() { return engine::backend::LocalBackendClient::Instance().titleId(); }

}  // namespace

void PlayFabAuthCodeLoginService::LoginToPlayFab(
    const std::string& identifier, engine::backend::ResultCallback<engine::backend::LoginResult> onSuccess,
    engine::backend::ErrorCallback onError) {
  engine::backend::LoginWithGooglePlayGamesServicesRequest request;
  request.ServerAuthCode = identifier;
  request.CreateAccount = true;
  request.TitleId = ConfiguredTitleId();
  request.InfoRequestParameters = FiveParts();
  engine::backend::LocalBackendClient::Current().LoginWithGooglePlayGamesServices(request, std::move(onSuccess),
                                                                                  std::move(onError));
}

void PlayFabDeviceIDLoginService::LoginToPlayFab(
    const std::string& identifier, engine::backend::ResultCallback<engine::backend::LoginResult> onSuccess,
    engine::backend::ErrorCallback onError) {
  engine::backend::LoginWithCustomIDRequest request;
  request.CustomId = identifier;
  request.CreateAccount = true;
  request.InfoRequestParameters = FiveParts();
  engine::backend::LocalBackendClient::Current().LoginWithCustomID(request, std::move(onSuccess), std::move(onError));
}

void PlayFabGameCenterLoginService::LoginToPlayFab(
    const std::string& identifier, engine::backend::ResultCallback<engine::backend::LoginResult> onSuccess,
    engine::backend::ErrorCallback onError) {
  engine::backend::LoginWithGameCenterRequest request;
  request.PlayerId = identifier;
  request.CreateAccount = true;
  request.TitleId = ConfiguredTitleId();
  request.InfoRequestParameters = FiveParts();
  engine::backend::LocalBackendClient::Current().LoginWithGameCenter(request, std::move(onSuccess), std::move(onError));
}

void PlayFabIdentityTokenLoginService::LoginToPlayFab(
    const std::string& identifier, engine::backend::ResultCallback<engine::backend::LoginResult> onSuccess,
    engine::backend::ErrorCallback onError) {
  engine::backend::LoginWithAppleRequest request;
  request.IdentityToken = identifier;
  request.CreateAccount = true;
  request.TitleId = ConfiguredTitleId();
  // Set part by part instead of through FiveParts, so a change made there does not reach this
  // login and has to be repeated here if it should apply.
  GetPlayerCombinedInfoRequestParams params;
  params.GetUserReadOnlyData = true;
  params.GetTitleData = true;
  params.GetPlayerProfile = true;
  params.GetPlayerStatistics = true;
  request.InfoRequestParameters = params;
  engine::backend::LocalBackendClient::Current().LoginWithApple(request, std::move(onSuccess), std::move(onError));
}

}  // namespace PlayFabSystems::Login
