// The badge colour carousel: a scroll view whose content holds one page per
// swatch. While it is not dragged it glides to the nearest page each frame
// and announces that page (Events::ClanPatternColorChange) on the bus.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace ClanSystem {

// The pages of a container: its children in child order, each placed where
// the container must stand to show it (the page's anchored position negated).
class PageManager {
 public:
  explicit PageManager(engine::ui::RectTransform* container) : container(container) {}

  void PopulatePages();
  std::vector<engine::Vector2> CalculatePagePositions() const;

  engine::ui::RectTransform* container = nullptr;
  std::vector<engine::ui::RectTransform*> pages;
  std::vector<engine::Vector2> pagePositions;
};

class ISnappingStrategy {
 public:
  virtual ~ISnappingStrategy() = default;
  virtual void Snap(engine::ui::RectTransform* container, const std::vector<engine::Vector2>& pagePositions,
                    engine::ui::ScrollRect* scrollRect, float snapSpeed) = 0;
};

// Publishes the nearest page (the first on a tie) and closes the part
// clamp01(deltaTime * snapSpeed) of the way to it; within 0.1 units it
// lands on it and stops the scroll view. No pages: nothing at all.
class DefaultSnappingStrategy final : public ISnappingStrategy {
 public:
  // With this frame's delta time.
  void Snap(engine::ui::RectTransform* container, const std::vector<engine::Vector2>& pagePositions,
            engine::ui::ScrollRect* scrollRect, float snapSpeed) override;
  void Snap(engine::ui::RectTransform* container, const std::vector<engine::Vector2>& pagePositions,
            engine::ui::ScrollRect* scrollRect, float snapSpeed, float deltaTime);
  // The nearest page's index; -1 when there are none.
  static int NearestPage(engine::Vector2 at, const std::vector<engine::Vector2>& pagePositions);
};

// Hands the interface toolkit's begin-drag and end-drag on to whoever
// subscribed. Sits on the scroll view's object, so it gets the same drags.
class DragHandlerBase : public engine::MonoBehaviour,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IEndDragHandler {
 public:
  using Handler = std::function<void(engine::ui::PointerEventData&)>;

  virtual engine::Subscription AddOnBeginDragAction(Handler handler) {
    return OnBeginDragAction.Add(std::move(handler));
  }
  virtual engine::Subscription AddOnEndDragAction(Handler handler) { return OnEndDragAction.Add(std::move(handler)); }
  void OnEndDrag(engine::ui::PointerEventData& eventData) override { OnEndDragAction.Invoke(eventData); }
  void OnBeginDrag(engine::ui::PointerEventData& eventData) override { OnBeginDragAction.Invoke(eventData); }

  engine::Event<engine::ui::PointerEventData&> OnBeginDragAction;
  engine::Event<engine::ui::PointerEventData&> OnEndDragAction;
};

class ClanPanelDragHandler final : public DragHandlerBase {};

// A drag's start and end as plain events, for code outside the toolkit.
class DragHandler {
 public:
  void BeginDrag() {
    if (!OnBeginDrag.empty()) OnBeginDrag.Invoke();
  }
  void EndDrag() {
    if (!OnEndDrag.empty()) OnEndDrag.Invoke();
  }

  engine::Event<> OnBeginDrag;
  engine::Event<> OnEndDrag;
};

class ClanPanelCenterOnScrollController final : public engine::MonoBehaviour {
 public:
  // Authored.
  engine::ui::ScrollRect* scrollRect = nullptr;
  DragHandlerBase* _dragHandler = nullptr;
  float snapSpeed = 10;

  std::unique_ptr<PageManager> pageManager;
  std::unique_ptr<ISnappingStrategy> snappingStrategy;
  engine::ui::RectTransform* container = nullptr;
  std::vector<engine::Vector2> pagePositions;
  bool isDragging = false;

 protected:
  // Takes the pages as they stand now; pages added later are not seen.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Subscription beginDrag_;
  engine::Subscription endDrag_;
};

}  // namespace ClanSystem
