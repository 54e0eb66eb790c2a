// The backend's requests and results, by the field names they travel under.
// Requests are written in field order; results are read whatever the case
// of their property names, and what they lack keeps its default.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"

namespace engine::backend {

// A failed request: the HTTP status (0 when the server was not reached), the
// error's name and its text.
struct PlayFabError {
  int HttpCode = 0;
  std::string HttpStatus;
  std::string Error;
  std::string ErrorMessage;

  // One line with everything known about the failure.
  std::string GenerateErrorReport() const;
  static PlayFabError FromJson(const Json& body, int httpCode);
};

// What parts of an account's combined information a request asks for.
struct GetPlayerCombinedInfoRequestParams {
  bool GetPlayerProfile = false;
  bool GetPlayerStatistics = false;
  std::optional<std::vector<std::string>> PlayerStatisticNames;
  bool GetUserData = false;
  std::optional<std::vector<std::string>> UserDataKeys;
  bool GetUserReadOnlyData = false;
  bool GetUserVirtualCurrency = false;
  bool GetTitleData = false;
  std::optional<std::vector<std::string>> TitleDataKeys;

  Json ToJson() const;
};

struct PlayerProfileModel {
  std::string PlayerId;
  std::optional<std::string> DisplayName;
  std::string Created;

  void FromJson(const Json& json);
  Json ToJson() const;
};

struct StatisticValue {
  std::string StatisticName;
  int Value = 0;
  int Version = 0;

  void FromJson(const Json& json);
  Json ToJson() const;
};

// One player-data entry; a stored null stays null.
struct UserDataRecord {
  std::optional<std::string> Value;
  std::string LastUpdated;
  std::string Permission;

  void FromJson(const Json& json);
  Json ToJson() const;
};

struct InfoResultPayload {
  std::optional<PlayerProfileModel> PlayerProfile;
  // Null when not asked for or not given; empty when the account has none.
  std::optional<std::vector<StatisticValue>> PlayerStatistics;
  std::map<std::string, UserDataRecord> UserData;
  std::map<std::string, UserDataRecord> UserReadOnlyData;
  std::map<std::string, std::string> TitleData;
  std::map<std::string, int> UserVirtualCurrency;

  void FromJson(const Json& json);
  Json ToJson() const;
};

// A successful login. The session ticket stays inside the client.
struct LoginResult {
  std::string PlayFabId;
  bool NewlyCreated = false;
  std::optional<std::string> LastLoginTime;
  std::optional<engine::backend::InfoResultPayload> InfoResultPayload;

  void FromJson(const Json& json);
};

struct GetPlayerCombinedInfoResult {
  std::string PlayFabId;
  std::optional<engine::backend::InfoResultPayload> InfoResultPayload;

  void FromJson(const Json& json);
  Json ToJson() const;
};

struct ExecuteFunctionResult {
  std::string FunctionName;
  // As sent by the server: the function's result is a JSON string holding
  // JSON text; null when the function gave none.
  std::optional<std::string> FunctionResult;
  bool FunctionResultTooLarge = false;
  int ExecutionTimeMilliseconds = 0;

  void FromJson(const Json& json);
};

struct GetTitleDataResult {
  std::map<std::string, std::string> Data;

  void FromJson(const Json& json);
};

struct PlayerLeaderboardEntry {
  std::string PlayFabId;
  std::string DisplayName;
  int StatValue = 0;
  int Position = 0;

  void FromJson(const Json& json);
};

struct GetLeaderboardAroundPlayerResult {
  std::vector<PlayerLeaderboardEntry> Leaderboard;
  int Version = 0;

  void FromJson(const Json& json);
};

struct UpdateUserTitleDisplayNameResult {
  std::string DisplayName;

  void FromJson(const Json& json);
};

// ---- requests ----

struct LoginWithCustomIDRequest {
  std::string CustomId;
  bool CreateAccount = false;
  // Unset: the client's configured title id.
  std::optional<std::string> TitleId;
  GetPlayerCombinedInfoRequestParams InfoRequestParameters;

  Json ToJson() const;
};

struct LoginWithGooglePlayGamesServicesRequest {
  std::string ServerAuthCode;
  bool CreateAccount = false;
  std::optional<std::string> TitleId;
  GetPlayerCombinedInfoRequestParams InfoRequestParameters;

  Json ToJson() const;
};

struct LoginWithAppleRequest {
  std::string IdentityToken;
  bool CreateAccount = false;
  std::optional<std::string> TitleId;
  GetPlayerCombinedInfoRequestParams InfoRequestParameters;

  Json ToJson() const;
};

struct LoginWithGameCenterRequest {
  std::string PlayerId;
  bool CreateAccount = false;
  std::optional<std::string> TitleId;
  GetPlayerCombinedInfoRequestParams InfoRequestParameters;

  Json ToJson() const;
};

struct GetPlayerCombinedInfoRequest {
  // Unset: the logged-in player.
  std::optional<std::string> PlayFabId;
  GetPlayerCombinedInfoRequestParams InfoRequestParameters;

  Json ToJson() const;
};

struct ExecuteFunctionRequest {
  std::string FunctionName;
  // The parameter as JSON text; it travels as one JSON string.
  std::optional<std::string> FunctionParameter;
  bool GeneratePlayStreamEvent = false;

  Json ToJson() const;
};

struct GetTitleDataRequest {
  std::vector<std::string> Keys;

  Json ToJson() const;
};

struct GetLeaderboardAroundPlayerRequest {
  std::string StatisticName;
  std::optional<int> MaxResultsCount;
  // Unset: around the logged-in player.
  std::optional<std::string> PlayFabId;

  Json ToJson() const;
};

struct UpdateUserTitleDisplayNameRequest {
  std::string DisplayName;

  Json ToJson() const;
};

}  // namespace engine::backend
