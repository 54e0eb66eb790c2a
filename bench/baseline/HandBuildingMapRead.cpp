/*
 * Walks the village map's JSON text once and builds its list of building records, with no tree in
 * between. ReadBuildingMap owns the reader and passes it by reference to ReadRecord for each item
 * of "content", which passes it on to ReadCommon and ReadResources, so they all advance one
 * cursor. Each member callback has to read or skip exactly one value, or the cursor stands in the
 * wrong place for the next key.
 */
#include "bench/baseline/HandBuildingMapRead.h"

#include "bench/baseline/HandJsonPullReader.h"
#include "engine/platform/Json.h"

namespace bench_baseline {

namespace {
using namespace Global::Data;

// The reset comes before the value is looked at, so a repeated "commonContent" replaces the
// earlier one whole, and a null leaves defaults.
void ReadCommon(JsonPullReader& in, BuildingCommonContentDynamicData& c) {
  c = BuildingCommonContentDynamicData{};
  in.Object("commonContent", [&](std::string_view key) {
    if (key == "positionX")
      in.Int(key, c.positionX);
    else if (key == "positionZ")
      in.Int(key, c.positionZ);
    else if (key == "level")
      in.Int(key, c.level);
    else if (key == "uniqueId")
      in.Int(key, c.uniqueId);
    else if (key == "buildingId")
      in.Int(key, c.buildingId);
    else if (key == "buildDate")
      in.Text(key, c.buildDate);
    else if (key == "upgradeDate")
      in.Text(key, c.upgradeDate);
    else
      in.SkipValue();
  });
}

void ReadResources(JsonPullReader& in, BuildingResourcesContentDynamicData& s) {
  s = BuildingResourcesContentDynamicData{};
  in.Object("resourcesContent", [&](std::string_view key) {
    if (key == "storedAmount")
      in.Int(key, s.storedAmount);
    else if (key == "storedAmountSecondary")
      in.Int(key, s.storedAmountSecondary);
    else if (key == "lastCollectDate")
      in.Text(key, s.lastCollectDate);
    else
      in.SkipValue();
  });
}

BuildingContentPtr ReadRecord(JsonPullReader& in) {
  auto record = std::make_shared<BuildingContentDynamicData>();
  // Allocated up front, so a record without "resourcesContent" still has an object here and the
  // dereference below is valid.
  record->resourcesContent = std::make_shared<BuildingResourcesContentDynamicData>();
  // A null item also ends here, since Object would accept it silently. Skipping first lets
  // malformed text raise the parse error instead of the field error.
  if (!in.AtObject()) {
    in.SkipValue();
    throw engine::json::FieldError("", "must be an object");
  }
  in.Object("", [&](std::string_view key) {
    if (key == "building")
      in.Text(key, record->building);
    else if (key == "commonContent")
      ReadCommon(in, record->commonContent);
    else if (key == "resourcesContent")
      ReadResources(in, *record->resourcesContent);
    else
      in.SkipValue();
  });
  return record;
}
}  // namespace

std::shared_ptr<BuildingContentList> ReadBuildingMap(std::string_view text) {
  JsonPullReader in(text);
  auto list = std::make_shared<BuildingContentList>();
  if (!in.AtObject()) {
    in.SkipValue();
    in.End();
    throw engine::ParseError("not a JSON object");
  }
  in.Object("", [&](std::string_view key) {
    if (key != "content") return in.SkipValue();
    // A second "content" replaces the first instead of adding to it, and a null one leaves the
    // list empty.
    list->clear();
    in.List("content", [&](size_t) { list->push_back(ReadRecord(in)); });
  });
  in.End();
  return list;
}

}  // namespace bench_baseline
