#include "engine/ui/EventTrigger.h"

namespace engine::ui {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
  triggers.push_back(std::make_unique<Entry>(type));
  return *triggers.back();
}

void EventTrigger::Dispatch(EventTriggerType type, PointerEventData& e) {
  // A callback may add or remove entries (or destroy the trigger): entries
  // added now wait for the next event, removed ones are skipped.
  std::vector<Entry*> matching;
  for (auto& entry : triggers)
    if (entry->eventID == type) matching.push_back(entry.get());
  WeakRef<EventTrigger> self(this);
  for (Entry* entry : matching) {
    if (!self) return;
    bool present = false;
    for (auto& t : triggers) present = present || t.get() == entry;
    if (present) entry->callback.Invoke(e);
  }
}

}  // namespace engine::ui
