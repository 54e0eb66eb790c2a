// A data asset whose record the local save keeps in a file: the change event
// and the two hooks most providers leave empty.
#pragma once

#include "engine/core/Event.h"
#include "engine/platform/Assets.h"
#include "game/data/save/ILocalDataProvider.h"

namespace Global::GameDataLocalSystem {

class LocalDataProviderAsset : public engine::ScriptableObject, public ILocalDataProvider {
 public:
  engine::Event<>& OnDataUpdated() override { return onDataUpdated_; }
  void Initialize() override {}
  void RemoveListeners() override {}

 protected:
  engine::Event<> onDataUpdated_;
};

}  // namespace Global::GameDataLocalSystem
