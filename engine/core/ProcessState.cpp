/*
 * Keeps reset callbacks in one list and replays it backwards, then reseeds the shared random
 * source.
 */
#include "engine/core/ProcessState.h"

#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {
// Made on first use, so registrations during static initialisation find it ready.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void ProcessState::RegisterReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ProcessState::ResetForTests() {
  auto& resets = Resets();
  for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
  Random::InitState(0x5eed5eedULL);
}

}  // namespace engine
