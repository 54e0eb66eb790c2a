/*
 * Turns JSON files into shared, typed assets and manages their lifetime. Load answers from the
 * path cache or reads the file, and Build creates the object through the registered factory,
 * caches it, reads its fields and enables it. References met while reading go through AssetReader
 * back into Load or LoadInline, so loading recurses, and each level can roll back what was added
 * since it began. The owning list and the enabled list are kept apart because their orders differ:
 * an asset is owned before its references, but enabled after them.
 */
#include "engine/platform/Assets.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Console.h"
#include "engine/core/ProcessState.h"
#include "engine/di/Inject.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// One registry for the process, emptied by the reset hook that the first call registers.
// std::less<> lets a string_view be looked up without building a string.
std::map<std::string, AssetDatabase::Factory, std::less<>>& Types() {
  static std::map<std::string, AssetDatabase::Factory, std::less<>> types;
  static bool registered = [] {
    ProcessState::RegisterReset([] { Types().clear(); });
    return true;
  }();
  (void)registered;
  return types;
}

std::string Prefix(std::string_view path) { return "Asset '" + std::string(path) + "'"; }

// Errors already about this asset pass unchanged; others get its path in front.
[[noreturn]] void ThrowAbout(std::string_view path, const std::string& message) {
  // A failure deep in a chain gains one prefix per asset on the way out, such as "Asset 'A': Asset
  // 'B': ...". Whatever was caught leaves here as a ParseError.
  std::string prefix = Prefix(path);
  if (message.starts_with(prefix)) throw ParseError(message);
  throw ParseError(prefix + ": " + message);
}

// A resource path stays inside the data folder: relative, no "." or "..",
// no empty segments.
void CheckResourcePath(const std::string& path) {
  bool ok = !path.empty() && path.front() != '/' && path.find('\0') == std::string::npos;
  // Runs while start <= size, so a trailing slash is seen as an empty last segment: for "a/" the
  // second round starts at 2 and is refused.
  for (size_t start = 0; ok && start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string_view segment(path.data() + start, end - start);
    ok = !segment.empty() && segment != "." && segment != "..";
    start = end + 1;
  }
  if (!ok) throw LookupError(Prefix(path) + ": not a valid resource path");
}

std::string LastSegment(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Json ReadAssetFile(const std::string& path) {
  fs::path file = Paths::dataPath() / (path + ".json");
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) throw LookupError(Prefix(path) + " not found: no file '" + file.string() + "'");
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) throw LookupError(Prefix(path) + ": cannot read '" + file.string() + "'");
  try {
    return Json::parse(text.str());
  } catch (const Json::parse_error& e) {
    throw ParseError(Prefix(path) + ": not valid JSON: " + e.what());
  }
}
}  // namespace

AssetDatabase::~AssetDatabase() { UnloadAll(); }

AssetDatabase& AssetDatabase::Current() { return Application::Current().Service<AssetDatabase>(); }

void AssetDatabase::RegisterType(std::string typeName, Factory factory) {
  if (typeName.empty() || !factory) throw ArgumentError("An asset type needs a name and a factory");
  Types()[std::move(typeName)] = std::move(factory);
}

bool AssetDatabase::IsTypeRegistered(std::string_view typeName) {
  auto& types = Types();
  return types.find(typeName) != types.end();
}

ScriptableObject* AssetDatabase::Load(std::string_view path) {
  std::string key(path);
  // The cache is asked before the path is checked, so an asset registered with Put is found under
  // whatever path it was given.
  if (auto it = byPath_.find(key); it != byPath_.end()) return it->second;
  CheckResourcePath(key);
  Json json = ReadAssetFile(key);
  return Build(json, key, key, LastSegment(key));
}

ScriptableObject* AssetDatabase::LoadInline(const Json& json, std::string_view context) {
  return Build(json, context, {}, {});
}

// Shared by Load and LoadInline. An empty resourcePath marks an inline asset, which is owned but
// not cached. The type and name are checked before anything is added to the database, so those
// errors need no rollback.
ScriptableObject* AssetDatabase::Build(const Json& json, std::string_view context, std::string resourcePath,
                                       std::string defaultName) {
  if (!json.is_object()) throw ParseError(Prefix(context) + ": an asset must be a JSON object");
  auto type = json.find("$type");
  if (type == json.end() || !type->is_string()) throw ParseError(Prefix(context) + ": no \"$type\" string");
  const std::string& typeName = type->get_ref<const std::string&>();
  auto& types = Types();
  auto factory = types.find(typeName);
  if (factory == types.end()) throw LookupError(Prefix(context) + ": unknown type '" + typeName + "'");
  std::string name = std::move(defaultName);
  if (auto n = json.find("name"); n != json.end() && !n->is_null()) {
    if (!n->is_string()) throw ParseError(Prefix(context) + ": \"name\" must be a string");
    name = n->get<std::string>();
  }
  std::unique_ptr<ScriptableObject> owned = factory->second();
  if (!owned) throw LookupError(Prefix(context) + ": the type '" + typeName + "' made no asset");

  // Taken before this asset is added, so a rollback covers it and everything its references load.
  // With 3 assets present, A at index 3 refers to B at index 4; if A then fails, both go and the
  // first 3 stay.
  Mark mark{owned_.size(), enabled_.size()};
  ScriptableObject* asset = owned.get();
  asset->setName(std::move(name));
  asset->resourcePath_ = resourcePath;
  owned_.push_back(std::move(owned));
  // Cached before Read, so that a reference back to it finds this object.
  if (!resourcePath.empty()) byPath_[resourcePath] = asset;
  try {
    AssetReader reader(*this, std::string(context));
    try {
      asset->Read(json, reader);
    } catch (const ParseError& e) {
      ThrowAbout(context, e.what());
    } catch (const Json::exception& e) {
      ThrowAbout(context, e.what());
    }
    asset->OnEnable();
    // Listed only once OnEnable has returned, so an asset whose OnEnable threw gets no OnDisable.
    enabled_.push_back(asset);
  } catch (...) {
    Rollback(mark);
    throw;
  }
  return asset;
}

// Undoes everything added since the mark in two passes: all the OnDisable calls first, then the
// freeing, so an OnDisable can still use the other assets being undone.
void AssetDatabase::Rollback(Mark mark) {
  while (enabled_.size() > mark.enabled) {
    ScriptableObject* asset = enabled_.back();
    // Removed from the list before the call, so that each asset is disabled once even if OnDisable
    // throws.
    enabled_.pop_back();
    try {
      asset->OnDisable();
    } catch (const std::exception& e) {
      Debug::LogException(e, asset);
    }
  }
  while (owned_.size() > mark.owned) {
    auto it = byPath_.find(owned_.back()->resourcePath_);
    // The entry is erased only if it still points to this object. Inline assets have an empty
    // path, which is not a key in the cache.
    if (it != byPath_.end() && it->second == owned_.back().get()) byPath_.erase(it);
    owned_.pop_back();
  }
}

void AssetDatabase::Adopt(std::unique_ptr<ScriptableObject> asset) {
  ScriptableObject* raw = asset.get();
  owned_.push_back(std::move(asset));
  raw->OnEnable();
  enabled_.push_back(raw);
}

void AssetDatabase::Put(std::string path, std::unique_ptr<ScriptableObject> asset) {
  if (path.empty() || !asset) throw ArgumentError("Put needs a resource path and an asset");
  if (byPath_.count(path)) throw InvalidOperationError(Prefix(path) + " is already loaded");
  if (asset->name().empty()) asset->setName(LastSegment(path));
  asset->resourcePath_ = path;
  // Cached before Adopt enables it, so a Load of this path from its OnEnable finds this object.
  byPath_[path] = asset.get();
  Adopt(std::move(asset));
}

void AssetDatabase::UnloadAll() {
  // Taken out first: whatever an OnDisable loads belongs to the next round.
  auto enabled = std::move(enabled_);
  auto owned = std::move(owned_);
  enabled_.clear();
  owned_.clear();
  // With the cache empty, a Load made by an OnDisable below builds a new object instead of
  // returning one about to be freed.
  byPath_.clear();
  for (auto it = enabled.rbegin(); it != enabled.rend(); ++it) {
    try {
      (*it)->OnDisable();
    } catch (const std::exception& e) {
      Debug::LogException(e, *it);
    }
  }
  while (!owned.empty()) owned.pop_back();
}

// Null counts as an empty list, while a null item inside a list reaches the callback as nullptr.
void AssetReader::RefEach(const Json& value, const std::function<void(ScriptableObject*)>& each) {
  if (value.is_null()) return;
  if (!value.is_array()) throw ParseError("Asset '" + path_ + "': expected a list of references");
  for (auto& item : value) each(RefAny(item));
}

// Resolves one reference: a string goes to Load, an object to LoadInline, and null gives nullptr.
// Engine errors from below come out as ParseError about the asset being read.
ScriptableObject* AssetReader::RefAny(const Json& value) {
  if (value.is_null()) return nullptr;
  if (value.is_string()) {
    try {
      return db_.Load(value.get<std::string>());
    } catch (const EngineError& e) {
      ThrowAbout(path_, e.what());
    }
  }
  if (value.is_object()) {
    if (!value.contains("$type")) throw ParseError(Prefix(path_) + ": an inline asset needs a \"$type\"");
    try {
      // The enclosing path is the context, so errors of the inline asset already carry this prefix
      // and ThrowAbout does not add it twice.
      return db_.LoadInline(value, path_);
    } catch (const EngineError& e) {
      ThrowAbout(path_, e.what());
    }
  }
  throw ParseError(Prefix(path_) + ": a reference must be a resource path, an inline asset or null");
}

ScriptableObject* Resources::LoadAny(std::string_view path) {
  // Fetched outside the try, so a failure to get the database reaches the caller instead of
  // becoming a warning.
  AssetDatabase& db = AssetDatabase::Current();
  try {
    return db.Load(path);
  } catch (const std::exception& e) {
    Debug::LogWarning("Resources: cannot load '" + std::string(path) + "': " + e.what());
    return nullptr;
  }
}

void Resources::UnloadAll() {
  if (Application* app = Application::TryCurrent())
    if (auto* db = app->TryService<AssetDatabase>()) db->UnloadAll();
}

void Resources::WarnWrongType(std::string_view path, const std::type_info& expected) {
  Debug::LogWarning("Resources: '" + std::string(path) + "' is not a " + di::TypeName(expected));
}

}  // namespace engine
