// The per-group raid percentages, read for the two town-hall levels fixed
// when the reader is made.
#pragma once

#include "game/data/static/LootMechanicData.h"

namespace WarZone {

class ILootDataReader {
 public:
  virtual ~ILootDataReader() = default;
  virtual int GetPercent() = 0;
};

class LootDataReader : public ILootDataReader {
 public:
  // A null table reads as empty: 0 %.
  LootDataReader(const Global::Data::LootMechanicData* lootMechanicData, int enemyTownHallLevel,
                 int playerTownHallLevel)
      : _lootMechanicData(lootMechanicData),
        _enemyTownHallLevel(enemyTownHallLevel),
        _playerTownHallLevel(playerTownHallLevel) {}

 protected:
  const Global::Data::LootMechanicData* _lootMechanicData = nullptr;
  int _enemyTownHallLevel = 0;
  int _playerTownHallLevel = 0;
};

// The last row for the opponent's hall level; 0 without one.
class LootDataStorageReader final : public LootDataReader {
 public:
  using LootDataReader::LootDataReader;
  int GetPercent() override;
};

class LootDataCollectorReader final : public LootDataReader {
 public:
  using LootDataReader::LootDataReader;
  int GetPercent() override;
};

class LootDataClanCastleReader final : public LootDataReader {
 public:
  using LootDataReader::LootDataReader;
  int GetPercent() override;
};

class LootDataTownHallReader final : public LootDataReader {
 public:
  using LootDataReader::LootDataReader;
  int GetPercent() override;
};

// 100 against a higher hall; otherwise the last row for the level gap, 0
// without one.
class LootDataDiffrenceReader final : public LootDataReader {
 public:
  using LootDataReader::LootDataReader;
  int GetPercent() override;
};

}  // namespace WarZone
