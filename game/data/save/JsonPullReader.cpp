/*
 * Copies a save text into a padded buffer, has simdjson index and check it, then converts one
 * value at a time as the caller asks. Until the root is opened or skipped, atRoot_ sends the calls
 * to doc_; after that they go to value_, which the Object and List templates point at the next
 * member or item before each callback. Values come strictly in text order, so each must be read or
 * skipped once, and End is called last. Check and Fail report broken syntax, WrongKind a
 * well-formed value of the wrong type.
 */
#include "game/data/save/JsonPullReader.h"

#include <limits>

namespace Global::GameDataLocalSystem {

namespace ondemand = simdjson::ondemand;

namespace {
// Our words for what simdjson finds wrong.
const char* Reason(simdjson::error_code error) {
  switch (error) {
    case simdjson::EMPTY:
      return "no value";
    case simdjson::UTF8_ERROR:
      return "the text is not valid UTF-8";
    case simdjson::UNCLOSED_STRING:
      return "a string is not closed";
    case simdjson::UNESCAPED_CHARS:
      return "a control character in a string";
    case simdjson::STRING_ERROR:
      return "a string has a bad escape";
    case simdjson::NUMBER_ERROR:
      return "a malformed number";
    case simdjson::T_ATOM_ERROR:
    case simdjson::F_ATOM_ERROR:
    case simdjson::N_ATOM_ERROR:
    case simdjson::INCORRECT_TYPE:
      return "unexpected text";
    case simdjson::TAPE_ERROR:
      return "misplaced or missing ',', ':', brackets or member names";
    case simdjson::INCOMPLETE_ARRAY_OR_OBJECT:
      return "a list or object is not closed";
    default:
      return simdjson::error_message(error);
  }
}
}  // namespace

// A village map is read at every load; its parser's buffers are worth
// keeping. One is kept, for whichever reader comes next on any thread.
std::unique_ptr<JsonPullReader::Workspace> JsonPullReader::TakeWorkspace() {
  std::lock_guard lock(spareMutex_);
  // Moving the spare out leaves it null, so a second reader alive at the same time gets a
  // workspace of its own.
  return spare_ ? std::move(spare_) : std::make_unique<Workspace>();
}

JsonPullReader::JsonPullReader(std::string_view text) : work_(TakeWorkspace()) {
  work_->text.assign(text);
  work_->text.append(simdjson::SIMDJSON_PADDING, ' ');
  text_ = std::string_view(work_->text.data(), text.size());
  // The parser is told both the text's length and the larger size of the padded buffer. The views
  // and positions it gives refer to this copy, not to the caller's text.
  Check(work_->parser.iterate(text_.data(), text_.size(), work_->text.size()).get(doc_));
  // Set only once iterate has succeeded; before that doc_ has no position, and Where returns an
  // empty string instead of asking it.
  started_ = true;
}

JsonPullReader::~JsonPullReader() {
  std::lock_guard lock(spareMutex_);
  // Only one workspace is kept; if a spare is already there, this one is freed with the reader.
  // The next reader overwrites the kept text, which is why keys must not outlive this reader.
  if (!spare_) spare_ = std::move(work_);
}

std::string JsonPullReader::Where() {
  const char* at = nullptr;
  if (!started_ || doc_.current_location().get(at)) return "";
  return " at byte " + std::to_string(at - text_.data());
}

void JsonPullReader::Fail(const char* what) {
  throw engine::ParseError(std::string("not valid JSON: ") + what + Where());
}

void JsonPullReader::Fail(simdjson::error_code error) { Fail(Reason(error)); }

// Knows only the innermost name. Object and List catch the error on its way out and put their own
// names in front.
void JsonPullReader::WrongKind(std::string_view field, const char* problem) {
  throw engine::json::FieldError(std::string(field), problem);
}

std::string JsonPullReader::JoinField(std::string_view outer, std::string_view inner) {
  std::string out(outer);
  if (inner.empty()) return out;
  // An index joins without a dot: "content" and "[2].level" give "content[2].level".
  if (inner.front() != '[' && !out.empty()) out += '.';
  out += inner;
  return out;
}

void JsonPullReader::Enter() {
  // Counts before comparing, so level 64 passes and level 65 throws. Walk shares this counter, so
  // a skipped value starts from the depth already reached.
  if (++depth_ <= kMaxDepth) return;
  throw engine::ParseError("nested deeper than " + std::to_string(kMaxDepth) + " levels" + Where());
}

// Looks without consuming, and simdjson judges by the first character alone. The full spelling is
// checked when the value is read.
ondemand::json_type JsonPullReader::Type() {
  ondemand::json_type type;
  Check((atRoot_ ? doc_.type() : value_->type()).get(type));
  return type;
}

bool JsonPullReader::AtObject() { return Type() == ondemand::json_type::object; }

// Returns false only when the value is of another kind; a misspelt null throws. Callers can
// therefore treat true as a value fully consumed.
bool JsonPullReader::ConsumeNull() {
  if (Type() != ondemand::json_type::null) return false;
  bool null = false;
  if (atRoot_) {
    // The whole text is that word (simdjson's own check misreads white
    // space after it).
    const char* at = nullptr;
    Check(doc_.current_location().get(at));
    std::string_view rest(at, static_cast<size_t>(text_.data() + text_.size() - at));
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\n' || rest.back() == '\r'))
      rest.remove_suffix(1);
    // The document has not moved past the word here, so rootNull_ tells End not to test the
    // position. The comparison has already ruled out trailing text.
    null = rootNull_ = rest == "null";
  } else {
    Check(value_->is_null().get(null));
  }
  if (!null) Fail("unexpected text");
  return true;
}

bool JsonPullReader::Open(std::string_view name, ondemand::object& out) {
  const ondemand::json_type type = Type();
  if (type == ondemand::json_type::null && ConsumeNull()) return false;
  if (type != ondemand::json_type::object) {
    SkipValue();  // still has to be JSON
    WrongKind(name, "must be an object");
  }
  Check((atRoot_ ? doc_.get_object() : value_->get_object()).get(out));
  // From here on the values come through value_, which Object or List sets before the caller can
  // read anything.
  atRoot_ = false;
  return true;
}

bool JsonPullReader::Open(std::string_view name, ondemand::array& out) {
  const ondemand::json_type type = Type();
  if (type == ondemand::json_type::null && ConsumeNull()) return false;
  if (type != ondemand::json_type::array) {
    SkipValue();
    WrongKind(name, "must be a list");
  }
  Check((atRoot_ ? doc_.get_array() : value_->get_array()).get(out));
  atRoot_ = false;
  return true;
}

void JsonPullReader::Int(std::string_view field, int32_t& out) {
  int64_t value = 0;
  // The usual case, tried without asking for the type first. A failed get_int64 does not consume
  // the value, so the code below can still examine it.
  if (!atRoot_ && value_->get_int64().get(value) == simdjson::SUCCESS) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
      WrongKind(field, "is out of range");
    out = static_cast<int32_t>(value);
    return;
  }
  // Not a plain integer: say why.
  const ondemand::json_type type = Type();
  if (type == ondemand::json_type::null && ConsumeNull()) return;
  if (type != ondemand::json_type::number) {
    SkipValue();  // still has to be JSON
    WrongKind(field, "must be an integer");
  }
  ondemand::number number;
  Check((atRoot_ ? doc_.get_number() : value_->get_number()).get(number));
  // 3.5 ends here as not an integer, while 9223372036854775808, one above the int64 maximum, is an
  // integer that is out of range.
  if (number.is_double()) WrongKind(field, "must be an integer");
  if (number.is_uint64()) WrongKind(field, "is out of range");  // above int64
  value = number.get_int64();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    WrongKind(field, "is out of range");
  out = static_cast<int32_t>(value);
}

void JsonPullReader::Text(std::string_view field, std::string& out) {
  std::string_view text;
  if (!atRoot_) {
    const std::string_view token = value_->raw_json_token();
    // A string without escapes is copied straight from the text. One with a backslash falls
    // through to get_string, which decodes it first.
    if (token.front() == '"' && Plain(token.data() + 1, text)) {
      ondemand::raw_json_string raw;
      Check(value_->get_raw_json_string().get(raw));  // steps over it
      out.assign(text);
      return;
    }
  }
  const ondemand::json_type type = Type();
  if (type == ondemand::json_type::null && ConsumeNull()) return;
  if (type != ondemand::json_type::string) {
    SkipValue();
    WrongKind(field, "must be a string");
  }
  Check((atRoot_ ? doc_.get_string() : value_->get_string()).get(text));
  out.assign(text);
}

void JsonPullReader::Bool(std::string_view field, bool& out) {
  const ondemand::json_type type = Type();
  if (type == ondemand::json_type::null && ConsumeNull()) return;
  if (type != ondemand::json_type::boolean) {
    SkipValue();
    WrongKind(field, "must be true or false");
  }
  // Type has seen only the first letter, so this call is what refuses a word such as "trve".
  Check((atRoot_ ? doc_.get_bool() : value_->get_bool()).get(out));
}

// Reads a value through, checking every part of it: On-Demand's own skip
// only balances the brackets. The depth bounds the recursion.
template <class V>
void JsonPullReader::Walk(V& value) {
  ondemand::json_type type;
  Check(value.type().get(type));
  switch (type) {
    case ondemand::json_type::object: {
      ondemand::object object;
      Check(value.get_object().get(object));
      Enter();
      for (auto member : object) {
        ondemand::field field;
        std::string_view key;
        Check(std::move(member).get(field));
        // The key is decoded only to check its escapes; its text is not used.
        Check(field.unescaped_key().get(key));
        Walk(field.value());
      }
      Leave();
      break;
    }
    case ondemand::json_type::array: {
      ondemand::array array;
      Check(value.get_array().get(array));
      Enter();
      for (auto item : array) {
        ondemand::value child;
        Check(std::move(item).get(child));
        Walk(child);
      }
      Leave();
      break;
    }
    case ondemand::json_type::string: {
      std::string_view text;
      Check(value.get_string().get(text));
      break;
    }
    case ondemand::json_type::number: {
      ondemand::number number;
      Check(value.get_number().get(number));
      break;
    }
    case ondemand::json_type::boolean: {
      bool flag;
      Check(value.get_bool().get(flag));
      break;
    }
    case ondemand::json_type::null: {
      bool null = false;
      Check(value.is_null().get(null));
      if (!null) Fail("unexpected text");
      break;
    }
  }
}

void JsonPullReader::SkipValue() {
  if (!atRoot_) return Walk(*value_);
  // A null root goes through ConsumeNull, which copes with white space after the word and sets
  // rootNull_ for End.
  if (Type() == ondemand::json_type::null) {
    ConsumeNull();
  } else {
    Walk(doc_);
  }
  atRoot_ = false;
}

void JsonPullReader::End() {
  const char* at = nullptr;
  // Once the root is fully read, an out-of-bounds location means no token is left. Any other
  // result means that something follows.
  if (!rootNull_ && doc_.current_location().get(at) != simdjson::OUT_OF_BOUNDS)
    Fail("unexpected text after the record");
}

}  // namespace Global::GameDataLocalSystem
