// A scalar player value of a 32-bit integer.
#pragma once

#include <cstdint>

#include "game/online/data/BaseDataScriptable.h"

namespace DataSystem {

class IntegerData final : public BaseDataScriptable<int32_t> {};

}  // namespace DataSystem
