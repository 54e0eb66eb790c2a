// Device preferences: integer, float and string values by key, kept in
// "prefs.json" under the persistent data path. Values are read from the file
// on first use (and after the path changes); Save() writes them back, and so
// does the Application when it quits.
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
  static void Save();
  // Forgets what was read (tests; a changed persistent data path).
  static void Reset();
};

}  // namespace engine
