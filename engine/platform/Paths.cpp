/*
 * Answers where the persistent data and the data set live. Each getter returns the path set in the
 * shared Settings or, when that is empty, works out the default anew from the environment, so no
 * default is cached. The first use of State also registers Paths::Reset with ProcessState, which
 * puts both settings back to empty.
 */
#include "engine/platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/Errors.h"
#include "engine/core/ProcessState.h"

#ifndef STOCKADE_DEFAULT_DATA_DIR
#define STOCKADE_DEFAULT_DATA_DIR "data"
#endif

namespace engine {
namespace {
namespace fs = std::filesystem;

struct Settings {
  fs::path persistent;  // empty: the default
  fs::path data;
};

Settings& State() {
  static Settings settings;
  static bool registered = [] {
    ProcessState::RegisterReset([] { Paths::Reset(); });
    return true;
  }();
  (void)registered;
  return settings;
}

// An environment variable holding an absolute path; empty otherwise.
fs::path AbsoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return {};
  fs::path p(value);
  // A relative value counts as unset, so HOME=games falls through to the account's entry in the
  // user database.
  return p.is_absolute() ? p : fs::path();
}

fs::path HomeFolder() {
  if (fs::path home = AbsoluteFromEnv("HOME"); !home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  throw InvalidOperationError("No home folder to keep the persistent data in");
}

fs::path DefaultPersistentDataPath() {
  if (fs::path xdg = AbsoluteFromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / "stockade";
  return HomeFolder() / ".local" / "share" / "stockade";
}

fs::path DefaultDataPath() {
  const char* env = std::getenv("STOCKADE_DATA_DIR");
  // Unlike HOME and XDG_DATA_HOME, this one may be relative; it then depends on the working
  // directory.
  if (env && *env) return fs::path(env);
  return fs::path(STOCKADE_DEFAULT_DATA_DIR);
}
}  // namespace

fs::path Paths::persistentDataPath() {
  const Settings& s = State();
  return s.persistent.empty() ? DefaultPersistentDataPath() : s.persistent;
}

void Paths::SetPersistentDataPath(fs::path path) { State().persistent = std::move(path); }

fs::path Paths::dataPath() {
  const Settings& s = State();
  return s.data.empty() ? DefaultDataPath() : s.data;
}

void Paths::SetDataPath(fs::path path) { State().data = std::move(path); }

void Paths::Reset() {
  Settings& s = State();
  s.persistent.clear();
  s.data.clear();
}

}  // namespace engine
