// The start-up load failed on one save file: it could not be read or parsed,
// its data is unusable, or its clean data could not be written. The file is
// left as it was.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Errors.h"

namespace Global::GameDataLocalSystem {

class LocalDataError : public engine::EngineError {
 public:
  LocalDataError(std::filesystem::path file, std::string reason)
      : engine::EngineError("Save file '" + file.string() + "': " + reason),
        file_(std::move(file)),
        reason_(std::move(reason)) {}
  const std::filesystem::path& file() const { return file_; }
  const std::string& reason() const { return reason_; }

 private:
  std::filesystem::path file_;
  std::string reason_;
};

}  // namespace Global::GameDataLocalSystem
