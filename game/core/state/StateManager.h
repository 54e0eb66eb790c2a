// The asset that lists the state machines; start-up initialises each of them.
#pragma once

#include <vector>

#include "engine/platform/Assets.h"
#include "game/core/state/BaseMachine.h"

namespace Core {

class StateManager final : public engine::ScriptableObject {
 public:
  // Initialises every listed machine, in list order, with no arguments.
  void Initialize();

  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<BaseMachine*> machines;
};

}  // namespace Core
