#include "app/QuitConditions.h"

#include <exception>
#include <vector>

#include "engine/core/Console.h"

namespace app {

uint64_t QuitConditions::Add(std::function<bool()> isDone) {
  if (!isDone) return 0;
  conditions_.emplace(++lastId_, std::move(isDone));
  return lastId_;
}

void QuitConditions::Remove(uint64_t id) { conditions_.erase(id); }

bool QuitConditions::AllDone() {
  // A condition may add or remove conditions while polled: walk a snapshot of ids.
  std::vector<uint64_t> ids;
  ids.reserve(conditions_.size());
  for (auto& [id, fn] : conditions_) ids.push_back(id);
  bool done = true;
  for (uint64_t id : ids) {
    auto it = conditions_.find(id);
    if (it == conditions_.end()) continue;
    std::function<bool()> fn = it->second;  // survives its own removal
    try {
      if (!fn()) done = false;
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("A quit condition failed and is dropped: ") + e.what());
      conditions_.erase(id);
    }
  }
  return done;
}

}  // namespace app
