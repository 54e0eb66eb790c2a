/*
 * Turns a loot table and two fixed hall levels into one percentage. The group readers share one
 * search over rows keyed by the opponent's hall level and differ only in the list they pass to it.
 * The hall-gap reader compares both levels first and searches its own list by the difference.
 */
#include "game/battle/raid/LootDataReaders.h"

#include <cstdlib>
#include <vector>

namespace WarZone {

namespace {

template <class Row>
int LastForHallLevel(const std::vector<Row>& rows, int level) {
  int percent = 0;
  // The loop has no early exit, so a later duplicate wins: rows of 20 and then 30 for level 5 give
  // 30.
  for (const Row& row : rows)
    if (row.TownHallLevel == level) percent = row.LootingPercentage;
  return percent;
}

}  // namespace

int LootDataStorageReader::GetPercent() {
  return _lootMechanicData ? LastForHallLevel(_lootMechanicData->StorageLootings, _enemyTownHallLevel) : 0;
}

int LootDataCollectorReader::GetPercent() {
  return _lootMechanicData ? LastForHallLevel(_lootMechanicData->CollectorLootings, _enemyTownHallLevel) : 0;
}

int LootDataClanCastleReader::GetPercent() {
  return _lootMechanicData ? LastForHallLevel(_lootMechanicData->ClanCastleLootings, _enemyTownHallLevel) : 0;
}

int LootDataTownHallReader::GetPercent() {
  return _lootMechanicData ? LastForHallLevel(_lootMechanicData->TownHallLootings, _enemyTownHallLevel) : 0;
}

int LootDataDiffrenceReader::GetPercent() {
  // Decided before the table check, so opponent 7 against player 5 gives 100 even without a table.
  // Opponent 4 against player 6 looks for a row with gap 2.
  if (_enemyTownHallLevel > _playerTownHallLevel) return 100;
  if (!_lootMechanicData) return 0;
  // Levels are small: the gap cannot overflow.
  const int difference = std::abs(_enemyTownHallLevel - _playerTownHallLevel);
  int percent = 0;
  for (const Global::Data::DiffrenceTownHallsLevel& row : _lootMechanicData->DiffrenceTownHallsLevels)
    if (row.Diffrence == difference) percent = row.LootingPercentage;
  return percent;
}

}  // namespace WarZone
