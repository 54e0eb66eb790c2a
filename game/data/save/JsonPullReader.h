// A forward-only JSON reader over save text, for records too large to go
// through a JSON tree (the village map). It walks simdjson's On-Demand
// parser, which checks the UTF-8 and the strings of the whole text up front
// and reads values in place as the caller walks the record. It follows the
// rules of engine::json::Read: a null value keeps the field, a value of the
// wrong kind throws json::FieldError naming the field, and text that is not
// JSON throws engine::ParseError ("not valid JSON: ..."). Members it does not
// know are still checked to be JSON; a text nested deeper than kMaxDepth
// levels is refused (ParseError "nested deeper than 64 levels ...").
#pragma once

#include <simdjson.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"

namespace Global::GameDataLocalSystem {

class JsonPullReader {
 public:
  // Objects and lists inside one another, the record itself the first.
  static constexpr int kMaxDepth = 64;

  // Copies the text (On-Demand reads SIMDJSON_PADDING bytes past its end)
  // and checks it as a whole; throws ParseError when it is not JSON.
  explicit JsonPullReader(std::string_view text);
  ~JsonPullReader();
  JsonPullReader(const JsonPullReader&) = delete;
  JsonPullReader& operator=(const JsonPullReader&) = delete;

  // Reads the value of the member `name` of the enclosing object. Errors
  // name the field by its path from there ("commonContent.level",
  // "content[2]"); `name` may be empty for an item or the whole record.
  //
  // Object: calls onMember(key) for each member, which must read or skip
  // exactly one value (the key is valid until the reader goes). List: calls
  // onItem(index) for each item. Both return false for a null.
  template <class F>
  bool Object(std::string_view name, F&& onMember);
  template <class F>
  bool List(std::string_view name, F&& onItem);
  // A null leaves `out` as it is.
  void Int(std::string_view name, int32_t& out);
  void Text(std::string_view name, std::string& out);
  void Bool(std::string_view name, bool& out);
  // Whether the next value is an object (without reading it).
  bool AtObject();
  void SkipValue();
  // Only white space may follow the record.
  void End();

  [[noreturn]] void Fail(const char* what);
  [[noreturn]] void Fail(simdjson::error_code error);
  [[noreturn]] static void WrongKind(std::string_view field, const char* problem);
  // "a" + "b" -> "a.b", "a" + "[1]" -> "a[1]", "" + "b" -> "b".
  static std::string JoinField(std::string_view outer, std::string_view inner);

 private:
  void Check(simdjson::error_code error) {
    if (error) Fail(error);
  }
  // Starts the next value as a container: false for a null, FieldError
  // (after checking the value) for another kind.
  bool Open(std::string_view name, simdjson::ondemand::object& out);
  bool Open(std::string_view name, simdjson::ondemand::array& out);
  // The string from `start` (just past its opening quote) to its closing
  // quote, when there is no escape in it. Stage 1 has seen every string
  // closed, so the scan ends; and it has checked the UTF-8 and the control
  // characters, so such a string is read in place.
  static bool Plain(const char* start, std::string_view& out) {
    const char* p = start;
    for (; *p != '"'; ++p)
      if (*p == '\\') return false;
    out = std::string_view(start, static_cast<size_t>(p - start));
    return true;
  }
  // " at byte N" for the current place, once the text is checked.
  std::string Where();
  simdjson::ondemand::json_type Type();
  bool ConsumeNull();
  // One level further in; fails past kMaxDepth.
  void Enter();
  void Leave() { --depth_; }
  template <class V>
  void Walk(V& value);
  // The member's key; its value becomes the next value. Used in place, not
  // copied: the copies cost more than the reading.
  std::string_view Member(simdjson::simdjson_result<simdjson::ondemand::field>& member) {
    Check(member.error());
    simdjson::ondemand::field& field = member.value_unsafe();
    std::string_view key;
    if (!Plain(field.key().raw(), key)) Check(field.unescaped_key().get(key));
    value_ = &field.value();
    return key;
  }

  // The parser and the padded copy of the text, kept for the next reader.
  struct Workspace {
    simdjson::ondemand::parser parser;
    std::string text;
  };
  static std::unique_ptr<Workspace> TakeWorkspace();
  static inline std::mutex spareMutex_;
  static inline std::unique_ptr<Workspace> spare_;

  std::unique_ptr<Workspace> work_;
  std::string_view text_;  // the padded copy, without its padding
  simdjson::ondemand::document doc_;
  simdjson::ondemand::value* value_ = nullptr;  // the next value, once inside the root
  bool started_ = false;
  bool atRoot_ = true;
  bool rootNull_ = false;  // the whole text is a null
  int depth_ = 0;
};

template <class F>
bool JsonPullReader::Object(std::string_view name, F&& onMember) {
  simdjson::ondemand::object object;
  if (!Open(name, object)) return false;
  Enter();
  try {
    for (auto member : object) onMember(Member(member));
  } catch (const engine::json::FieldError& e) {
    throw engine::json::FieldError(JoinField(name, e.field()), e.problem());
  }
  Leave();
  return true;
}

template <class F>
bool JsonPullReader::List(std::string_view name, F&& onItem) {
  simdjson::ondemand::array array;
  if (!Open(name, array)) return false;
  Enter();
  size_t index = 0;
  for (auto item : array) {
    Check(item.error());
    value_ = &item.value_unsafe();
    try {
      onItem(index);
    } catch (const engine::json::FieldError& e) {
      throw engine::json::FieldError(JoinField(name, JoinField("[" + std::to_string(index) + "]", e.field())),
                                     e.problem());
    }
    ++index;
  }
  Leave();
  return true;
}

}  // namespace Global::GameDataLocalSystem
