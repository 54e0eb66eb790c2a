/*
 * Replaces include objects in a JSON tree with the content of the files they name. The walk
 * rebuilds arrays and objects and copies other values; at an include it checks the path, parses
 * the file and walks the result in turn. The depth counts files, not brackets, and is what stops
 * files that include each other.
 */
#include "game/data/static/TableIncludes.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"

namespace Global::Data {

namespace {
// Depths 0 to 7 may include, so a chain of eight files loads and a ninth throws.
constexpr int kMaxDepth = 8;

bool IsResourcePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) return false;
  // The bound is inclusive so that a trailing slash is caught: for "a/" the second pass starts at
  // 2, the size, and finds an empty segment.
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string_view segment(path.data() + start, end - start);
    if (segment.empty() || segment == "." || segment == ".." || segment.find('\\') != std::string_view::npos)
      return false;
    start = end + 1;
  }
  return true;
}

engine::Json ReadIncluded(const std::string& path) {
  std::string about = "Table include '" + path + "'";
  if (!IsResourcePath(path)) throw engine::ParseError(about + ": not a valid resource path");
  std::filesystem::path file = engine::Paths::dataPath() / (path + ".json");
  // With an error code the file test returns false instead of throwing, so file system errors end
  // as a ParseError too.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    throw engine::ParseError(about + ": no file '" + file.string() + "'");
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // This tests the file stream, which is in a failed state if opening failed. An empty file gets
  // past it and is refused by the parser.
  if (!in) throw engine::ParseError(about + ": cannot read '" + file.string() + "'");
  try {
    return engine::Json::parse(text.str());
  } catch (const engine::Json::parse_error& e) {
    throw engine::ParseError(about + ": not valid JSON: " + e.what());
  }
}

engine::Json Expand(const engine::Json& json, int depth) {
  if (json.is_array()) {
    engine::Json out = engine::Json::array();
    for (const auto& item : json) out.push_back(Expand(item, depth));
    return out;
  }
  if (!json.is_object()) return json;
  if (auto include = json.find("include"); include != json.end()) {
    // Other keys beside "include" would be lost in the replacement, so they are an error.
    if (json.size() != 1 || !include->is_string())
      throw engine::ParseError("A table include must be {\"include\": \"<resource path>\"} alone");
    const std::string& path = include->get_ref<const std::string&>();
    // Tested before the file is opened, so a cycle ends without one more read.
    if (depth >= kMaxDepth) throw engine::ParseError("Table include '" + path + "': nested too deep");
    return Expand(ReadIncluded(path), depth + 1);
  }
  engine::Json out = engine::Json::object();
  for (auto it = json.begin(); it != json.end(); ++it) out[it.key()] = Expand(it.value(), depth);
  return out;
}
}  // namespace

engine::Json ExpandTableIncludes(const engine::Json& json) { return Expand(json, 0); }

}  // namespace Global::Data
