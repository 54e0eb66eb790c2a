/*
 * Maps type names to member name lists in one table; every access locks its mutex, and lookups
 * hand out copies, so callers hold nothing that a later Register or Unregister could change.
 */
#include "engine/core/EnumNames.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct Table {
  std::mutex mutex;
  // std::less<> lets find take a string_view without building a string.
  std::map<std::string, std::vector<std::string>, std::less<>> types;
};

// Built on first use, so registration during static initialization works too.
Table& table() {
  static Table t;
  return t;
}

}  // namespace

void EnumNames::Register(std::string typeName, std::vector<std::string> names) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  t.types.insert_or_assign(std::move(typeName), std::move(names));
}

void EnumNames::Unregister(std::string_view typeName) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  if (auto it = t.types.find(typeName); it != t.types.end()) t.types.erase(it);
}

std::optional<std::vector<std::string>> EnumNames::Find(std::string_view typeName) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.types.find(typeName);
  if (it == t.types.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> EnumNames::Get(std::string_view typeName) {
  auto names = Find(typeName);
  if (!names) throw InvalidCastError("Invalid enum type." + std::string(typeName));
  return std::move(*names);
}

}  // namespace engine
