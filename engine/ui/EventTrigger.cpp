#include "engine/ui/EventTrigger.h"

#include <algorithm>

namespace engine::ui {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
  triggers.push_back(std::make_unique<Entry>(type));
  return *triggers.back();
}

bool EventTrigger::RemoveEntry(const Entry* entry) {
  auto it = std::find_if(triggers.begin(), triggers.end(), [&](const auto& e) { return e.get() == entry; });
  if (it == triggers.end()) return false;
  std::unique_ptr<Entry> taken = std::move(*it);
  triggers.erase(it);
  if (dispatching_ > 0) removed_.push_back(std::move(taken));
  return true;
}

void EventTrigger::Dispatch(EventTriggerType type, PointerEventData& e) {
  // A callback may add or remove entries (or destroy the trigger): entries
  // added now wait for the next event, removed ones are skipped.
  std::vector<Entry*> matching;
  for (auto& entry : triggers)
    if (entry->eventID == type) matching.push_back(entry.get());
  WeakRef<EventTrigger> self(this);
  // Entries removed meanwhile are freed once the outermost dispatch ends,
  // also when a callback throws.
  struct Guard {
    WeakRef<EventTrigger>& self;
    ~Guard() {
      if (EventTrigger* t = self.get(); t && --t->dispatching_ == 0) t->removed_.clear();
    }
  };
  ++dispatching_;
  Guard guard{self};
  for (Entry* entry : matching) {
    if (!self) return;
    bool present = false;
    for (auto& t : triggers) present = present || t.get() == entry;
    if (present) entry->callback.Invoke(e);
  }
}

}  // namespace engine::ui
