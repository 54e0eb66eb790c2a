/*
 * Forwards both directions to the clan data code, adding the message that a text of the wrong
 * shape fails with.
 */
#include "game/online/clans/ClanDataSerializer.h"

namespace ClanSystem {

ClanData ClanDataSplitSerializer::Deserialize(const std::string& json) const {
  return detail::ReadClanData(json, "Invalid format, expected 7 components.");
}

std::string ClanDataSplitSerializer::Serialize(const ClanData& data) const { return data.ToDelimitedString(); }

}  // namespace ClanSystem
