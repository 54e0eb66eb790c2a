// A balance-table asset whose record can be replaced from backend title-data
// text (StaticDataProvider). Nothing in the game triggers a replacement yet.
#pragma once

#include <string>

#include "engine/platform/Assets.h"

namespace Global::Data {

class BaseStaticData : public engine::ScriptableObject {
 public:
  // Replaces the record by the one parsed from `data` (JSON, field names as
  // keys). Throws engine::ParseError and keeps the old record when it fails.
  virtual void OnUpdateData(const std::string& data) = 0;
};

}  // namespace Global::Data
