#include "game/data/save/LocalDataJson.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Global::GameDataLocalSystem::LocalDataJson {

namespace {

// Builds the tree as nlohmann's own parser does, with two differences: it
// refuses nesting past kMaxDepth before going deeper (deep trees overflow the
// stack wherever they are walked or copied), and it finds an object's keys
// through a hash, where the ordered object's own lookup is linear and a file
// with many keys would load in quadratic time.
class RecordBuilder final : public nlohmann::json_sax<engine::Json> {
 public:
  engine::Json root;

  bool null() override { return Put(nullptr); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override { return Put(value); }
  bool number_unsigned(number_unsigned_t value) override { return Put(value); }
  bool number_float(number_float_t value, const string_t&) override { return Put(value); }
  bool string(string_t& value) override { return Put(std::move(value)); }
  bool binary(binary_t& value) override { return Put(engine::Json::binary(std::move(value))); }

  bool start_object(std::size_t) override { return Open(engine::Json::object()); }
  bool key(string_t& name) override {
    Level& level = stack_.back();
    auto& members = level.value->get_ref<engine::Json::object_t&>();
    const size_t at = level.Find(members, name);
    if (at == members.size()) {
      level.Add(name, at);
      members.emplace_back(std::move(name), nullptr);
      member_ = &members.back().second;
    } else {
      // A key given twice keeps its first place and its last value, as nlohmann's parser does.
      member_ = &(members.begin() + static_cast<std::ptrdiff_t>(at))->second;
      *member_ = nullptr;
    }
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(engine::Json::array()); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    throw engine::ParseError(std::string("not valid JSON: ") + e.what());
  }

 private:
  // An open container; a large object also indexes its keys.
  struct Level {
    static constexpr size_t kIndexFrom = 16;

    engine::Json* value;
    std::unordered_map<std::string, size_t> keys;

    // The member's place, or members.size() when it is new.
    size_t Find(const engine::Json::object_t& members, const std::string& name) {
      if (members.size() < kIndexFrom) {
        for (size_t i = 0; i < members.size(); ++i)
          if ((members.begin() + static_cast<std::ptrdiff_t>(i))->first == name) return i;
        return members.size();
      }
      if (keys.empty())
        for (size_t i = 0; i < members.size(); ++i)
          keys.emplace((members.begin() + static_cast<std::ptrdiff_t>(i))->first, i);
      auto it = keys.find(name);
      return it == keys.end() ? members.size() : it->second;
    }
    void Add(const std::string& name, size_t at) {
      if (!keys.empty()) keys.emplace(name, at);
    }
  };

  // Where the next value goes: the root, an array's end or the member just keyed.
  engine::Json* Place(engine::Json&& value) {
    if (stack_.empty()) {
      root = std::move(value);
      return &root;
    }
    engine::Json& top = *stack_.back().value;
    if (top.is_array()) {
      auto& items = top.get_ref<engine::Json::array_t&>();
      items.push_back(std::move(value));
      return &items.back();
    }
    *member_ = std::move(value);
    return member_;
  }
  bool Put(engine::Json&& value) {
    Place(std::move(value));
    return true;
  }
  bool Open(engine::Json&& container) {
    if (stack_.size() >= kMaxDepth)
      throw engine::ParseError("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    // The open container is the last one placed in its parent, which grows no
    // more until it closes, so the pointer stays good.
    stack_.push_back(Level{Place(std::move(container)), {}});
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }

  std::vector<Level> stack_;
  engine::Json* member_ = nullptr;
};

}  // namespace

engine::Json ParseRecord(std::string_view text) {
  RecordBuilder builder;
  engine::Json::sax_parse(text, &builder);
  if (!builder.root.is_object()) throw engine::ParseError("not a JSON object");
  return std::move(builder.root);
}

}  // namespace Global::GameDataLocalSystem::LocalDataJson
