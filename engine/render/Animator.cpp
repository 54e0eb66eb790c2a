#include "engine/render/Animator.h"

#include "engine/core/Time.h"

namespace engine {

void Animator::setRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
  controller_ = std::move(controller);
  state_.clear();
}

void Animator::setRuntimeAnimatorController(const std::string& name) {
  setRuntimeAnimatorController(name.empty() ? nullptr : std::make_shared<RuntimeAnimatorController>(name));
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

int Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

void Animator::SetTrigger(const std::string& name) { triggers_[name] = Time::frameCount(); }

bool Animator::GetTrigger(const std::string& name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() && Time::frameCount() <= it->second + 1;
}

bool Animator::ConsumeTrigger(const std::string& name) {
  bool set = GetTrigger(name);
  triggers_.erase(name);
  return set;
}

}  // namespace engine
