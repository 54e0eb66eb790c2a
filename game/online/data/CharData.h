// A scalar player value of a 16-bit character. A character is replaced, not
// added to.
#pragma once

#include "game/online/data/BaseDataScriptable.h"

namespace DataSystem {

class CharData final : public BaseDataScriptable<char16_t> {
 public:
  void Increase(char16_t value) override { Set(value); }
};

}  // namespace DataSystem
