// The battle's four loot numbers and the kill elixir, as the loot display
// counts them.
#pragma once

#include <string>

namespace WarZone {

struct CurrenciesData {
  int userGold = 0;
  int userElixir = 0;
  int enemyGold = 0;
  int enemyElixir = 0;
  // Elixir earned by killing opponent soldiers.
  int userElixirFromTakenSoldier = 0;

  std::string UserGoldText() const { return std::to_string(userGold); }
  std::string EnemyGoldText() const { return std::to_string(enemyGold); }
  std::string EnemyElixirText() const { return std::to_string(enemyElixir); }
  // The elixir won, kill elixir included.
  std::string UserElixirText() const { return std::to_string(userElixir + userElixirFromTakenSoldier); }
};

}  // namespace WarZone
