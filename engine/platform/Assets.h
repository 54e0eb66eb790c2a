// Data assets: typed objects loaded by resource path from JSON files.
//
// The asset at resource path "ScriptableObjects/StateObjects/StateManager" is
// the file <data path>/ScriptableObjects/StateObjects/StateManager.json, an
// object whose "$type" names a registered asset class and whose other keys are
// its fields (read by the class's Read()). Its name is its "name" key, else the
// last segment of its path. A field that refers to another asset holds that
// asset's resource path, or the asset itself inline (an object with a "$type");
// null refers to none. A field that refers to a template holds the prefab's name.
//
// Read() implementations read plain fields with the helpers of
// engine/platform/Json.h (json::Read / json::ReadRequired: a missing key keeps
// the default, a key of the wrong type throws ParseError naming it) and
// references with the AssetReader.
//
// Loaded assets are shared: one object per path for the life of the
// Application. An asset is cached before its Read() runs, so references that
// go round in a circle meet the same object (not read yet at that point).
// OnEnable runs when an asset has been read; OnDisable when it is unloaded
// (UnloadAll, or the Application ending), in reverse order of enabling, before
// any of them is freed. A load that fails leaves nothing behind: what it
// created and enabled is disabled and freed again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/platform/JsonFwd.h"

namespace engine {

class AssetReader;

class ScriptableObject : public Object {
 public:
  // Reads the fields from the asset's JSON. Unknown keys are ignored; a key of
  // the wrong type throws ParseError.
  virtual void Read(const Json& json, AssetReader& reader) {
    (void)json;
    (void)reader;
  }
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  const std::string& name() const override { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // The resource path it was loaded from (empty for inline and created assets).
  const std::string& resourcePath() const { return resourcePath_; }

 private:
  friend class AssetDatabase;
  std::string name_;
  std::string resourcePath_;
};

// Helpers for Read(): references to other assets, by path or inline.
class AssetReader {
 public:
  explicit AssetReader(class AssetDatabase& db, std::string path) : db_(db), path_(std::move(path)) {}
  // The resource path of the asset being read (of the enclosing one for inline assets).
  const std::string& path() const { return path_; }

  // The asset a field refers to (a path or an inline object); nullptr for null.
  // Throws ParseError when it cannot be loaded or is not a T.
  template <class T>
  T* Ref(const Json& value);
  template <class T>
  std::vector<T*> RefList(const Json& value);
  ScriptableObject* RefAny(const Json& value);

 private:
  // RefAny of each item of a list (none for null), in order; throws
  // ParseError when `value` is not a list. Out of line so that this header
  // needs only the JSON forward declarations.
  void RefEach(const Json& value, const std::function<void(ScriptableObject*)>& each);
  template <class T>
  T* Typed(ScriptableObject* any);

  AssetDatabase& db_;
  std::string path_;
};

// The loaded assets of one Application.
class AssetDatabase : public ApplicationService {
 public:
  using Factory = std::function<std::unique_ptr<ScriptableObject>()>;

  ~AssetDatabase() override;
  static AssetDatabase& Current();

  // The asset class registry (process-wide; registering a name again replaces it).
  static void RegisterType(std::string typeName, Factory factory);
  template <class T>
  static void RegisterType(std::string typeName) {
    RegisterType(std::move(typeName), [] { return std::make_unique<T>(); });
  }
  static bool IsTypeRegistered(std::string_view typeName);

  // Loads (or returns the loaded) asset. Throws LookupError (no such file,
  // unknown type, a path that leaves the data folder) or ParseError (bad JSON,
  // a field of the wrong type, a reference that cannot be loaded), naming the path.
  ScriptableObject* Load(std::string_view path);
  // Reads an inline asset (an object with "$type"); owned by the database.
  // `context` is the path of the asset that holds it, for messages.
  ScriptableObject* LoadInline(const Json& json, std::string_view context);
  // An asset made in code, owned by the database and enabled (tests, defaults).
  template <class T>
  T* Create(std::string name = {}) {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    raw->setName(std::move(name));
    Adopt(std::move(owned));
    return raw;
  }
  // Registers an asset made in code under a resource path, and enables it
  // (tests). Throws InvalidOperationError when the path is taken.
  void Put(std::string path, std::unique_ptr<ScriptableObject> asset);
  void UnloadAll();

 private:
  struct Mark {
    size_t owned;
    size_t enabled;
  };
  void Adopt(std::unique_ptr<ScriptableObject> asset);
  ScriptableObject* Build(const Json& json, std::string_view context, std::string resourcePath,
                          std::string defaultName);
  void Rollback(Mark mark);

  std::unordered_map<std::string, ScriptableObject*> byPath_;
  std::vector<std::unique_ptr<ScriptableObject>> owned_;  // creation order
  std::vector<ScriptableObject*> enabled_;                // enabling order
};

// Static access to the current Application's AssetDatabase.
class Resources {
 public:
  // nullptr (with a console warning) when missing, unreadable or not a T.
  template <class T>
  static T* Load(std::string_view path) {
    ScriptableObject* any = LoadAny(path);
    if (!any) return nullptr;
    T* typed = dynamic_cast<T*>(any);
    if (!typed) WarnWrongType(path, typeid(T));
    return typed;
  }
  static ScriptableObject* LoadAny(std::string_view path);
  static void UnloadAll();

 private:
  static void WarnWrongType(std::string_view path, const std::type_info& expected);
};

template <class T>
T* AssetReader::Typed(ScriptableObject* any) {
  if (!any) return nullptr;
  T* typed = dynamic_cast<T*>(any);
  if (!typed) throw ParseError("Asset '" + path_ + "': a reference is not of the expected type");
  return typed;
}

template <class T>
T* AssetReader::Ref(const Json& value) {
  return Typed<T>(RefAny(value));
}

template <class T>
std::vector<T*> AssetReader::RefList(const Json& value) {
  std::vector<T*> out;
  RefEach(value, [&](ScriptableObject* any) { out.push_back(Typed<T>(any)); });
  return out;
}

}  // namespace engine
