/*
 * Checks and decodes JSON at a single cursor, p_, which moves forward through text that the caller
 * must keep alive. The value methods look at the next significant byte, then hand over to Literal,
 * Number or String, which leave the cursor just past what they took. Errors leave by exception:
 * Fail for text that is not JSON, WrongKind for a valid value of the wrong type. A value of the
 * wrong type is read to its end before WrongKind is raised, so broken JSON inside it is reported
 * as such.
 */
#include "bench/baseline/HandJsonPullReader.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/platform/Json.h"

namespace bench_baseline {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the well-formed UTF-8 sequence at p (0 when malformed).
size_t Utf8Length(const unsigned char* p, const unsigned char* end) {
  // The narrowed second-byte ranges carry the rules: 0xA0 after E0 and 0x90 after F0 shut out
  // overlong forms, 0x9F after ED shuts out surrogates, and 0x8F after F4 stops at U+10FFFF. C0
  // and C1 could only start overlong forms, so they fall through to 0.
  const unsigned char c = p[0];
  auto cont = [&](size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return p + i < end && p[i] >= lo && p[i] <= hi;
  };
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
  if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
  if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
  if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
  if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
  if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
  return 0;
}
}  // namespace

void JsonPullReader::Fail(const char* what) const {
  throw engine::ParseError(std::string("not valid JSON: ") + what + " at byte " + std::to_string(p_ - begin_));
}

void JsonPullReader::WrongKind(std::string_view field, const char* problem) {
  throw engine::json::FieldError(std::string(field), problem);
}

std::string JsonPullReader::JoinField(std::string_view outer, std::string_view inner) {
  std::string out(outer);
  // An error about an item itself has an empty inner path, so "content[2]" gets no trailing dot.
  if (inner.empty()) return out;
  if (inner.front() != '[' && !out.empty()) out += '.';
  out += inner;
  return out;
}

// Never returns false: text that starts with n but is not null throws in Literal. The result
// exists so that callers can chain it after their test for 'n'.
bool JsonPullReader::ConsumeNull() {
  Literal("null");
  return true;
}

// The byte after the word is not looked at. In "nullx" the x is refused by whatever the caller
// expects next.
void JsonPullReader::Literal(std::string_view word) {
  if (static_cast<size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
    Fail("unexpected text");
  p_ += word.size();
}

// Returns a view into the input, not a copy. A leading zero ends the integer part, so "012" yields
// "0" and the caller then stumbles on the 1.
std::string_view JsonPullReader::Number(bool& integer) {
  Peek();
  const char* start = p_;
  if (p_ < end_ && *p_ == '-') ++p_;
  if (p_ < end_ && *p_ == '0') {
    ++p_;
  } else if (p_ < end_ && *p_ >= '1' && *p_ <= '9') {
    while (p_ < end_ && IsDigit(*p_)) ++p_;
  } else {
    // If the cursor has not moved there was no minus sign, so this was no number at all.
    Fail(start == p_ ? "unexpected text" : "a number needs digits");
  }
  integer = true;
  if (p_ < end_ && *p_ == '.') {
    integer = false;
    ++p_;
    if (p_ >= end_ || !IsDigit(*p_)) Fail("a number needs digits after its point");
    while (p_ < end_ && IsDigit(*p_)) ++p_;
  }
  if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
    integer = false;
    ++p_;
    if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
    if (p_ >= end_ || !IsDigit(*p_)) Fail("a number needs digits in its exponent");
    while (p_ < end_ && IsDigit(*p_)) ++p_;
  }
  return {start, static_cast<size_t>(p_ - start)};
}

// Each digit shifts the value by four bits, so "00e9" gives 0xE9. The cursor ends after the fourth
// digit.
uint32_t JsonPullReader::Hex4() {
  if (end_ - p_ < 4) Fail("a \\u escape needs four hex digits");
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = *p_++;
    value <<= 4;
    if (IsDigit(c))
      value |= static_cast<uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      value |= static_cast<uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      value |= static_cast<uint32_t>(c - 'A' + 10);
    else
      Fail("a \\u escape needs four hex digits");
  }
  return value;
}

// Expects a code point up to 0x10FFFF with surrogates already joined. U+00E9 takes the two-byte
// branch: 0xC0 | 3 gives C3 and 0x80 | 0x29 gives A9.
void JsonPullReader::AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The cursor must stand on the opening quote, which is stepped over unchecked. The old content of
// out is lost, which is why a key held in key_ is only good until a nested object reads its own.
void JsonPullReader::String(std::string& out) {
  out.clear();
  ++p_;  // the opening quote
  for (;;) {
    // Plain bytes go over in one piece.
    const char* run = p_;
    while (p_ < end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
           static_cast<unsigned char>(*p_) < 0x80)
      ++p_;
    out.append(run, static_cast<size_t>(p_ - run));
    if (p_ >= end_) Fail("a string is not closed");
    const auto c = static_cast<unsigned char>(*p_);
    if (c == '"') {
      ++p_;
      return;
    }
    if (c < 0x20) Fail("a control character in a string");
    if (c >= 0x80) {
      const size_t n =
          Utf8Length(reinterpret_cast<const unsigned char*>(p_), reinterpret_cast<const unsigned char*>(end_));
      if (n == 0) Fail("a string is not valid UTF-8");
      out.append(p_, n);
      p_ += n;
      continue;
    }
    // An escape.
    ++p_;
    if (p_ >= end_) Fail("a string is not closed");
    switch (*p_++) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case '/':
        out += '/';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u': {
        uint32_t cp = Hex4();
        // A low half is refused here because a valid one is consumed together with the high half
        // before it.
        if (cp >= 0xDC00 && cp <= 0xDFFF) Fail("a lone low surrogate");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') Fail("a high surrogate without its low half");
          p_ += 2;
          const uint32_t low = Hex4();
          if (low < 0xDC00 || low > 0xDFFF) Fail("a high surrogate without its low half");
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, cp);
        break;
      }
      default:
        Fail("an unknown escape");
    }
  }
}

// Judges by spelling, not value, so 1.0 and 1e3 are refused as non-integers. On any error out
// keeps its old value.
void JsonPullReader::Int(std::string_view field, int32_t& out) {
  const char c = Peek();
  if (c == 'n' && ConsumeNull()) return;
  if (c != '-' && !IsDigit(c)) {
    SkipValue();  // still has to be JSON
    WrongKind(field, "must be an integer");
  }
  bool integer = false;
  const std::string_view text = Number(integer);
  if (!integer) WrongKind(field, "must be an integer");
  // Parsed in 64 bits so that 3000000000 converts and then fails the 32-bit bounds. Longer digit
  // strings overflow even this, and from_chars reports them through error.
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max())
    WrongKind(field, "is out of range");
  out = static_cast<int32_t>(value);
}

void JsonPullReader::Text(std::string_view field, std::string& out) {
  const char c = Peek();
  if (c == 'n' && ConsumeNull()) return;
  if (c != '"') {
    SkipValue();
    WrongKind(field, "must be a string");
  }
  String(out);
}

// The stack of closing brackets replaces recursion. In [1,{"a":2}] the 1 ends a value and the
// comma leads on to the object. The 2 then ends with no comma following, so '}' and ']' are popped
// in turn and the empty stack returns.
void JsonPullReader::SkipValue() {
  std::vector<char> open;  // the closing bracket of each container entered
  for (;;) {
    switch (Peek()) {
      case '{':
        ++p_;
        // An empty container counts as a finished value and is never pushed. Once one is pushed, a
        // value must follow, so [1,] fails.
        if (Consume('}')) break;
        open.push_back('}');
        if (Peek() != '"') Fail("expected a member name");
        String(scratch_);
        Expect(':');
        continue;
      case '[':
        ++p_;
        if (Consume(']')) break;
        open.push_back(']');
        continue;
      case '"':
        String(scratch_);
        break;
      case 't':
        Literal("true");
        break;
      case 'f':
        Literal("false");
        break;
      case 'n':
        Literal("null");
        break;
      // Any other byte lands here too, including the '\0' that Peek gives at the end of input, and
      // Number rejects it.
      default: {
        bool integer = false;
        Number(integer);
        break;
      }
    }
    // A value ended: close what ends here, or go on to the next member or item.
    for (;;) {
      if (open.empty()) return;
      if (Consume(',')) {
        if (open.back() == '}') {
          if (Peek() != '"') Fail("expected a member name");
          String(scratch_);
          Expect(':');
        }
        break;
      }
      // Without a comma the innermost container must close, and that in turn completes a value of
      // the one around it, hence the loop.
      Expect(open.back());
      open.pop_back();
    }
  }
}

void JsonPullReader::End() {
  // Peek also returns '\0' for a real NUL byte in the text, so the position has to be compared as
  // well.
  if (Peek() != '\0' || p_ != end_) Fail("unexpected text after the record");
}

}  // namespace bench_baseline
