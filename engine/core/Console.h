// The engine console: info, warning and error lines. By default they go to
// stderr; tests capture them with ConsoleCapture. Messages may carry a
// context object, as a link for the reader.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogType { Log, Warning, Error };

struct ConsoleEntry {
  LogType type;
  std::string message;
  const Object* context = nullptr;
};

class Debug {
 public:
  static void Log(std::string_view message, const Object* context = nullptr);
  static void LogWarning(std::string_view message, const Object* context = nullptr);
  static void LogError(std::string_view message, const Object* context = nullptr);
  static void Write(LogType type, std::string_view message, const Object* context = nullptr);
  // Writes an exception caught at a frame or task boundary.
  static void LogException(const std::exception& e, const Object* context = nullptr);

  using Sink = std::function<void(const ConsoleEntry&)>;
  // Replaces the default sink (stderr); returns the previous one.
  static Sink SetSink(Sink sink);
  // Whether the default sink also writes info lines (warnings and errors always).
  static void SetEchoInfo(bool echo);
};

// Collects every console line while alive; nothing reaches stderr meanwhile.
class ConsoleCapture {
 public:
  ConsoleCapture();
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  const std::vector<ConsoleEntry>& entries() const { return entries_; }
  std::vector<std::string> Messages(LogType type) const;
  bool Contains(std::string_view text) const;
  bool Contains(LogType type, std::string_view text) const;
  size_t Count(LogType type) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<ConsoleEntry> entries_;
  Debug::Sink previous_;
};

}  // namespace engine
