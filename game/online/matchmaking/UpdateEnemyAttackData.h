// Tells the backend that the player attacks another player (the function
// AttackPlayer). Run yields a bool: true when the backend took it.
#pragma once

#include <any>

#include "game/online/cloud/CloudFunctionBase.h"
#include "game/online/cloud/CloudRecords.h"

namespace PlayFabSystems {

class UpdateEnemyAttackData : public Cloud::CloudFunctionBase {
 public:
  explicit UpdateEnemyAttackData(Cloud::AttackEnemyRecord record) : _record(std::move(record)) {}

  std::any Result() const override { return result_; }
  engine::Task<std::any> Run() override;

 private:
  Cloud::AttackEnemyRecord _record;
  bool result_ = false;
};

}  // namespace PlayFabSystems
