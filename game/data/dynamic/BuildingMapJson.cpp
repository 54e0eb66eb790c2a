#include "game/data/dynamic/BuildingMapJson.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/Json.h"
#include "game/data/save/JsonPullReader.h"

namespace Global::Data::BuildingMapJson {

namespace {
using GameDataLocalSystem::JsonPullReader;

void Key(std::string& out, std::string_view key) {
  out += '"';
  out += key;
  out += "\":";
}

void Int(std::string& out, std::string_view key, int32_t value) {
  Key(out, key);
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void Text(std::string& out, std::string_view key, const std::string& value) {
  Key(out, key);
  const bool plain = std::all_of(value.begin(), value.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
  });
  if (plain) {
    out += '"';
    out += value;
    out += '"';
  } else {
    out += engine::json::Dump(engine::Json(value));  // escapes and checks the UTF-8
  }
}

void WriteRecord(std::string& out, const BuildingContentDynamicData& r) {
  out += '{';
  Text(out, "building", r.building);
  out += ",\"commonContent\":{";
  const auto& c = r.commonContent;
  Int(out, "positionX", c.positionX);
  out += ',';
  Int(out, "positionZ", c.positionZ);
  out += ',';
  Int(out, "level", c.level);
  out += ',';
  Int(out, "uniqueId", c.uniqueId);
  out += ',';
  Int(out, "buildingId", c.buildingId);
  out += ',';
  Text(out, "buildDate", c.buildDate);
  out += ',';
  Text(out, "upgradeDate", c.upgradeDate);
  out += "},\"resourcesContent\":{";
  static const BuildingResourcesContentDynamicData kNone;
  const auto& s = r.resourcesContent ? *r.resourcesContent : kNone;
  Int(out, "storedAmount", s.storedAmount);
  out += ',';
  Int(out, "storedAmountSecondary", s.storedAmountSecondary);
  out += ',';
  Text(out, "lastCollectDate", s.lastCollectDate);
  out += "}}";
}

// A member given twice counts once, the last time, as in a JSON tree.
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
  record->resourcesContent = std::make_shared<BuildingResourcesContentDynamicData>();
  // A null item is no record either.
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

std::string Write(const BuildingContentList* content) {
  std::string out;
  out.reserve(32 + (content ? content->size() * 256 : 0));
  out += "{\"content\":[";
  if (content) {
    static const BuildingContentDynamicData kEmpty;
    bool first = true;
    for (const BuildingContentPtr& r : *content) {
      if (!first) out += ',';
      first = false;
      WriteRecord(out, r ? *r : kEmpty);
    }
  }
  out += "]}";
  return out;
}

std::shared_ptr<BuildingContentList> Read(std::string_view text) {
  JsonPullReader in(text);
  auto list = std::make_shared<BuildingContentList>();
  if (!in.AtObject()) {
    in.SkipValue();
    in.End();
    throw engine::ParseError("not a JSON object");
  }
  in.Object("", [&](std::string_view key) {
    if (key != "content") return in.SkipValue();
    list->clear();
    in.List("content", [&](size_t) { list->push_back(ReadRecord(in)); });
  });
  in.End();
  return list;
}

}  // namespace Global::Data::BuildingMapJson
