/*
 * Checks which source wins when Paths works out its persistent and data folders: an explicit
 * setting, an environment variable or a built-in fallback. ScopedEnv changes the environment for
 * one scope and restores it afterwards, while the fixture clears the process state before a test
 * and the Paths settings after it. Changes to the real environment therefore do not leak from one
 * test into the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/platform/Paths.h"
#include "tests/engine/platform/TempDir.h"

using engine::Paths;
namespace fs = std::filesystem;

namespace {
// Sets (or unsets, with nullopt) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The value is copied at once because the pointer from getenv may become invalid when the
    // environment changes. old_ stays empty if the variable was unset, which differs from being
    // set to "".
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // A copy would restore the variable a second time, possibly after a later change.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Kept as a pointer, so the name must outlive this object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ProcessState::ResetForTests(); }
  void TearDown() override { Paths::Reset(); }
};
}  // namespace

TEST_F(PathsTest, PersistentDefaultFollowsXdgThenHome) {
  struct Case {
    std::optional<std::string> xdg;
    fs::path expected;
  };
  const Case cases[] = {
      {"/tmp/xdg-data", "/tmp/xdg-data/stockade"},
      {std::nullopt, "/tmp/some-home/.local/share/stockade"},
      {"", "/tmp/some-home/.local/share/stockade"},
      {"relative/data", "/tmp/some-home/.local/share/stockade"},  // not absolute: ignored
  };
  ScopedEnv home("HOME", "/tmp/some-home");
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(Paths::persistentDataPath(), c.expected) << c.xdg.value_or("(unset)");
  }
}

TEST_F(PathsTest, PersistentPathIsASettingAndReadingCreatesNothing) {
  TempDir dir;
  fs::path chosen = dir.path() / "nested" / "profile";
  Paths::SetPersistentDataPath(chosen);
  EXPECT_EQ(Paths::persistentDataPath(), chosen);
  EXPECT_FALSE(fs::exists(chosen));

  ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg-data");
  // An empty path clears the setting, so the environment decides again.
  Paths::SetPersistentDataPath({});
  EXPECT_EQ(Paths::persistentDataPath(), "/tmp/xdg-data/stockade");
  Paths::SetPersistentDataPath(chosen);
  Paths::Reset();
  EXPECT_EQ(Paths::persistentDataPath(), "/tmp/xdg-data/stockade");
}

TEST_F(PathsTest, DataPathFromSettingThenEnvironmentThenSourceTree) {
  {
    ScopedEnv env("STOCKADE_DATA_DIR", std::nullopt);
    EXPECT_EQ(Paths::dataPath(), fs::path(STOCKADE_SOURCE_DIR) / "data");
  }
  ScopedEnv env("STOCKADE_DATA_DIR", "/srv/stockade-data");
  EXPECT_EQ(Paths::dataPath(), "/srv/stockade-data");
  Paths::SetDataPath("/tmp/other-data");
  EXPECT_EQ(Paths::dataPath(), "/tmp/other-data");
  // Drops the setting but leaves the environment alone, so the variable shows through again.
  engine::ProcessState::ResetForTests();
  EXPECT_EQ(Paths::dataPath(), "/srv/stockade-data");
}
