// The player's gem count.
#pragma once

#include <cstdint>

#include "engine/platform/JsonFwd.h"
#include "game/data/dynamic/PaidTransactions.h"

namespace Global::Data {

// Both fields form one record, so a copy or a load replaces count and ids together.
struct GemData {
  int32_t gem = 0;
  PaidTransactions transactions;

  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
