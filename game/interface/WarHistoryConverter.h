// Reads one battle of the player's "MatchHistory" backend data: an object of
// text members (numbers and booleans read as their text). Every member is
// required; an integer member that does not parse as a 32-bit integer reads
// as 0. A missing member, a malformed date or soldier list, or a kind named
// twice in the list throws engine::ParseError.
#pragma once

#include <map>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/platform/JsonFwd.h"
#include "game/common/BarracksSoldier.h"

namespace InGameUI {

class WarHistoryConverter {
 public:
  static constexpr const char* HISTORY_PLAYER_ID = "playerID";
  static constexpr const char* HISTORY_OPPONENT_ID = "opponentID";
  static constexpr const char* HISTORY_GOLD_COUNT = "goldCount";
  static constexpr const char* HISTORY_ELIXIR_COUNT = "elixirCount";
  static constexpr const char* HISTORY_STAR_COUNT = "starCount";
  static constexpr const char* HISTORY_SPENT_SOLDIERS = "spentSoldiers";
  static constexpr const char* HISTORY_TOTAL_BUILDING_PERCENT = "totalBuildingPercent";
  static constexpr const char* HISTORY_DATE = "Date";

  using Entry = std::map<std::string, std::string>;

  // Replaces every result; on a throw the results are unspecified.
  void ConvertData(const Entry& history);
  // One element of the stored array as an entry: its members with string,
  // number or boolean values, as text. Throws engine::ParseError when it is
  // not an object.
  static Entry EntryFromJson(const engine::Json& json);

  const std::string& PlayerID() const { return playerID_; }
  const std::string& OpponentID() const { return opponentID_; }
  const std::map<Global::Data::BarracksSoldier, int>& SpentSoldier() const { return spentSoldier_; }
  int GoldCount() const { return goldCount_; }
  int ElixirCount() const { return elixirCount_; }
  int StarCount() const { return starCount_; }
  int Percent() const { return percent_; }
  // The stored date, taken as UTC.
  engine::DateTime WarDateTime() const { return warDateTime_; }
  void SetWarDateTime(engine::DateTime value) { warDateTime_ = value; }

 private:
  std::string playerID_;
  std::string opponentID_;
  std::map<Global::Data::BarracksSoldier, int> spentSoldier_;
  int goldCount_ = 0;
  int elixirCount_ = 0;
  int starCount_ = 0;
  int percent_ = 0;
  engine::DateTime warDateTime_;
};

}  // namespace InGameUI
