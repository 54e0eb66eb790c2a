/*
 * Sends the stored attack record to the backend's AttackPlayer function, awaits the base class's
 * run and keeps the bool it yields for Result.
 */
#include "game/online/matchmaking/UpdateEnemyAttackData.h"

#include "game/core/logging/LogSystem.h"

namespace PlayFabSystems {

engine::Task<std::any> UpdateEnemyAttackData::Run() {
  CallCloudFunction(Cloud::CloudFunctions::AttackPlayer, Cloud::ToJsonText(_record), true);
  Core::LogSystem::Log("Data", "AttackPlayer data updated.");
  std::any done = co_await CloudFunctionBase::Run();
  result_ = std::any_cast<bool>(done);
  co_return done;
}

}  // namespace PlayFabSystems
