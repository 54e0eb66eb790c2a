// The gold and elixir won in the last battle, carried back to the village,
// which takes them in and sets both back to 0. One instance per process.
#pragma once

#include <cstdint>

namespace Global::Data {

class StolenCurrenciesHolder {
 public:
  int32_t StolenGold = 0;
  int32_t StolenElixir = 0;
};

}  // namespace Global::Data
