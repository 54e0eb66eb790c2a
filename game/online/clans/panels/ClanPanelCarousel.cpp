/*
 * Glides a scroll view's content to its nearest page whenever no drag is under way. Start records
 * where the content must stand for each page, the drag subscriptions switch `isDragging`, and
 * Update hands the recorded positions to the snapping strategy. The strategy picks the page afresh
 * on each call, so a drag released nearer to another page settles there.
 */
#include "game/online/clans/panels/ClanPanelCarousel.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/events/ClanEvents.h"
#include "game/core/events/EventBusProvider.h"

namespace ClanSystem {

namespace {

float SqrDistance(engine::Vector2 a, engine::Vector2 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

void PageManager::PopulatePages() {
  pages.clear();
  if (!container) return;
  // Children that are not RectTransforms are skipped, so a page's index can be lower than its
  // child index.
  for (size_t i = 0; i < container->childCount(); ++i)
    if (auto* page = dynamic_cast<engine::ui::RectTransform*>(container->GetChild(i))) pages.push_back(page);
}

std::vector<engine::Vector2> PageManager::CalculatePagePositions() const {
  std::vector<engine::Vector2> out;
  out.reserve(pages.size());
  for (engine::ui::RectTransform* page : pages) {
    const engine::Vector2 at = page->anchoredPosition();
    // A page at x 300 is shown when the container stands at x -300.
    out.push_back({-at.x, -at.y});
  }
  return out;
}

int DefaultSnappingStrategy::NearestPage(engine::Vector2 at, const std::vector<engine::Vector2>& pagePositions) {
  int nearest = -1;
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i < pagePositions.size(); ++i) {
    const float d = SqrDistance(at, pagePositions[i]);
    // The strict comparison keeps the earlier page on a tie.
    if (d < best) {
      best = d;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

void DefaultSnappingStrategy::Snap(engine::ui::RectTransform* container,
                                   const std::vector<engine::Vector2>& pagePositions,
                                   engine::ui::ScrollRect* scrollRect, float snapSpeed) {
  Snap(container, pagePositions, scrollRect, snapSpeed, engine::Time::deltaTime());
}

void DefaultSnappingStrategy::Snap(engine::ui::RectTransform* container,
                                   const std::vector<engine::Vector2>& pagePositions,
                                   engine::ui::ScrollRect* scrollRect, float snapSpeed, float deltaTime) {
  if (!container) return;
  const engine::Vector2 current = container->anchoredPosition();
  const int nearest = NearestPage(current, pagePositions);
  if (nearest < 0) return;
  // Published on every call, including those after the content has landed, so subscribers hear the
  // same index repeatedly.
  Events::EventBusProvider::Instance().Publish(Events::ClanPatternColorChange(nearest));

  const engine::Vector2 target{pagePositions[static_cast<size_t>(nearest)].x, 0};
  // At 0.02 s and speed 10 this is 0.2, so content at 0 bound for -300 moves to -60. A long frame
  // of 0.25 s would give 2.5; the clamp to 1 prevents overshooting.
  const float t = std::clamp(deltaTime * snapSpeed, 0.0f, 1.0f);
  engine::Vector2 next{current.x + (target.x - current.x) * t, current.y + (target.y - current.y) * t};
  // The distance is squared, so 0.01 stands for 0.1 units. Without this step the glide would only
  // creep ever closer, as each call covers just a fraction of what is left.
  if (SqrDistance(next, target) < 0.01f) {
    next = target;
    if (scrollRect) scrollRect->setVelocity({0, 0});
  }
  container->setAnchoredPosition(next);
}

void ClanPanelCenterOnScrollController::Start() {
  // Without a scroll view the container is null, the page list stays empty and Snap returns at
  // once.
  container = scrollRect ? scrollRect->content : nullptr;
  pageManager = std::make_unique<PageManager>(container);
  pageManager->PopulatePages();
  pagePositions = pageManager->CalculatePagePositions();
  pageManager->pagePositions = pagePositions;
  snappingStrategy = std::make_unique<DefaultSnappingStrategy>();
}

void ClanPanelCenterOnScrollController::OnEnable() {
  if (!_dragHandler) return;
  beginDrag_ = _dragHandler->AddOnBeginDragAction([this](engine::ui::PointerEventData&) { isDragging = true; });
  endDrag_ = _dragHandler->AddOnEndDragAction([this](engine::ui::PointerEventData&) { isDragging = false; });
}

void ClanPanelCenterOnScrollController::OnDisable() {
  // Both handlers capture `this`; dropping the subscriptions here ends them, and OnEnable makes
  // new ones.
  beginDrag_.Reset();
  endDrag_.Reset();
}

void ClanPanelCenterOnScrollController::Update() {
  // The strategy is null until Start has run.
  if (isDragging || !snappingStrategy) return;
  snappingStrategy->Snap(container, pagePositions, scrollRect, snapSpeed);
}

}  // namespace ClanSystem
