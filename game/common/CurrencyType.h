// The two spendable currencies. Messages show elixir as "FOOD" and gold as
// "GOLD". Gems are counted apart and are not a CurrencyType.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Global::Data {

ENGINE_ENUM(CurrencyType, int32_t, Gold, Elixir)

}  // namespace Global::Data
