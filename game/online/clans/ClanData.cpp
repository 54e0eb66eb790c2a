/*
 * Converts a clan record to and from its delimited text and its JSON form. Writing works from the
 * inside out: each part joins its fields with "#", then the record joins the parts with "/".
 * ReadClanData goes the other way, splitting at "/" first and giving each piece to the reader of
 * its part, which splits at "#" and parses the values. The text form knows fields only by
 * position, so a writer and its reader must change together; the JSON form goes by key.
 */
#include "game/online/clans/ClanData.h"

#include <charconv>
#include <vector>

#include "engine/platform/Json.h"

namespace ClanSystem {
namespace {

constexpr char kComponentSeparator = '/';
constexpr char kPartSeparator = '#';
constexpr std::string_view kBlanks = " \t\n\v\f\r";

// Every piece between separators, empty ones too ("a##" gives three).
std::vector<std::string_view> Split(std::string_view text, char separator) {
  // The pieces are views into the given text and hold only as long as it does. An empty text gives
  // one empty piece, not none.
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// Checks the count once, so the callers can index the parts directly. With a count of 4, "a#b#c"
// throws and "a#b#c#" passes with an empty last part.
std::vector<std::string_view> SplitParts(std::string_view text, size_t count, const char* typeName) {
  std::vector<std::string_view> parts = Split(text, kPartSeparator);
  if (parts.size() != count)
    throw ClanFormatError(std::string("Invalid format for ") + typeName + ", expected " + std::to_string(count) +
                          " components.");
  return parts;
}

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // For "  12 " the first non-blank is at 2 and the last at 3, so the length is 3 - 2 + 1 = 2.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A signed 32-bit decimal, blanks around it and a leading sign allowed.
int32_t ParseInt(std::string_view text) {
  std::string_view digits = Trim(text);
  const bool plus = digits.starts_with('+');
  // from_chars does not accept a leading plus, so it is taken off first.
  if (plus) digits.remove_prefix(1);
  int32_t value = 0;
  // Three things are checked afterwards: that there were digits at all, that the value fits
  // (2147483648 does not), and that parsing reached the end, which refuses "12x".
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars takes a minus sign of its own, so "+-1" is refused here.
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
      (plus && digits.starts_with('-')))
    throw ClanFormatError("Not a 32-bit integer: '" + std::string(text) + "'");
  return value;
}

// "True" or "False" in any letter case, blanks around it allowed.
bool ParseBool(std::string_view text) {
  const std::string_view word = Trim(text);
  // Only the letters of the input are lowered, so the expected word must be given in lower case.
  auto equalsIgnoringCase = [word](std::string_view expected) {
    if (word.size() != expected.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
      char c = word[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != expected[i]) return false;
    }
    return true;
  };
  if (equalsIgnoringCase("true")) return true;
  if (equalsIgnoringCase("false")) return false;
  throw ClanFormatError("Not a boolean: '" + std::string(text) + "'");
}

template <class E>
E ParseEnum(std::string_view text) {
  // There is no range check: "7" becomes the value 7 even for an enumeration with three names, and
  // Number writes the same 7 back.
  return static_cast<E>(ParseInt(text));
}

template <class E>
std::string Number(E value) {
  return std::to_string(static_cast<int32_t>(value));
}

// A part that is there but not an object is refused by json::Read; the record
// itself is checked here.
void RequireObject(const engine::Json& json, const char* typeName) {
  if (!json.is_object()) throw engine::ParseError(std::string("A ") + typeName + " must be a JSON object");
}

}  // namespace

std::string ClanWritableDatas::ToDelimitedString() const {
  return Name + kPartSeparator + Title + kPartSeparator + Description + kPartSeparator + Motto;
}

ClanWritableDatas ClanWritableDatas::FromDelimitedString(std::string_view delimitedString) {
  const auto parts = SplitParts(delimitedString, 4, "ClanWritableDatas");
  // The parts are copied into strings here, so the record does not depend on the text it was read
  // from.
  return {std::string(parts[0]), std::string(parts[1]), std::string(parts[2]), std::string(parts[3])};
}

// The keys here must match those in ToJson letter for letter; the same holds for the other parts.
void ClanWritableDatas::FromJson(const engine::Json& json) {
  engine::json::Read(json, "Name", Name);
  engine::json::Read(json, "Title", Title);
  engine::json::Read(json, "Description", Description);
  engine::json::Read(json, "Motto", Motto);
}

engine::Json ClanWritableDatas::ToJson() const {
  return {{"Name", Name}, {"Title", Title}, {"Description", Description}, {"Motto", Motto}};
}

std::string ClanJoiningRequirements::ToDelimitedString() const {
  return std::to_string(MinimumTrophiesToJoin) + kPartSeparator + std::to_string(MinimumTownHallLevel);
}

ClanJoiningRequirements ClanJoiningRequirements::FromDelimitedString(std::string_view delimitedString) {
  const auto parts = SplitParts(delimitedString, 2, "ClanJoiningRequirements");
  return {ParseInt(parts[0]), ParseInt(parts[1])};
}

void ClanJoiningRequirements::FromJson(const engine::Json& json) {
  engine::json::Read(json, "MinimumTrophiesToJoin", MinimumTrophiesToJoin);
  engine::json::Read(json, "MinimumTownHallLevel", MinimumTownHallLevel);
}

engine::Json ClanJoiningRequirements::ToJson() const {
  return {{"MinimumTrophiesToJoin", MinimumTrophiesToJoin}, {"MinimumTownHallLevel", MinimumTownHallLevel}};
}

std::string ClanWarDatas::ToDelimitedString() const {
  // TwiceAWeek with a public log gives "2#True". ParseBool would take any letter case back.
  return Number(Frequency) + kPartSeparator + (PublicWarLog ? "True" : "False");
}

ClanWarDatas ClanWarDatas::FromDelimitedString(std::string_view delimitedString) {
  const auto parts = SplitParts(delimitedString, 2, "ClanWarDatas");
  return {ParseEnum<WarFrequency>(parts[0]), ParseBool(parts[1])};
}

void ClanWarDatas::FromJson(const engine::Json& json) {
  engine::json::Read(json, "Frequency", Frequency);
  engine::json::Read(json, "PublicWarLog", PublicWarLog);
}

engine::Json ClanWarDatas::ToJson() const {
  // The cast turns the enumeration into the plain number that the JSON form uses.
  return {{"Frequency", static_cast<int32_t>(Frequency)}, {"PublicWarLog", PublicWarLog}};
}

std::string ClanIconData::ToDelimitedString() const {
  return std::to_string(Pattern) + kPartSeparator + std::to_string(Background);
}

ClanIconData ClanIconData::FromDelimitedString(std::string_view delimitedString) {
  const auto parts = SplitParts(delimitedString, 2, "ClanIconData");
  return {ParseInt(parts[0]), ParseInt(parts[1])};
}

void ClanIconData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "Pattern", Pattern);
  engine::json::Read(json, "Background", Background);
}

engine::Json ClanIconData::ToJson() const { return {{"Pattern", Pattern}, {"Background", Background}}; }

std::string ClanData::ToDelimitedString() const {
  // The first component goes in without a separator and each later one brings its own, which makes
  // six "/" for seven components. A default record becomes "###/0#0/0/0/0/0#False/0#0".
  std::string text = WritableDatas.ToDelimitedString();
  for (const std::string& component : {JoiningRequirements.ToDelimitedString(), Number(Location), Number(Language),
                                       Number(Type), WarDatas.ToDelimitedString(), IconData.ToDelimitedString()}) {
    text += kComponentSeparator;
    text += component;
  }
  return text;
}

ClanData ClanData::FromDelimitedString(std::string_view delimitedString) {
  return detail::ReadClanData(delimitedString, "Invalid format");
}

void ClanData::FromJson(const engine::Json& json) {
  // Without this check a list or a number at the top level would not be refused as a record.
  RequireObject(json, "ClanData");
  engine::json::Read(json, "WritableDatas", WritableDatas);
  engine::json::Read(json, "JoiningRequirements", JoiningRequirements);
  engine::json::Read(json, "Location", Location);
  engine::json::Read(json, "Language", Language);
  engine::json::Read(json, "Type", Type);
  engine::json::Read(json, "WarDatas", WarDatas);
  engine::json::Read(json, "IconData", IconData);
}

engine::Json ClanData::ToJson() const {
  return {{"WritableDatas", WritableDatas.ToJson()},
          {"JoiningRequirements", JoiningRequirements.ToJson()},
          {"Location", static_cast<int32_t>(Location)},
          {"Language", static_cast<int32_t>(Language)},
          {"Type", static_cast<int32_t>(Type)},
          {"WarDatas", WarDatas.ToJson()},
          {"IconData", IconData.ToJson()}};
}

namespace detail {

// The message for a wrong component count comes from the caller, so different readers can share
// this code and keep their own wording. Errors inside a component carry the message of its own
// reader.
ClanData ReadClanData(std::string_view delimitedString, const char* countMessage) {
  const std::vector<std::string_view> pieces = Split(delimitedString, kComponentSeparator);
  if (pieces.size() != 7) throw ClanFormatError(countMessage);
  ClanData data;
  // The components are read in text order, so with several bad ones the first decides the error. A
  // throw leaves nothing behind, since the record is still local.
  data.WritableDatas = ClanWritableDatas::FromDelimitedString(pieces[0]);
  data.JoiningRequirements = ClanJoiningRequirements::FromDelimitedString(pieces[1]);
  data.Location = ParseEnum<Countries>(pieces[2]);
  data.Language = ParseEnum<Languages>(pieces[3]);
  data.Type = ParseEnum<ClanType>(pieces[4]);
  data.WarDatas = ClanWarDatas::FromDelimitedString(pieces[5]);
  data.IconData = ClanIconData::FromDelimitedString(pieces[6]);
  return data;
}

}  // namespace detail

void to_json(engine::Json& json, const ClanData& data) { json = data.ToJson(); }

void from_json(const engine::Json& json, ClanData& data) {
  // Reading into a fresh record has two effects: fields missing from the JSON get their defaults
  // rather than the old values of the target, and a throw leaves the target unchanged.
  ClanData read;
  read.FromJson(json);
  data = std::move(read);
}

}  // namespace ClanSystem
