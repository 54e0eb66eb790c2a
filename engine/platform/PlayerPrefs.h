// Device preferences: integer, float and string values by key, kept in
// "prefs.json" (a JSON object) under the persistent data path. A value keeps
// its kind: getting a key stored as another kind gives the default.
//
// Values are read from the file on first use, and again when the persistent
// data path has changed since (unsaved changes of the old folder are dropped).
// Save() writes them back atomically when something changed, and so does the
// Application when it quits. A file that cannot be parsed is reported on the
// console and read as empty; it stays as it is until a value is set and saved.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the values when they changed since they were read or saved; a
  // failure is written to the console and the values stay unsaved.
  static void Save();
  // Forgets what was read, unsaved changes included (tests).
  static void Reset();
};

}  // namespace engine
