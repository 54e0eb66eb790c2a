/*
 * Converts backend requests to JSON and reply data into records. Reading matches keys without
 * regard to case, and a field of the wrong shape raises ParseError, which the readers let through
 * to their caller; only the error record catches it, since it is built while a failure is already
 * being handled. Optional values keep "not given" apart from "empty" in both directions, and in
 * most requests an unset one is written as an explicit null.
 */
#include "engine/backend/BackendTypes.h"

#include "engine/backend/RecordMaps.h"
#include "engine/platform/Json.h"
#include "engine/platform/JsonIgnoreCase.h"

namespace engine::backend {

using detail::ReadMapIgnoreCase;
using json::ReadIgnoreCase;

namespace {

// A missing key and null both leave the target as it was. The record is filled in a temporary, so
// a ParseError halfway leaves the target untouched, and a successful read replaces an earlier
// value rather than merging into it.
template <class T>
void ReadOptionalRecord(const Json& obj, std::string_view key, std::optional<T>& out) {
  const Json* value = json::FindIgnoreCase(obj, key);
  if (!value || value->is_null()) return;
  T record{};
  ReadIgnoreCase(obj, key, record);
  out = std::move(record);
}

// Unlike ReadOptionalRecord, this tells the two cases apart: a missing key keeps the present
// value, while null clears it.
void ReadOptionalText(const Json& obj, std::string_view key, std::optional<std::string>& out) {
  const Json* value = json::FindIgnoreCase(obj, key);
  if (!value) return;
  if (value->is_null()) {
    out.reset();
    return;
  }
  std::string text;
  ReadIgnoreCase(obj, key, text);
  out = std::move(text);
}

// BackendClient's login relies on this null: it fills in its own title id when the request names
// none.
Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// Builds the body that the login requests share; only the name and value of the credential differ.
// The parameter must have TitleId, CreateAccount and InfoRequestParameters members.
template <class Login>
Json LoginJson(const char* credentialName, const std::string& credential, const Login& request) {
  Json j = Json::object();
  j["TitleId"] = TextOrNull(request.TitleId);
  j[credentialName] = credential;
  j["CreateAccount"] = request.CreateAccount;
  j["InfoRequestParameters"] = request.InfoRequestParameters.ToJson();
  return j;
}

}  // namespace

// Gives one line such as "NotLoggedIn (401): Not logged in". A status text, when there is one,
// follows the code inside the parentheses, as in "Name (400 BadRequest): text".
std::string PlayFabError::GenerateErrorReport() const {
  std::string report = Error.empty() ? std::string("UnknownError") : Error;
  report += " (" + std::to_string(HttpCode);
  if (!HttpStatus.empty()) report += " " + HttpStatus;
  report += "): " + ErrorMessage;
  return report;
}

// Reads an error reply without letting a malformed one throw ParseError. The HTTP code passed in
// is the fallback and a "code" in the body overrides it.
PlayFabError PlayFabError::FromJson(const Json& body, int httpCode) {
  PlayFabError error;
  error.HttpCode = httpCode;
  try {
    ReadIgnoreCase(body, "code", error.HttpCode);
    ReadIgnoreCase(body, "status", error.HttpStatus);
    ReadIgnoreCase(body, "error", error.Error);
    ReadIgnoreCase(body, "errorMessage", error.ErrorMessage);
  } catch (const ParseError& e) {
    // Fields read before the failure keep their values; only the message is replaced. With an
    // unreadable "error", for instance, the code and status from the body remain.
    error.ErrorMessage = std::string("Unreadable error reply: ") + e.what();
  }
  if (error.Error.empty()) error.Error = "UnknownError";
  return error;
}

Json GetPlayerCombinedInfoRequestParams::ToJson() const {
  Json j = Json::object();
  // An unset list becomes null, while a list that is set but empty becomes [].
  auto names = [](const std::optional<std::vector<std::string>>& list) { return list ? Json(*list) : Json(nullptr); };
  j["GetPlayerProfile"] = GetPlayerProfile;
  j["GetPlayerStatistics"] = GetPlayerStatistics;
  j["PlayerStatisticNames"] = names(PlayerStatisticNames);
  j["GetUserData"] = GetUserData;
  j["UserDataKeys"] = names(UserDataKeys);
  j["GetUserReadOnlyData"] = GetUserReadOnlyData;
  j["GetUserVirtualCurrency"] = GetUserVirtualCurrency;
  j["GetTitleData"] = GetTitleData;
  j["TitleDataKeys"] = names(TitleDataKeys);
  return j;
}

void PlayerProfileModel::FromJson(const Json& json) {
  ReadIgnoreCase(json, "PlayerId", PlayerId);
  ReadOptionalText(json, "DisplayName", DisplayName);
  ReadIgnoreCase(json, "Created", Created);
}

Json PlayerProfileModel::ToJson() const {
  Json j = Json::object();
  j["PlayerId"] = PlayerId;
  j["DisplayName"] = TextOrNull(DisplayName);
  j["Created"] = Created;
  return j;
}

void StatisticValue::FromJson(const Json& json) {
  ReadIgnoreCase(json, "StatisticName", StatisticName);
  ReadIgnoreCase(json, "Value", Value);
  ReadIgnoreCase(json, "Version", Version);
}

Json StatisticValue::ToJson() const {
  Json j = Json::object();
  j["StatisticName"] = StatisticName;
  j["Value"] = Value;
  j["Version"] = Version;
  return j;
}

void UserDataRecord::FromJson(const Json& json) {
  ReadOptionalText(json, "Value", Value);
  ReadIgnoreCase(json, "LastUpdated", LastUpdated);
  ReadIgnoreCase(json, "Permission", Permission);
}

Json UserDataRecord::ToJson() const {
  Json j = Json::object();
  j["Value"] = TextOrNull(Value);
  j["LastUpdated"] = LastUpdated;
  j["Permission"] = Permission;
  return j;
}

void InfoResultPayload::FromJson(const Json& json) {
  ReadOptionalRecord(json, "PlayerProfile", PlayerProfile);
  // Missing or null leaves the statistics unset, whereas an empty array gives a set, empty list.
  // ToJson keeps the difference by writing null for the first and [] for the second.
  if (const Json* stats = json::FindIgnoreCase(json, "PlayerStatistics"); stats && !stats->is_null()) {
    std::vector<StatisticValue> values;
    ReadIgnoreCase(json, "PlayerStatistics", values);
    PlayerStatistics = std::move(values);
  }
  // These maps are not optional, so a reply without them cannot be told from one with empty maps
  // once it has been read.
  ReadMapIgnoreCase(json, "UserData", UserData);
  ReadMapIgnoreCase(json, "UserReadOnlyData", UserReadOnlyData);
  ReadMapIgnoreCase(json, "TitleData", TitleData);
  ReadMapIgnoreCase(json, "UserVirtualCurrency", UserVirtualCurrency);
}

Json InfoResultPayload::ToJson() const {
  Json j = Json::object();
  j["PlayerProfile"] = PlayerProfile ? PlayerProfile->ToJson() : Json(nullptr);
  if (PlayerStatistics) {
    Json stats = Json::array();
    for (const StatisticValue& s : *PlayerStatistics) stats.push_back(s.ToJson());
    j["PlayerStatistics"] = std::move(stats);
  } else {
    j["PlayerStatistics"] = nullptr;
  }
  auto records = [](const std::map<std::string, UserDataRecord>& map) {
    // Starting from an object makes an empty map come out as {}; a default Json value would be
    // null.
    Json o = Json::object();
    for (const auto& [key, record] : map) o[key] = record.ToJson();
    return o;
  };
  j["UserData"] = records(UserData);
  j["UserReadOnlyData"] = records(UserReadOnlyData);
  Json title = Json::object();
  for (const auto& [key, value] : TitleData) title[key] = value;
  j["TitleData"] = std::move(title);
  Json currency = Json::object();
  for (const auto& [key, value] : UserVirtualCurrency) currency[key] = value;
  j["UserVirtualCurrency"] = std::move(currency);
  return j;
}

// The session ticket is not among the fields read here; BackendClient takes it from the raw data
// itself.
void LoginResult::FromJson(const Json& json) {
  ReadIgnoreCase(json, "PlayFabId", PlayFabId);
  ReadIgnoreCase(json, "NewlyCreated", NewlyCreated);
  ReadOptionalText(json, "LastLoginTime", LastLoginTime);
  ReadOptionalRecord(json, "InfoResultPayload", InfoResultPayload);
}

void GetPlayerCombinedInfoResult::FromJson(const Json& json) {
  ReadIgnoreCase(json, "PlayFabId", PlayFabId);
  ReadOptionalRecord(json, "InfoResultPayload", InfoResultPayload);
}

Json GetPlayerCombinedInfoResult::ToJson() const {
  Json j = Json::object();
  j["PlayFabId"] = PlayFabId;
  j["InfoResultPayload"] = InfoResultPayload ? InfoResultPayload->ToJson() : Json(nullptr);
  return j;
}

// The result ends up as text whichever way it was sent: the string "5" and the number 5 both give
// 5. Missing or null leaves FunctionResult unchanged.
void ExecuteFunctionResult::FromJson(const Json& json) {
  ReadIgnoreCase(json, "FunctionName", FunctionName);
  if (const Json* result = json::FindIgnoreCase(json, "FunctionResult"); result && !result->is_null()) {
    // The server sends JSON text; any other value is kept as its text.
    FunctionResult = result->is_string() ? result->get<std::string>() : json::Dump(*result);
  }
  ReadIgnoreCase(json, "FunctionResultTooLarge", FunctionResultTooLarge);
  ReadIgnoreCase(json, "ExecutionTimeMilliseconds", ExecutionTimeMilliseconds);
}

void GetTitleDataResult::FromJson(const Json& json) { ReadMapIgnoreCase(json, "Data", Data); }

void PlayerLeaderboardEntry::FromJson(const Json& json) {
  ReadIgnoreCase(json, "PlayFabId", PlayFabId);
  ReadIgnoreCase(json, "DisplayName", DisplayName);
  ReadIgnoreCase(json, "StatValue", StatValue);
  ReadIgnoreCase(json, "Position", Position);
}

void GetLeaderboardAroundPlayerResult::FromJson(const Json& json) {
  ReadIgnoreCase(json, "Leaderboard", Leaderboard);
  ReadIgnoreCase(json, "Version", Version);
}

void UpdateUserTitleDisplayNameResult::FromJson(const Json& json) { ReadIgnoreCase(json, "DisplayName", DisplayName); }

Json LoginWithCustomIDRequest::ToJson() const { return LoginJson("CustomId", CustomId, *this); }
Json LoginWithGooglePlayGamesServicesRequest::ToJson() const {
  return LoginJson("ServerAuthCode", ServerAuthCode, *this);
}
Json LoginWithAppleRequest::ToJson() const { return LoginJson("IdentityToken", IdentityToken, *this); }
Json LoginWithGameCenterRequest::ToJson() const { return LoginJson("PlayerId", PlayerId, *this); }

Json GetPlayerCombinedInfoRequest::ToJson() const {
  Json j = Json::object();
  j["PlayFabId"] = TextOrNull(PlayFabId);
  j["InfoRequestParameters"] = InfoRequestParameters.ToJson();
  return j;
}

Json ExecuteFunctionRequest::ToJson() const {
  Json j = Json::object();
  j["FunctionName"] = FunctionName;
  // The parameter travels as a JSON string, not as a nested value: the text {"a":1} is sent quoted
  // and escaped.
  j["FunctionParameter"] = TextOrNull(FunctionParameter);
  j["GeneratePlayStreamEvent"] = GeneratePlayStreamEvent;
  return j;
}

Json GetTitleDataRequest::ToJson() const {
  Json j = Json::object();
  j["Keys"] = Keys;
  return j;
}

Json GetLeaderboardAroundPlayerRequest::ToJson() const {
  Json j = Json::object();
  j["StatisticName"] = StatisticName;
  // Here unset options are left out of the body altogether instead of being sent as null, so a
  // request with neither set carries just the statistic's name.
  if (MaxResultsCount) j["MaxResultsCount"] = *MaxResultsCount;
  if (PlayFabId) j["PlayFabId"] = *PlayFabId;
  return j;
}

Json UpdateUserTitleDisplayNameRequest::ToJson() const {
  Json j = Json::object();
  j["DisplayName"] = DisplayName;
  return j;
}

}  // namespace engine::backend
