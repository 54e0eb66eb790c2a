/*
 * Writes the village file straight into a string and reads it with a pull reader, without building
 * a JSON tree of the village. Both directions follow the nesting of the file: the list, each
 * record, its common and resource parts, then the army and the laboratory. The read helpers take
 * turns on one reader, so each must consume exactly the value it was called for, or the next would
 * start in the wrong place. Unknown keys are skipped, which lets the map-only Read accept a full
 * village file.
 */
#include "game/data/dynamic/BuildingMapJson.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/Json.h"
#include "game/data/save/JsonPullReader.h"

namespace Global::Data::BuildingMapJson {

namespace {
using GameDataLocalSystem::JsonPullReader;

// The key is copied without escaping, so it must contain no quote, backslash or control character.
void Key(std::string& out, std::string_view key) {
  out += '"';
  out += key;
  out += "\":";
}

void Int(std::string& out, std::string_view key, int32_t value) {
  Key(out, key);
  // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of room
  // and its error code needs no test. No terminating zero is written, hence the append up to
  // result.ptr.
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void Text(std::string& out, std::string_view key, const std::string& value) {
  Key(out, key);
  // Printable ASCII without quotes or backslashes can be copied as it is, which spares the slower
  // call below for date texts and kind names. An empty text counts as plain and becomes a pair of
  // quotes.
  const bool plain = std::all_of(value.begin(), value.end(), [](char ch) {
    // The cast makes the byte compare as 0 to 255 whether or not char is signed; UTF-8 bytes from
    // 0x80 up then fail the upper bound.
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

// Commas and braces are placed by hand, so a new member needs its own comma here and a branch in
// ReadCommon or ReadResources; without that branch its value would be skipped on loading.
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
  // One default object serves every record that has no resource content, so the part is written in
  // full with zeros and an empty date.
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
  // Reset first, so that a second commonContent in the same record keeps nothing of the first: a
  // level of 3 followed by an object with only a positionX ends as level 1.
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
  // The same reset as in ReadCommon; it changes the values of the object that ReadRecord made and
  // keeps the object itself.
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

void WriteArmy(std::string& out, const BuildingArmyDynamicData& a) {
  out += "{\"soldiersContent\":[";
  for (size_t i = 0; i < a.soldiersContent.size(); ++i) {
    // The comma goes before every entry but the first, so one entry has none and an empty queue is
    // written as an empty list.
    if (i) out += ',';
    out += '{';
    Int(out, "havingSoldierUniqueID", a.soldiersContent[i].havingSoldierUniqueID);
    out += '}';
  }
  out += "],\"spellsContent\":[";
  for (size_t i = 0; i < a.spellsContent.size(); ++i) {
    if (i) out += ',';
    out += '{';
    Int(out, "havingSpellUniqueID", a.spellsContent[i].havingSpellUniqueID);
    out += '}';
  }
  out += "],\"darkSpellsContent\":[";
  for (size_t i = 0; i < a.darkSpellsContent.size(); ++i) {
    if (i) out += ',';
    out += '{';
    Int(out, "havingDarkSpellUniqueID", a.darkSpellsContent[i].havingDarkSpellUniqueID);
    out += '}';
  }
  out += "],";
  Text(out, "barackArmyDateTime", a.barackArmyDateTime);
  out += '}';
}

void WriteLaboratory(std::string& out, const BuildingLaboratoryDynamicData& l) {
  out += "{\"hasSoldier\":";
  out += l.hasSoldier ? "true" : "false";
  out += ',';
  Int(out, "soldierUniqueID", l.soldierUniqueID);
  out += ',';
  Text(out, "dateTime", l.dateTime);
  out += '}';
}

// A list of one-integer entries ({"<field>": n}); bounded, so that a
// damaged file cannot make the queue (and every frame over it) huge.
template <class T>
void ReadIdList(JsonPullReader& in, std::string_view name, std::string_view field, std::vector<T>& out,
                int32_t T::*member) {
  // Emptied first, so that a list given twice holds only the entries of the last one.
  out.clear();
  in.List(name, [&](size_t index) {
    // Indexes count from 0, so the one equal to kMaxArmyEntries is the first too many, and a list
    // of exactly that length is accepted. The test comes before the entry is read or stored.
    if (index >= kMaxArmyEntries)
      JsonPullReader::WrongKind("", ("holds more than " + std::to_string(kMaxArmyEntries) + " entries").c_str());
    // An object without the wanted field still counts as an entry, with the id 0.
    T entry{};
    if (!in.AtObject()) {
      in.SkipValue();
      throw engine::json::FieldError("", "must be an object");
    }
    in.Object("", [&](std::string_view key) {
      if (key == field)
        in.Int(key, entry.*member);
      else
        in.SkipValue();
    });
    out.push_back(entry);
  });
}

void ReadArmy(JsonPullReader& in, BuildingArmyDynamicData& a) {
  // Clears the date and all three lists, so that a repeated armyContent does not mix with the
  // earlier one.
  a = BuildingArmyDynamicData{};
  in.Object("armyContent", [&](std::string_view key) {
    if (key == "soldiersContent")
      ReadIdList(in, key, "havingSoldierUniqueID", a.soldiersContent,
                 &BuildingBarracksContentDynamicData::havingSoldierUniqueID);
    else if (key == "spellsContent")
      ReadIdList(in, key, "havingSpellUniqueID", a.spellsContent,
                 &BuildingArmySpellContentDynamicData::havingSpellUniqueID);
    else if (key == "darkSpellsContent")
      ReadIdList(in, key, "havingDarkSpellUniqueID", a.darkSpellsContent,
                 &BuildingArmyDarkSpellContentDynamicData::havingDarkSpellUniqueID);
    else if (key == "barackArmyDateTime")
      in.Text(key, a.barackArmyDateTime);
    else
      in.SkipValue();
  });
}

void ReadLaboratory(JsonPullReader& in, BuildingLaboratoryDynamicData& l) {
  l = BuildingLaboratoryDynamicData{};
  in.Object("laboratoryContent", [&](std::string_view key) {
    if (key == "hasSoldier")
      in.Bool(key, l.hasSoldier);
    else if (key == "soldierUniqueID")
      in.Int(key, l.soldierUniqueID);
    else if (key == "dateTime")
      in.Text(key, l.dateTime);
    else
      in.SkipValue();
  });
}

BuildingContentPtr ReadRecord(JsonPullReader& in) {
  auto record = std::make_shared<BuildingContentDynamicData>();
  // Made before any member is read: ReadResources needs an object to fill, and a record whose text
  // has no resourcesContent still ends up with default values.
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

namespace {
std::string WriteFile(const BuildingContentList* content, const BuildingArmyDynamicData* army,
                      const BuildingLaboratoryDynamicData* laboratory) {
  std::string out;
  // A starting size to save regrowing, not a limit: 100 records and 10 queued soldiers reserve 128
  // + 25600 + 280 = 26008 bytes.
  out.reserve(128 + (content ? content->size() * 256 : 0) + (army ? army->soldiersContent.size() * 28 : 0));
  out += "{\"content\":[";
  if (content) {
    // An empty slot is written as a default record, as BuildingMapDynamicData::ToJson does, so the
    // list keeps its length; it is read back as a real record.
    static const BuildingContentDynamicData kEmpty;
    bool first = true;
    for (const BuildingContentPtr& r : *content) {
      if (!first) out += ',';
      first = false;
      WriteRecord(out, r ? *r : kEmpty);
    }
  }
  out += ']';
  // A null army or laboratory leaves its member out altogether, which is how the map-only Write
  // produces a file with just the content.
  if (army) {
    out += ",\"armyContent\":";
    WriteArmy(out, *army);
  }
  if (laboratory) {
    out += ",\"laboratoryContent\":";
    WriteLaboratory(out, *laboratory);
  }
  out += '}';
  return out;
}

template <class OnOther>
std::shared_ptr<BuildingContentList> ReadFile(std::string_view text, OnOther&& onOther) {
  JsonPullReader in(text);
  // Made up front, so that an object without a content member gives an empty list and not a null
  // pointer.
  auto list = std::make_shared<BuildingContentList>();
  if (!in.AtObject()) {
    // The value is consumed and the end checked before the throw, so an error raised by either is
    // reported in place of this more general one.
    in.SkipValue();
    in.End();
    throw engine::ParseError("not a JSON object");
  }
  in.Object("", [&](std::string_view key) {
    // The callback is entered with the reader standing at the value of that key, and must consume
    // it before it returns.
    if (key != "content") return onOther(in, key);
    // Drops the records of an earlier content member, so that the last one counts.
    list->clear();
    in.List("content", [&](size_t) { list->push_back(ReadRecord(in)); });
  });
  in.End();
  return list;
}
}  // namespace

std::string Write(const BuildingContentList* content) { return WriteFile(content, nullptr, nullptr); }

std::string Write(const BuildingContentList* content, const BuildingArmyDynamicData& army,
                  const BuildingLaboratoryDynamicData& laboratory) {
  return WriteFile(content, &army, &laboratory);
}

std::shared_ptr<BuildingContentList> Read(std::string_view text) {
  return ReadFile(text, [](JsonPullReader& in, std::string_view) { in.SkipValue(); });
}

VillageFile ReadVillage(std::string_view text) {
  VillageFile file;
  // The callback fills the army and laboratory of the result while ReadFile is still walking the
  // text, in whatever order the members come; a missing one keeps its defaults. An exception drops
  // the half-filled result, and LoadDataJson relies on that to keep its current data.
  file.content = ReadFile(text, [&](JsonPullReader& in, std::string_view key) {
    if (key == "armyContent")
      ReadArmy(in, file.army);
    else if (key == "laboratoryContent")
      ReadLaboratory(in, file.laboratory);
    else
      in.SkipValue();
  });
  return file;
}

}  // namespace Global::Data::BuildingMapJson
