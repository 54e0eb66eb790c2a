// Enumeration member names looked up by the type's name, for authored data
// that names an enumeration in text (a value picker set to "ClanType"). The
// game registers its enumerations once at start; the table is process-wide
// and safe to read from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"

namespace engine {

// A value cannot be taken as the type asked for (a name that is no
// registered enumeration).
struct InvalidCastError : EngineError {
  using EngineError::EngineError;
};

class EnumNames {
 public:
  // Registers the type's member names in declaration order; a second
  // registration under the same name replaces the first.
  static void Register(std::string typeName, std::vector<std::string> names);
  template <ReflectedEnum E>
  static void Register(std::string typeName) {
    Register(std::move(typeName), EnumInfoOf<E>().names);
  }
  // Forgets a type (tests, or data unloaded).
  static void Unregister(std::string_view typeName);

  // The names, in declaration order; nullopt when no type has that name.
  static std::optional<std::vector<std::string>> Find(std::string_view typeName);
  // The names; throws InvalidCastError "Invalid enum type." + typeName when
  // no type has that name.
  static std::vector<std::string> Get(std::string_view typeName);
};

}  // namespace engine
