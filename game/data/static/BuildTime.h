// The time a building level, a research or an obstacle removal takes, as
// authored in the balance tables.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/JsonFwd.h"

namespace Global::Data {

struct BuildTime {
  int32_t days = 0;
  int32_t hours = 0;
  int32_t minutes = 0;
  int32_t seconds = 0;

  // seconds + 60 minutes + 3600 hours + 86400 days, limited to the int range.
  int TotalSeconds() const;
  // The catalogue text of TotalSeconds ("1h, 30m").
  std::string GetStringForStaticDate() const;
  // The running-timer text of TotalSeconds ("1h, 30m, 0s").
  std::string GetStringForDynamicDate() const;

  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
