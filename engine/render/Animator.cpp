/*
 * Keeps parameters and per-layer states in maps keyed by integer. Names go through StringToHash,
 * which also records them in a process-wide table behind a mutex. Both Play forms end in PlayOn,
 * which creates or updates the layer's entry, and the current-state getters read it back through
 * Layer. A trigger stores the frame it was set in and expires by comparison, with no per-frame
 * work.
 */
#include "engine/render/Animator.h"

#include <mutex>

#include "engine/core/Time.h"

namespace engine {

namespace {
// Names seen by StringToHash, so a state played by hash can still be read by
// name. Guarded: ids may be computed on any thread.
std::mutex& NamesMutex() {
  static std::mutex m;
  return m;
}
std::unordered_map<int, std::string>& KnownNames() {
  static std::unordered_map<int, std::string> names;
  return names;
}
// Static, so that currentStateName can return a reference even when the layer has no state.
const std::string& NoName() {
  static const std::string empty;
  return empty;
}
}  // namespace

int Animator::StringToHash(const std::string& name) {
  // Unsigned, so the multiplication wraps as the hash needs; results above INT_MAX become negative
  // ids.
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  int id = static_cast<int>(h);
  std::lock_guard lock(NamesMutex());
  // The first name to give an id keeps it; a later name with the same hash does not replace it.
  KnownNames().try_emplace(id, name);
  return id;
}

void Animator::setRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
  controller_ = std::move(controller);
  layers_.clear();
}

void Animator::setRuntimeAnimatorController(const std::string& name) {
  setRuntimeAnimatorController(name.empty() ? nullptr : std::make_shared<RuntimeAnimatorController>(name));
}

bool Animator::GetBool(int id) const {
  auto it = bools_.find(id);
  return it != bools_.end() && it->second;
}

float Animator::GetFloat(int id) const {
  auto it = floats_.find(id);
  return it == floats_.end() ? 0.0f : it->second;
}

int Animator::GetInteger(int id) const {
  auto it = ints_.find(id);
  return it == ints_.end() ? 0 : it->second;
}

void Animator::SetTrigger(int id) { triggers_[id] = Time::frameCount(); }

bool Animator::GetTrigger(int id) const {
  auto it = triggers_.find(id);
  // An expired entry stays in the map until it is set again or erased; this test alone makes it
  // read false.
  return it != triggers_.end() && Time::frameCount() <= it->second + 1;
}

bool Animator::ConsumeTrigger(int id) {
  bool set = GetTrigger(id);
  triggers_.erase(id);
  return set;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  PlayOn(layer, stateName, StringToHash(stateName), normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  // Copied out, so that the lock covers only the lookup and PlayOn runs without it.
  std::string name;
  {
    std::lock_guard lock(NamesMutex());
    auto it = KnownNames().find(stateHash);
    if (it != KnownNames().end()) name = it->second;
  }
  PlayOn(layer, std::move(name), stateHash, normalizedTime);
}

void Animator::PlayOn(int layer, std::string name, int hash, float normalizedTime) {
  LayerState& state = layers_[layer < 0 ? 0 : layer];
  state.name = std::move(name);
  state.hash = hash;
  // A layer first played with a negative time starts at 0, the field's default.
  if (normalizedTime >= 0) state.normalizedTime = normalizedTime;
}

const Animator::LayerState* Animator::Layer(int layer) const {
  auto it = layers_.find(layer < 0 ? 0 : layer);
  return it == layers_.end() ? nullptr : &it->second;
}

const std::string& Animator::currentStateName(int layer) const {
  const LayerState* state = Layer(layer);
  return state ? state->name : NoName();
}

int Animator::currentStateHash(int layer) const {
  const LayerState* state = Layer(layer);
  return state ? state->hash : 0;
}

float Animator::currentNormalizedTime(int layer) const {
  const LayerState* state = Layer(layer);
  return state ? state->normalizedTime : 0.0f;
}

}  // namespace engine
