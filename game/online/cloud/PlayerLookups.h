// Call objects about other players and finished battles: another player's
// combined information by account id or by display name, and the report of a
// finished battle.
#pragma once

#include <any>
#include <optional>
#include <string>

#include "engine/backend/GetPlayerCombinedInfoResult.h"
#include "game/online/cloud/CloudFunctionBase.h"
#include "game/online/cloud/CloudRecords.h"

namespace PlayFabSystems::Cloud {

// Asks for the profile, the statistics and the read-only player data only.
// Run yields std::optional<GetPlayerCombinedInfoResult>: the last successful
// reply, null until one came.
class GetUserCombinedInfoFromID : public CloudFunctionBase {
 public:
  explicit GetUserCombinedInfoFromID(std::string id) : ID(std::move(id)) {}

  std::any Result() const override { return _result; }
  engine::Task<std::any> Run() override;
  void Succeed(const PlayFabResultCommon& result) override;

  std::string ID;
  std::optional<engine::backend::GetPlayerCombinedInfoResult> _result;
};

// Through the server-side function RequestUserCombinedInfo; Run yields as
// above.
class GetUserCombinedInfoFromName : public CloudFunctionBase {
 public:
  explicit GetUserCombinedInfoFromName(std::string name) : userName(std::move(name)) {}

  std::any Result() const override { return _result; }
  engine::Task<std::any> Run() override;
  void Succeed(const PlayFabResultCommon& result) override;

  std::string userName;
  std::optional<engine::backend::GetPlayerCombinedInfoResult> _result;
};

// Reports a finished battle. A record without an opponent is refused (logged)
// and sent without a parameter, which the backend turns down. Run yields a
// bool: true when the backend took the report.
class HandleEndGame : public CloudFunctionBase {
 public:
  explicit HandleEndGame(const EndMatchRecord& endMatchRecord);

  std::any Result() const override { return result_; }
  engine::Task<std::any> Run() override;

  std::optional<std::string> endMatchDataJSON;

 private:
  bool result_ = false;
};

}  // namespace PlayFabSystems::Cloud
