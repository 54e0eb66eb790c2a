// A provider cannot build its data because another item's data is unusable
// (the currency capacities need a town hall and known storage levels in the
// village map). The save names that other item's file in its start-up error.
#pragma once

#include <string>

#include "engine/core/Errors.h"
#include "game/data/save/GameLocalDataItemType.h"

namespace Global::GameDataLocalSystem {

class SourceDataError : public engine::LookupError {
 public:
  SourceDataError(GameLocalDataItemType source, const std::string& message)
      : engine::LookupError(message), source_(source) {}
  // The item whose data is at fault.
  GameLocalDataItemType source() const { return source_; }

 private:
  GameLocalDataItemType source_;
};

}  // namespace Global::GameDataLocalSystem
