// The records that travel as server-side function parameters and results.
// Each is written with its fields in declaration order under their own names
// (null text as null, enumerations as numbers, pairs as {"Key","Value"}, a
// gold-elixir pair as {"Item1","Item2"}) and read whatever the case of the
// property names, ignoring properties it does not have.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/backend/BackendTypes.h"
#include "engine/platform/JsonFwd.h"
#include "game/common/BarracksSoldier.h"
#include "game/common/LootBuildingReferences.h"

namespace PlayFabSystems::Cloud {

// A map that keeps its keys in the order they were first set, as they are
// written on the wire.
template <class V>
using KeyValuePairList = std::vector<std::pair<std::string, V>>;

struct RequestUserDataRecord {
  std::vector<std::string> DataToRequest;
  // Null: the logged-in player.
  std::optional<std::string> UserDisplayName;

  bool operator==(const RequestUserDataRecord&) const = default;
  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);
};

struct RequestUserDataResultRecord {
  std::string dataKey;
  std::optional<engine::backend::UserDataRecord> dataRecord;

  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);
};

struct UpdateUserDataRecord {
  KeyValuePairList<std::string> KeyValuePairs;

  bool operator==(const UpdateUserDataRecord&) const = default;
  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);
};

struct UpdateUserStatisticRequestRecord {
  KeyValuePairList<int32_t> KeyValuePairs;

  bool operator==(const UpdateUserStatisticRequestRecord&) const = default;
  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);
};

struct AttackEnemyRecord {
  std::optional<std::string> myName;
  std::string enemyPlayFabID;
  std::string dateTimeNow;

  bool operator==(const AttackEnemyRecord&) const = default;
  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);
};

struct EndMatchRecord {
  std::string playerID;
  std::string opponentID;
  int32_t goldCount = 0;
  int32_t elixirCount = 0;
  int32_t totalBuildingPercent = 0;
  int32_t starCount = 0;
  std::optional<std::vector<std::pair<Global::Data::BarracksSoldier, int32_t>>> spentSoldiers;
  std::optional<std::vector<std::pair<Events::LootBuildingReferences, std::pair<int32_t, int32_t>>>> totalLoots;
  std::optional<std::string> processedEnemyBuildingDataJson;

  bool operator==(const EndMatchRecord&) const = default;
  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);
};

// One leaderboard row.
struct LeaderboardDataStruct {
  int32_t Score = 0;
  int32_t PositionAtBoard = 0;
  std::string DisplayName;

  bool operator==(const LeaderboardDataStruct&) const = default;
};

// The compact JSON text of a record, as sent for a function's parameter.
template <class Record>
std::string ToJsonText(const Record& record);
// A text as a JSON string (quoted, escaped): the parameter of a function that
// takes a single text.
std::string JsonStringText(std::string_view text);
// The function result of RequestPlayFabData: a JSON list of records. Throws
// engine::ParseError when the text is not such a list.
std::vector<RequestUserDataResultRecord> ParseRequestUserDataResults(std::string_view text);

}  // namespace PlayFabSystems::Cloud
