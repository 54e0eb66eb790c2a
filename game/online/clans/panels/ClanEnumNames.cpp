/*
 * Keeps one name table per clan enumeration, indexed by the member's numeric value. NameOf casts
 * its value to a number and looks it up, and RegisterClanEnumNames hands the same tables to the
 * engine, so both routes give the same names. Each table is built on the first call that needs it
 * and then shared by reference.
 */
#include "game/online/clans/panels/ClanEnumNames.h"

#include <cstddef>

#include "engine/core/EnumNames.h"

namespace ClanSystem {

namespace {

// With the clan types, 1 gives "AnyoneCanJoin", while 3 and -1 lie outside the table and give "3"
// and "-1".
std::string Lookup(const std::vector<std::string>& names, int32_t value) {
  if (value >= 0 && static_cast<size_t>(value) < names.size()) return names[static_cast<size_t>(value)];
  return std::to_string(value);
}

}  // namespace

// Position is meaning here and in the tables below: a member inserted or moved in the enumeration
// needs the same change in its table, or later values show the wrong name.
const std::vector<std::string>& ClanTypeNames() {
  static const std::vector<std::string> names{"InviteOnly", "AnyoneCanJoin", "Closed"};
  return names;
}

const std::vector<std::string>& WarFrequencyNames() {
  static const std::vector<std::string> names{"NotSet", "Always", "TwiceAWeek", "OnceAWeek", "Never"};
  return names;
}

const std::vector<std::string>& CountriesNames() {
  static const std::vector<std::string> names{"Türkiye", "UnitedStates", "Canada",    "Россия",      "中国",
                                              "भारत",    "Brasil",       "Australia", "Deutschland", "UnitedKingdom",
                                              "France",  "日本",         "Italia",    "대한민국",    "México"};
  return names;
}

const std::vector<std::string>& LanguagesNames() {
  static const std::vector<std::string> names{"Türkçe",    "English", "Français", "Русский",  "中文",   "हिन्दी",
                                              "Português", "Deutsch", "日本語",   "Italiano", "한국어", "Español"};
  return names;
}

std::string NameOf(ClanType value) { return Lookup(ClanTypeNames(), static_cast<int32_t>(value)); }
std::string NameOf(WarFrequency value) { return Lookup(WarFrequencyNames(), static_cast<int32_t>(value)); }
std::string NameOf(Countries value) { return Lookup(CountriesNames(), static_cast<int32_t>(value)); }
std::string NameOf(Languages value) { return Lookup(LanguagesNames(), static_cast<int32_t>(value)); }

void RegisterClanEnumNames() {
  engine::EnumNames::Register("ClanType", ClanTypeNames());
  engine::EnumNames::Register("WarFrequency", WarFrequencyNames());
  engine::EnumNames::Register("Countries", CountriesNames());
  engine::EnumNames::Register("Languages", LanguagesNames());
}

}  // namespace ClanSystem
