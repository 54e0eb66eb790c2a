// Pointer events routed to callbacks set per event type, for objects that
// want them without a class of their own.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

enum class EventTriggerType {
  PointerDown,
  PointerUp,
  PointerClick,
  PointerEnter,
  PointerExit,
  BeginDrag,
  Drag,
  EndDrag
};

class EventTrigger : public MonoBehaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  struct Entry {
    EventTriggerType eventID;
    Event<PointerEventData&> callback;
    explicit Entry(EventTriggerType id) : eventID(id) {}
  };

  // Entries run in order; several may share a type.
  std::vector<std::unique_ptr<Entry>> triggers;
  Entry& AddEntry(EventTriggerType type);
  // Takes that entry out; false when it is not among the entries. An entry
  // removed from inside a callback of this trigger lives until that event's
  // dispatch has ended.
  bool RemoveEntry(const Entry* entry);

  void OnPointerDown(PointerEventData& e) override { Dispatch(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Dispatch(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Dispatch(EventTriggerType::PointerClick, e); }
  void OnPointerEnter(PointerEventData& e) override { Dispatch(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Dispatch(EventTriggerType::PointerExit, e); }
  void OnBeginDrag(PointerEventData& e) override { Dispatch(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Dispatch(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Dispatch(EventTriggerType::EndDrag, e); }

 private:
  void Dispatch(EventTriggerType type, PointerEventData& e);

  int dispatching_ = 0;
  std::vector<std::unique_ptr<Entry>> removed_;
};

}  // namespace engine::ui
