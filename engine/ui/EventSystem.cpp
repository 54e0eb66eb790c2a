/*
 * Turns each frame's input into handler calls on UI objects. Process applies the queued input,
 * collects the graphics, then handles touches and after them the mouse. For each pointer the
 * top-most hit is found and handed to Press, Release, Hover and Drag, which share one PointerState
 * that lives across frames. Press chooses the objects that later Drag and Release calls work on,
 * so those two do nothing until a press was seen. Handlers may destroy objects at any time, so
 * targets are held weakly and looked up again before each use.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicWalk.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/render/Camera.h"

namespace engine::ui {

// One pointer's state across frames. Objects are held weakly; the raw
// pointers of `data` are filled in right before each handler call.
struct EventSystem::PointerState {
  PointerEventData data;
  bool pressed = false;
  WeakRef<GameObject> enter, press, rawPress, drag;
  WeakRef<Graphic> current, pressHit;
  RaycastResult currentHit, pressHitResult;
  std::vector<WeakRef<GameObject>> hovered;  // the entered object and its parents

  // A hit whose graphic has since been destroyed comes back with both pointers null, while its
  // other fields stay as they were.
  static RaycastResult Live(RaycastResult r, const WeakRef<Graphic>& g) {
    r.graphic = g.get();
    r.gameObject = r.graphic ? r.graphic->gameObject() : nullptr;
    return r;
  }
  void Fill() {
    data.pointerEnter = enter.get();
    data.pointerPress = press.get();
    data.rawPointerPress = rawPress.get();
    data.pointerDrag = drag.get();
    data.pointerCurrentRaycast = Live(currentHit, current);
    data.pointerPressRaycast = Live(pressHitResult, pressHit);
  }
};

namespace {

template <class I>
bool Handles(const GameObject* go) {
  for (auto& c : go->components())
    if (!c->IsDestroyRequested() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
  return false;
}

// The object itself or its first parent with an I handler.
template <class I>
GameObject* HandlerFor(GameObject* go) {
  for (GameObject* g = go; g; g = g->parentObject())
    if (Handles<I>(g)) return g;
  return nullptr;
}

// Calls fn on every I handler of the object; handlers may destroy anything.
template <class I, class State>
bool Execute(GameObject* go, State& s, void (I::*fn)(PointerEventData&)) {
  if (!go) return false;
  // The handlers are gathered before the first call, because a handler may change the component
  // list being walked.
  std::vector<WeakRef<Component>> handlers;
  for (auto& c : go->components())
    if (!c->IsDestroyRequested() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get()))
      handlers.emplace_back(c.get());
  for (auto& w : handlers) {
    Component* c = w.get();
    // A handler destroyed by an earlier one is skipped; one that was merely disabled meanwhile is
    // still called.
    if (!c) continue;
    s.Fill();
    try {
      (dynamic_cast<I*>(c)->*fn)(s.data);
    } catch (const std::exception& e) {
      // An exception is logged against its component, and the remaining handlers still get the
      // event.
      Debug::LogException(e, c);
    }
  }
  return !handlers.empty();
}

// Calls only the nearest object that handles I, not the handlers further up. The result is weak
// and reads as null if the handler destroyed its own object.
template <class I, class State>
WeakRef<GameObject> ExecuteHierarchy(GameObject* go, State& s, void (I::*fn)(PointerEventData&)) {
  WeakRef<GameObject> target(HandlerFor<I>(go));
  if (target) Execute<I>(target.get(), s, fn);
  return target;
}

bool Contains(const std::vector<WeakRef<GameObject>>& list, const GameObject* go) {
  return std::any_of(list.begin(), list.end(), [&](const WeakRef<GameObject>& w) { return w.get() == go; });
}

}  // namespace

EventSystem::EventSystem() : app_(&Application::Current()) {
  // The input hook is added first, so input is applied before pointers are processed.
  InputState::Get();
  for (auto& m : mouse_) m = std::make_unique<PointerState>();
  hook_ = app_->AddFrameHook(FramePhase::Input, [this] { Process(); });
}

EventSystem::~EventSystem() = default;

EventSystem& EventSystem::current() { return Application::Current().Service<EventSystem>(); }

// Each enabled filter on the graphic's own object must accept the point; one refusal is enough to
// miss. Filters get a camera only under a world-space root canvas, otherwise null.
bool PassesRaycastFilters(const Graphic& graphic, Vector2 screenPoint) {
  GameObject* go = graphic.gameObject();
  if (!go) return true;
  const Canvas* root = graphic.canvas();
  const Camera* camera = root && root->isWorldSpace() ? Camera::main() : nullptr;
  for (ICanvasRaycastFilter* filter : go->GetComponents<ICanvasRaycastFilter>()) {
    if (auto* c = dynamic_cast<Component*>(filter); c && !c->isActiveAndEnabled()) continue;
    if (!filter->IsRaycastLocationValid(screenPoint, camera)) return false;
  }
  return true;
}

namespace {
std::vector<RaycastResult> Hits(const std::vector<GraphicEntry>& entries, Vector2 screenPoint) {
  std::vector<RaycastResult> out;
  // Entries are in draw order, so walking backwards puts the top-most hit first. The index i is
  // passed on in the result: a higher one was drawn later.
  for (size_t i = entries.size(); i-- > 0;) {
    const GraphicEntry& e = entries[i];
    if (!e.graphic->raycastTarget || !e.blocksRaycasts || !ScreenQuadContains(*e.rect, screenPoint, e.canvas)) continue;
    if (e.clip && !ScreenQuadContains(*e.clip, screenPoint, e.canvas)) continue;
    if (!PassesRaycastFilters(*e.graphic, screenPoint)) continue;
    out.push_back({e.graphic->gameObject(), e.graphic, e.canvas->sortingOrder, static_cast<int>(i), screenPoint});
  }
  return out;
}
}  // namespace

// The list is good for one hit test per frame. After that, handlers may have destroyed graphics
// its raw pointers refer to, so RaycastFirst clears fresh and later tests collect again.
struct EventSystem::FrameGraphics {
  std::vector<GraphicEntry> entries;
  bool fresh = true;
};

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  return Hits(CollectGraphics(), screenPoint);
}

std::vector<RaycastResult> EventSystem::RaycastFirst(Vector2 screenPoint, FrameGraphics& frame) const {
  if (!frame.fresh) return RaycastAll(screenPoint);
  frame.fresh = false;
  return Hits(frame.entries, screenPoint);
}

bool EventSystem::IsPointerOverGameObject() const { return IsPointerOverGameObject(-1); }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  InputState& in = InputState::Get();
  // Any negative id means the mouse, whichever button it stands for.
  if (pointerId < 0) return in.mouseSeen() && !RaycastAll(in.mousePosition()).empty();
  for (const Touch& t : in.touches())
    if (t.fingerId == pointerId) return !RaycastAll(t.position).empty();
  return false;
}

void EventSystem::Process() {
  InputState::Get().ApplyQueued();
  // Brings every UI rect up to date once a frame, pointers or not.
  FrameGraphics frame{CollectGraphics()};
  // Touches go first, so with a finger down the first touch uses up the collected list and the
  // mouse test collects anew.
  ProcessTouches(frame);
  ProcessMouse(frame);
}

void EventSystem::SetCurrent(PointerState& s, const RaycastResult& hit) {
  s.currentHit = hit;
  s.current = WeakRef<Graphic>(hit.graphic);
}

void EventSystem::ProcessMouse(FrameGraphics& frame) {
  InputState& in = InputState::Get();
  if (!in.mouseSeen()) return;
  Vector2 pos = in.mousePosition();
  // The first frame with a mouse has no earlier position, so its delta is zero rather than a jump
  // from the origin.
  Vector2 delta = mouseTracked_ ? pos - lastMouse_ : Vector2{};
  lastMouse_ = pos;
  mouseTracked_ = true;
  auto hits = RaycastFirst(pos, frame);
  // Handlers may destroy what was hit: every use re-reads it.
  const RaycastResult first = hits.empty() ? RaycastResult{} : hits.front();
  const WeakRef<Graphic> hitGraphic(first.graphic);
  auto hit = [&] { return PointerState::Live(first, hitGraphic); };
  for (int b = 0; b < 3; ++b) {
    PointerState& s = *mouse_[b];
    // Buttons 0, 1 and 2 become pointer ids -1, -2 and -3.
    s.data.pointerId = -1 - b;
    s.data.button = static_cast<InputButton>(b);
    s.data.position = pos;
    s.data.delta = delta;
    SetCurrent(s, hit());
    // Down is handled before up, so a press and release within one frame still make a click.
    if (in.mouseButtonDown(b)) Press(s, hit());
    if (in.mouseButtonUp(b)) Release(s, hit());
    // The three buttons share one position, so only the first sends enter and exit; otherwise
    // objects would get them three times.
    if (b == 0) Hover(s, hit().gameObject);
    Drag(s);
  }
}

void EventSystem::ProcessTouches(FrameGraphics& frame) {
  InputState& in = InputState::Get();
  std::vector<int> live;
  for (const Touch& t : in.touches()) {
    auto& slot = touches_[t.fingerId];
    // A finger id may be reused, so Began starts from a clean state. A touch first seen in a later
    // phase gets a state too, but without a press it only hovers.
    if (!slot || t.phase == TouchPhase::Began) slot = std::make_unique<PointerState>();
    PointerState& s = *slot;
    s.data.pointerId = t.fingerId;
    s.data.button = InputButton::Left;
    s.data.position = t.position;
    s.data.delta = t.deltaPosition;
    auto hits = RaycastFirst(t.position, frame);
    const RaycastResult first = hits.empty() ? RaycastResult{} : hits.front();
    const WeakRef<Graphic> hitGraphic(first.graphic);
    auto hit = [&] { return PointerState::Live(first, hitGraphic); };
    SetCurrent(s, hit());
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      Release(s, hit());
      // The release comes first, so up and click reach the object before its exit.
      Hover(s, nullptr);
      continue;
    }
    live.push_back(t.fingerId);
    if (t.phase == TouchPhase::Began) {
      Hover(s, hit().gameObject);
      Press(s, hit());
    } else {
      Hover(s, hit().gameObject);
      Drag(s);
    }
  }
  // Drops ended touches, and also fingers that vanished from the input without an end phase.
  std::erase_if(touches_, [&](const auto& kv) { return std::find(live.begin(), live.end(), kv.first) == live.end(); });
}

void EventSystem::Press(PointerState& s, const RaycastResult& hit) {
  s.pressed = true;
  s.data.pressPosition = s.data.position;
  s.data.eligibleForClick = true;
  s.data.useDragThreshold = true;
  s.data.dragging = false;
  s.pressHit = s.current;
  s.pressHitResult = hit;
  WeakRef<GameObject> go(hit.gameObject);
  s.rawPress = go;
  // Cleared before pointer down runs, so its handlers don't see the targets of an earlier press.
  s.press.reset();
  s.drag.reset();
  s.press = ExecuteHierarchy<IPointerDownHandler>(go.get(), s, &IPointerDownHandler::OnPointerDown);
  // Without a pointer-down handler the click handler is the pressed object, so it can still match
  // on release.
  if (!s.press) s.press = WeakRef<GameObject>(HandlerFor<IPointerClickHandler>(go.get()));
  s.drag = WeakRef<GameObject>(HandlerFor<IDragHandler>(go.get()));
}

void EventSystem::Release(PointerState& s, const RaycastResult& hit) {
  if (!s.pressed) return;
  WeakRef<GameObject> over(hit.gameObject);
  Execute<IPointerUpHandler>(s.press.get(), s, &IPointerUpHandler::OnPointerUp);
  // Looked up after pointer up, whose handlers may have changed the hierarchy. Pressing a button's
  // label and releasing over its icon still clicks, as both lead up to the same button. If a child
  // without a click handler took the pointer down, its parent gets no click.
  GameObject* clickHandler = HandlerFor<IPointerClickHandler>(over.get());
  if (s.press && s.press.get() == clickHandler && s.data.eligibleForClick)
    Execute<IPointerClickHandler>(s.press.get(), s, &IPointerClickHandler::OnPointerClick);
  if (s.data.dragging) Execute<IEndDragHandler>(s.drag.get(), s, &IEndDragHandler::OnEndDrag);
  s.pressed = false;
  s.data.eligibleForClick = false;
  s.data.dragging = false;
  s.press.reset();
  s.rawPress.reset();
  s.drag.reset();
}

void EventSystem::Drag(PointerState& s) {
  if (!s.pressed || !s.drag || !s.data.IsPointerMoving()) return;
  if (!s.data.dragging) {
    // Squared lengths avoid a root: with a threshold of 10, a move of (6, 8) gives 100, which is
    // not below 100, so the drag begins. A pointer-down handler can clear useDragThreshold to
    // begin on the first movement.
    float moved = (s.data.position - s.data.pressPosition).sqrMagnitude();
    if (s.data.useDragThreshold && moved < pixelDragThreshold * pixelDragThreshold) return;
    Execute<IBeginDragHandler>(s.drag.get(), s, &IBeginDragHandler::OnBeginDrag);
    s.data.dragging = true;
  }
  if (s.press.get() != s.drag.get()) {
    // Dragging something else than what was pressed: that press will not click.
    Execute<IPointerUpHandler>(s.press.get(), s, &IPointerUpHandler::OnPointerUp);
    s.data.eligibleForClick = false;
    s.press.reset();
    s.rawPress.reset();
  }
  // Also runs in the frame the drag begins, so begin-drag is followed at once by a drag.
  Execute<IDragHandler>(s.drag.get(), s, &IDragHandler::OnDrag);
}

void EventSystem::Hover(PointerState& s, GameObject* target) {
  // A null target with objects still hovered must go on: the entered object may have been
  // destroyed while its parents still await their exit.
  if (s.enter.get() == target && (target || s.hovered.empty())) return;
  std::vector<WeakRef<GameObject>> chain;
  for (GameObject* g = target; g; g = g->parentObject()) chain.emplace_back(g);
  // Only the difference between the chains is told: moving from A to its sibling B exits A and
  // enters B, while their shared parent hears nothing.
  std::vector<WeakRef<GameObject>> exits, enters;
  for (auto& w : s.hovered)
    if (w && !Contains(chain, w.get())) exits.push_back(w);
  for (auto& w : chain)
    if (!Contains(s.hovered, w.get())) enters.push_back(w);
  // Stored before the calls, so handlers already see the new pointerEnter, even during exit.
  s.hovered = chain;
  s.enter = WeakRef<GameObject>(target);
  for (auto& w : exits) Execute<IPointerExitHandler>(w.get(), s, &IPointerExitHandler::OnPointerExit);
  for (auto& w : enters) Execute<IPointerEnterHandler>(w.get(), s, &IPointerEnterHandler::OnPointerEnter);
}

}  // namespace engine::ui
