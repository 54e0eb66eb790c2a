/*
 * Turns one stored battle into typed fields in two steps. EntryFromJson flattens a JSON object
 * into a map of texts, and ConvertData then looks up the required keys in that map and parses
 * them. Unreadable counts fall back to zero, while structural problems are raised as
 * engine::ParseError, so a caller has one error type to handle for bad data.
 */
#include "game/interface/WarHistoryConverter.h"

#include <charconv>
#include <optional>

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/platform/Json.h"

namespace InGameUI {

using Global::Data::BarracksSoldier;

namespace {

const std::string& Member(const WarHistoryConverter::Entry& history, const char* key) {
  auto it = history.find(key);
  if (it == history.end()) throw engine::ParseError(std::string("The battle has no \"") + key + "\"");
  return it->second;
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  // std::from_chars accepts a minus sign but not a leading plus, so the plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12" gives 12, but "12.5" stops at the point and gives
  // nothing, as do empty text and values outside int.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

int IntegerOrZero(const WarHistoryConverter::Entry& history, const char* key) {
  // Only the parse is forgiving here; an absent key still throws from Member.
  return ParseInt(Member(history, key)).value_or(0);
}

std::string ValueText(const engine::Json& value) {
  // Strings are taken directly because dump() would wrap them in quotes, and then "5" would not
  // parse as a number.
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

BarracksSoldier ParseKind(const engine::Json& key) {
  const std::string text = ValueText(key);
  // A kind may be stored by number or by name. A number that matches no enumerator goes straight
  // to the throw and is not tried as a name.
  if (std::optional<int> number = ParseInt(text)) {
    for (BarracksSoldier kind : engine::EnumValues<BarracksSoldier>())
      if (static_cast<int>(kind) == *number) return kind;
  } else if (std::optional<BarracksSoldier> kind = engine::EnumParse<BarracksSoldier>(text)) {
    return *kind;
  }
  throw engine::ParseError("The spent soldiers name an unknown kind: " + text);
}

std::map<BarracksSoldier, int> ParseSpent(const std::string& text) {
  engine::Json json;
  try {
    json = engine::Json::parse(text);
  } catch (const engine::Json::exception& e) {
    // Rethrown as ParseError so the JSON library's exception type does not reach callers.
    throw engine::ParseError(std::string("The spent soldiers are not JSON: ") + e.what());
  }
  if (!json.is_array()) throw engine::ParseError("The spent soldiers are not a list");
  std::map<BarracksSoldier, int> spent;
  for (const engine::Json& pair : json) {
    if (!pair.is_object() || !pair.contains("Key") || !pair.contains("Value"))
      throw engine::ParseError("A spent soldier needs a \"Key\" and a \"Value\"");
    const BarracksSoldier kind = ParseKind(pair["Key"]);
    const std::optional<int> count = ParseInt(ValueText(pair["Value"]));
    if (!count) throw engine::ParseError("A spent soldier count is not an integer: " + ValueText(pair["Value"]));
    // emplace leaves an existing key alone and reports false, which is how a repeated kind is
    // caught instead of one count silently replacing the other.
    if (!spent.emplace(kind, *count).second)
      throw engine::ParseError("The spent soldiers name " + engine::EnumName(kind) + " twice");
  }
  return spent;
}

}  // namespace

void WarHistoryConverter::ConvertData(const Entry& history) {
  playerID_ = Member(history, HISTORY_PLAYER_ID);
  opponentID_ = Member(history, HISTORY_OPPONENT_ID);
  const std::string& date = Member(history, HISTORY_DATE);
  const std::optional<engine::DateTime> parsed = engine::DateTime::TryParseInvariant(date);
  if (!parsed) throw engine::ParseError("The battle's date does not parse: " + date);
  // Keeps the parsed microseconds unchanged and only sets the kind to UTC.
  warDateTime_ = engine::DateTime::FromUnixMicroseconds(parsed->UnixMicroseconds(), engine::DateTimeKind::Utc);
  // The soldier list is JSON held inside a text member, so it needs a second parse of its own.
  spentSoldier_ = ParseSpent(Member(history, HISTORY_SPENT_SOLDIERS));
  goldCount_ = IntegerOrZero(history, HISTORY_GOLD_COUNT);
  elixirCount_ = IntegerOrZero(history, HISTORY_ELIXIR_COUNT);
  starCount_ = IntegerOrZero(history, HISTORY_STAR_COUNT);
  percent_ = IntegerOrZero(history, HISTORY_TOTAL_BUILDING_PERCENT);
}

WarHistoryConverter::Entry WarHistoryConverter::EntryFromJson(const engine::Json& json) {
  if (!json.is_object()) throw engine::ParseError("A battle of the history is not an object");
  Entry entry;
  // Nulls, arrays and nested objects are left out, so a required key holding one of them later
  // counts as missing in ConvertData. That includes a soldier list stored as a real array rather
  // than as text.
  for (auto it = json.begin(); it != json.end(); ++it)
    if (it.value().is_string() || it.value().is_number() || it.value().is_boolean())
      entry[it.key()] = ValueText(it.value());
  return entry;
}

}  // namespace InGameUI
