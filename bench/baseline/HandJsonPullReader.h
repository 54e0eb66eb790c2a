// The hand-written pull reader the village map was read with before it moved
// onto simdjson, kept here only as the baseline of the save-map parse figure.
//
// A forward-only JSON reader over save text, for records too large to go
// through a JSON tree (the village map). It reads values in place as the
// caller walks the record, skips members it does not know (iteratively, so
// deep nesting cannot exhaust the stack), and follows the rules of
// engine::json::Read: a null value keeps the field, a value of the wrong kind
// throws json::FieldError naming the field, and text that is not JSON throws
// engine::ParseError ("not valid JSON: ...").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"

namespace bench_baseline {

class JsonPullReader {
 public:
  explicit JsonPullReader(std::string_view text)
      : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

  // Reads the value of the member `name` of the enclosing object. Errors
  // name the field by its path from there ("commonContent.level",
  // "content[2]"); `name` may be empty for an item or the whole record.
  //
  // Object: calls onMember(key) for each member, which must read or skip
  // exactly one value (the key is valid until it reads). List: calls
  // onItem(index) for each item. Both return false for a null.
  template <class F>
  bool Object(std::string_view name, F&& onMember);
  template <class F>
  bool List(std::string_view name, F&& onItem);
  // A null leaves `out` as it is.
  void Int(std::string_view name, int32_t& out);
  void Text(std::string_view name, std::string& out);
  // Whether the next value is an object (without reading it).
  bool AtObject() { return Peek() == '{'; }
  void SkipValue();
  // Only white space may follow the record.
  void End();

  [[noreturn]] void Fail(const char* what) const;
  [[noreturn]] static void WrongKind(std::string_view field, const char* problem);
  // "a" + "b" -> "a.b", "a" + "[1]" -> "a[1]", "" + "b" -> "b".
  static std::string JoinField(std::string_view outer, std::string_view inner);

 private:
  char Peek() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    return p_ < end_ ? *p_ : '\0';
  }
  bool Consume(char c) {
    if (Peek() != c) return false;
    ++p_;
    return true;
  }
  void Expect(char c) {
    if (!Consume(c)) Fail(c == ':' ? "expected ':'" : c == '}' ? "expected ',' or '}'" : "expected ',' or ']'");
  }
  bool ConsumeNull();
  void Literal(std::string_view word);
  // A number's text; `integer` tells whether it has no fraction or exponent.
  std::string_view Number(bool& integer);
  void String(std::string& out);
  void AppendUtf8(std::string& out, uint32_t codePoint);
  uint32_t Hex4();

  const char* begin_;
  const char* p_;
  const char* end_;
  std::string key_;      // reused for every member name
  std::string scratch_;  // what SkipValue reads
};

template <class F>
bool JsonPullReader::Object(std::string_view name, F&& onMember) {
  const char c = Peek();
  if (c == 'n' && ConsumeNull()) return false;
  if (c != '{') {
    SkipValue();  // still has to be JSON
    WrongKind(name, "must be an object");
  }
  ++p_;
  if (Consume('}')) return true;
  try {
    do {
      if (Peek() != '"') Fail("expected a member name");
      String(key_);
      Expect(':');
      onMember(std::string_view(key_));
    } while (Consume(','));
  } catch (const engine::json::FieldError& e) {
    throw engine::json::FieldError(JoinField(name, e.field()), e.problem());
  }
  Expect('}');
  return true;
}

template <class F>
bool JsonPullReader::List(std::string_view name, F&& onItem) {
  const char c = Peek();
  if (c == 'n' && ConsumeNull()) return false;
  if (c != '[') {
    SkipValue();
    WrongKind(name, "must be a list");
  }
  ++p_;
  if (Consume(']')) return true;
  size_t index = 0;
  do {
    try {
      onItem(index);
    } catch (const engine::json::FieldError& e) {
      throw engine::json::FieldError(JoinField(name, JoinField("[" + std::to_string(index) + "]", e.field())),
                                     e.problem());
    }
    ++index;
  } while (Consume(','));
  Expect(']');
  return true;
}

}  // namespace bench_baseline
