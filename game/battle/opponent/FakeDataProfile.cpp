/*
 * Loads the profile entries and the name list from JSON and pairs a random entry with a random
 * name on request.
 */
#include "game/battle/opponent/FakeDataProfile.h"

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/platform/Json.h"

namespace WarZone {

void FakeDataProfileContent::FromJson(const engine::Json& json) {
  engine::json::Read(json, "icon", icon);
  engine::json::Read(json, "animator", animator);
  engine::json::Read(json, "name", name);
}

FakeDataProfileContent& FakeDataProfile::GetFakeProfile() {
  if (data.empty() || profileNames.empty())
    throw engine::LookupError("The opponent profiles need at least one entry and one name");
  // Range excludes its upper bound, so size() is never drawn as an index. The empty check above
  // matters because a list of size 0 has no valid index. The reference returned points into the
  // data vector.
  FakeDataProfileContent& entry = data[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(data.size())))];
  entry.name = profileNames[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(profileNames.size())))];
  return entry;
}

void FakeDataProfile::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "data", data);
  engine::json::Read(json, "profileNames", profileNames);
}

}  // namespace WarZone
