/*
 * Turns each log call into a ConsoleEntry and hands it to one process-wide sink, which writes to
 * stderr by default. ConsoleCapture installs a sink that stores the entries and puts the previous
 * one back when it goes, so nested captures must end in reverse order.
 */
#include "engine/core/Console.h"

#include <cstdio>
#include <exception>
#include <typeinfo>

namespace engine {
namespace {
bool g_echoInfo = true;

void DefaultSink(const ConsoleEntry& e) {
  // The echo switch is read here and not in Write, so a capture still receives info lines while
  // echo is off.
  if (e.type == LogType::Log && !g_echoInfo) return;
  const char* tag = e.type == LogType::Error ? "error: " : e.type == LogType::Warning ? "warning: " : "";
  std::fprintf(stderr, "%s%s\n", tag, e.message.c_str());
}

Debug::Sink& CurrentSink() {
  // Built on first use, so logging works even during static initialization.
  static Debug::Sink sink = DefaultSink;
  return sink;
}
}  // namespace

void Debug::Log(std::string_view message, const Object* context) { Write(LogType::Log, message, context); }
void Debug::LogWarning(std::string_view message, const Object* context) { Write(LogType::Warning, message, context); }
void Debug::LogError(std::string_view message, const Object* context) { Write(LogType::Error, message, context); }

void Debug::Write(LogType type, std::string_view message, const Object* context) {
  ConsoleEntry entry{type, std::string(message), context};
  if (auto& sink = CurrentSink()) sink(entry);
}

void Debug::LogException(const std::exception& e, const Object* context) {
  LogError(std::string("Exception: ") + e.what(), context);
}

Debug::Sink Debug::SetSink(Sink sink) {
  Sink old = std::move(CurrentSink());
  // An empty function selects the default sink, so SetSink(nullptr) restores stderr output.
  CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
  return old;
}

void Debug::SetEchoInfo(bool echo) { g_echoInfo = echo; }

ConsoleCapture::ConsoleCapture() {
  // The sink holds this object's address, so the capture has to stay in place while installed.
  previous_ = Debug::SetSink([this](const ConsoleEntry& e) { entries_.push_back(e); });
}

ConsoleCapture::~ConsoleCapture() { Debug::SetSink(std::move(previous_)); }

std::vector<std::string> ConsoleCapture::Messages(LogType type) const {
  std::vector<std::string> out;
  for (auto& e : entries_)
    if (e.type == type) out.push_back(e.message);
  return out;
}

// Case-sensitive; an empty text matches as soon as one entry exists.
bool ConsoleCapture::Contains(std::string_view text) const {
  for (auto& e : entries_)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

bool ConsoleCapture::Contains(LogType type, std::string_view text) const {
  for (auto& e : entries_)
    if (e.type == type && e.message.find(text) != std::string::npos) return true;
  return false;
}

size_t ConsoleCapture::Count(LogType type) const {
  size_t n = 0;
  for (auto& e : entries_) n += e.type == type;
  return n;
}

}  // namespace engine
