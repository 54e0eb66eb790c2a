// The generated opponent: its soldier kinds, its look, its purse, its
// buildings' levels and its rank.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "game/common/BarracksSoldier.h"

namespace WarZone {

using Global::Data::BarracksSoldier;

struct FakeDataSoldier {
  BarracksSoldier type = BarracksSoldier::Barbarian;
  // Seconds per charge.
  float createTime = 0;
  int level = 1;
  // Soldiers spawned per charge.
  int spawnCount = 1;
};

// Declared for the rank tables' authoring; nothing reads it.
struct FakeRankDataSoldier {
  BarracksSoldier type = BarracksSoldier::Barbarian;
  int rank = 0;
};

struct FakeDataProfileContent {
  // Sprite and animator override names.
  std::string icon;
  std::string animator;
  std::string name;

  void FromJson(const engine::Json& json);
};

struct FakeData {
  std::vector<FakeDataSoldier> soldiers;
  FakeDataProfileContent profile;
  // The whole of each is what a victory takes.
  int gold = 0;
  int elixir = 0;
  int hallLevel = 0;
  int barracksLevel = 0;
  int academyLevel = 0;
  int rank = 0;
};

}  // namespace WarZone
