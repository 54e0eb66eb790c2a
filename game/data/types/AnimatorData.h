// Animator overrides by level, shared by building and soldier types. An
// override is held by name; the render layer resolves it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"

namespace Global::Data {

struct AnimatorModel {
  // Authored, not consulted: models are taken by position.
  int32_t Level = 0;
  // The override's name; empty for none.
  std::string Animator;

  void FromJson(const engine::Json& json);
};

class AnimatorData final : public engine::ScriptableObject {
 public:
  // The model at position level - 1; the last model beyond the list. Levels
  // start at 1: below that, or with no models, throws engine::LookupError.
  const std::string& GetAnimatorByLevel(int level) const;

  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<AnimatorModel> _models;
};

}  // namespace Global::Data
