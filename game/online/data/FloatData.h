// A scalar player value of a 32-bit float.
#pragma once

#include "game/online/data/BaseDataScriptable.h"

namespace DataSystem {

class FloatData final : public BaseDataScriptable<float> {};

}  // namespace DataSystem
