// The names of the clan enumerations, in declaration order, as the value
// pickers show them (looked up by type name through engine::EnumNames) and
// as a clan's summary writes them.
#pragma once

#include <string>
#include <vector>

#include "game/online/clans/ClanData.h"

namespace ClanSystem {

const std::vector<std::string>& ClanTypeNames();
const std::vector<std::string>& WarFrequencyNames();
const std::vector<std::string>& CountriesNames();
const std::vector<std::string>& LanguagesNames();

// The member's name; a number naming no member (a clan text from elsewhere
// may hold one) comes back as that number.
std::string NameOf(ClanType value);
std::string NameOf(WarFrequency value);
std::string NameOf(Countries value);
std::string NameOf(Languages value);

// Makes "ClanType", "WarFrequency", "Countries" and "Languages" known to
// engine::EnumNames (safe to call more than once).
void RegisterClanEnumNames();

}  // namespace ClanSystem
