// Typed failures. Lookups that "fail" throw one of these; the frame loop and
// task boundaries catch them and write them to the console, so a failure
// never turns into undefined behaviour.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

struct EngineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A required entry (binding, asset, prefab, table row, enum value) is missing.
struct LookupError : EngineError {
  using EngineError::EngineError;
};

// A text or file that cannot be parsed.
struct ParseError : EngineError {
  using EngineError::EngineError;
};

// An argument outside what the operation accepts.
struct ArgumentError : EngineError {
  using EngineError::EngineError;
};

// An operation called in a state that does not allow it.
struct InvalidOperationError : EngineError {
  using EngineError::EngineError;
};

}  // namespace engine
