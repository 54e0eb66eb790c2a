// A controller that reuses a base controller (by name) with some of its clips
// replaced by others, clip name to clip name. Assignable wherever a
// controller is.
#pragma once

#include <map>
#include <string>

#include "engine/render/RuntimeAnimatorController.h"

namespace engine {

class AnimatorOverrideController : public RuntimeAnimatorController {
 public:
  AnimatorOverrideController(std::string name, std::string baseController)
      : RuntimeAnimatorController(std::move(name)), base_(std::move(baseController)) {}

  // The base controller's name.
  const std::string& runtimeAnimatorController() const { return base_; }
  void setRuntimeAnimatorController(std::string baseController) { base_ = std::move(baseController); }

  void SetOverride(const std::string& originalClip, std::string overrideClip) {
    overrides_[originalClip] = std::move(overrideClip);
  }
  // The clip played in place of `originalClip`: its override, else itself.
  std::string operator[](const std::string& originalClip) const {
    auto it = overrides_.find(originalClip);
    return it == overrides_.end() ? originalClip : it->second;
  }
  const std::map<std::string, std::string>& overrides() const { return overrides_; }

 private:
  std::string base_;
  std::map<std::string, std::string> overrides_;
};

}  // namespace engine
