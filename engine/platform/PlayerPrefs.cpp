/*
 * Keeps preferences as one JSON object in memory, read from prefs.json in the persistent data
 * folder at first use and written back by Save. Getters go through Find and return the default
 * when the key is absent or its value has another kind. Setters go through Put, which marks the
 * store dirty and asks the Application, if there is one, for the service that saves on quit.
 */
#include "engine/platform/PlayerPrefs.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct Store {
  bool loaded = false;
  fs::path folder;  // the persistent data path the values were read from
  Json values = Json::object();
  bool dirty = false;
};

Store& State() {
  static Store store;
  static bool registered = [] {
    ProcessState::RegisterReset([] { PlayerPrefs::Reset(); });
    return true;
  }();
  (void)registered;
  return store;
}

fs::path FileIn(const fs::path& folder) { return folder / "prefs.json"; }

void LoadFrom(Store& s, const fs::path& folder) {
  // Marked loaded and empty before the file is touched, so a missing or broken file leaves an
  // empty store and is not read again on every call.
  s.loaded = true;
  s.folder = folder;
  s.values = Json::object();
  s.dirty = false;
  fs::path file = FileIn(folder);
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  Json parsed = in ? Json::parse(text.str(), nullptr, false) : Json(Json::value_t::discarded);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Debug::LogWarning("PlayerPrefs: '" + file.string() + "' is not a valid preferences file; starting empty");
    return;
  }
  s.values = std::move(parsed);
}

// Saves what is unsaved when the Application quits.
class QuitSave : public ApplicationService {
 public:
  QuitSave() : hook_(Application::Current().quitting().Add([] { PlayerPrefs::Save(); })) {}

 private:
  Subscription hook_;
};

// Compares the folder on each call, so a changed persistent data path switches to the other file.
// Unsaved values of the old folder are dropped then, so Save must come before the change.
Store& Loaded() {
  Store& s = State();
  fs::path folder = Paths::persistentDataPath();
  if (!s.loaded || folder != s.folder) LoadFrom(s, folder);
  return s;
}

const Json* Find(std::string_view key) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  return it == s.values.end() ? nullptr : &*it;
}

void Put(std::string_view key, Json value) {
  Store& s = Loaded();
  s.values[std::string(key)] = std::move(value);
  s.dirty = true;
  if (Application* app = Application::TryCurrent()) app->Service<QuitSave>();
}

bool WriteFile(const fs::path& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Each call stands before `&& ok` so that it runs even after a failed step and the file still
  // gets closed. fflush must precede fsync, which covers only what has left the stdio buffer.
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(::fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  return ok;
}
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const Json* v = Find(key);
  if (!v || !v->is_number_integer()) return defaultValue;
  // Parsed non-negative numbers are unsigned; read as long long, 18446744073709551615 would turn
  // into -1 and pass the range check.
  if (v->is_number_unsigned()) {
    auto u = v->get<unsigned long long>();
    return std::in_range<int>(u) ? static_cast<int>(u) : defaultValue;
  }
  auto i = v->get<long long>();
  return std::in_range<int>(i) ? static_cast<int>(i) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const Json* v = Find(key);
  return v && v->is_number_float() ? static_cast<float>(v->get<double>()) : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, json::FloatValue(value)); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const Json* v = Find(key);
  return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(std::string_view key) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
  Store& s = Loaded();
  s.values = Json::object();
  s.dirty = true;
}

void PlayerPrefs::Save() {
  Store& s = Loaded();
  if (!s.dirty) return;
  fs::path file = FileIn(s.folder);
  // The process id keeps two processes from sharing a temporary file, and the same folder lets
  // rename replace the target in one step.
  fs::path temp = s.folder / ("prefs.json.tmp" + std::to_string(::getpid()));
  std::string text;
  try {
    text = json::Dump(s.values);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("PlayerPrefs: cannot save: ") + e.what());
    return;
  }
  std::error_code ec;
  fs::create_directories(s.folder, ec);
  if (!ec && !WriteFile(temp, text)) ec = std::make_error_code(std::errc::io_error);
  if (!ec) fs::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    Debug::LogError("PlayerPrefs: cannot write '" + file.string() + "': " + ec.message());
    return;
  }
  // Reached only after the rename, so a failed Save leaves the store dirty and the next one tries
  // again.
  s.dirty = false;
}

void PlayerPrefs::Reset() {
  // State rather than Loaded, so resetting reads no file; unsaved values are lost.
  Store& s = State();
  s.loaded = false;
  s.folder.clear();
  s.values = Json::object();
  s.dirty = false;
}

}  // namespace engine
