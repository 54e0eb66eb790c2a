/*
 * Builds the widgets of a scene's onboarding guide and offers the calls that fill its step list.
 * MakeOnboardingGuide must come first: it makes the pointer ring, the optional storyteller and the
 * bubble, all hidden, and then the object that holds the steps. AddStep appends a step to the
 * manager's list and ties its end to the manager's next state; Say and Hush hang events under such
 * a step. PointerAt adds a layout to a container shared by all pointers and returns a setter that
 * holds the layout's index.
 */
#include "game/scenes/OnboardingGuide.h"

#include "engine/core/Console.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/onboarding/spotlight/SpotlightMasks.h"
#include "game/onboarding/visual/BubbleVisualEventHandlers.h"
#include "game/onboarding/visual/SmallVisualEventHandlers.h"
#include "game/scenes/SceneWidgets.h"

namespace Scenes {

namespace {

using namespace DynamicVisualEventSystem;

constexpr engine::Vector2 kBubbleSize{620, 92};
constexpr float kBubbleTop = 430;  // its centre: under the HUD, the top buttons and the Shop's cards
// The pointer is a frame of this size around its target, scaled to fit it.
constexpr float kFrameSize = 100;
constexpr float kFrameBar = 4;
constexpr float kFrameMargin = 12;

// Both anchors sit on one point of the parent, so `size` is the widget's real size and `at` is the
// offset of its centre from that point.
engine::GameObject* Centred(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                            engine::Vector2 size, engine::Vector2 at) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setAnchorMin(anchor);
  Rect(go)->setAnchorMax(anchor);
  Rect(go)->setPivot({0.5f, 0.5f});
  Rect(go)->setSizeDelta(size);
  Rect(go)->setAnchoredPosition(at);
  return go;
}

void FillParent(engine::GameObject* go) {
  Rect(go)->setAnchorMin({0, 0});
  Rect(go)->setAnchorMax({1, 1});
  Rect(go)->setSizeDelta({0, 0});
}

}  // namespace

DynamicVisualEventManager* OnboardingGuide::AddStep(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Create(name, steps->transform());
  auto* step = go->AddComponent<DynamicVisualEventManager>();
  manager->dynamicVisualEventManagers.push_back(step);
  // The lambda holds the manager and not the guide, because the guide is a plain value that
  // callers may copy or move while the manager stays in place.
  TutorialManager* list = manager;
  bindings->subscriptions.push_back(step->OnEndEvent.Add([list] { list->NextState(); }));
  return step;
}

void OnboardingGuide::Say(DynamicVisualEventManager* step, int index, StatePassChecker* skip) {
  auto* say = Add<BubblePopUpVisualEventHandler>(step, "Say" + std::to_string(index));
  say->_popUpValue = index;
  say->_popUpReference = bubble;
  say->_popUpText = bubbleText;
  say->_popUpDatas = bubbles;
  say->statePassCheckerRead = skip;
}

void OnboardingGuide::Hush(DynamicVisualEventManager* step) {
  auto* hush = Add<UIActivatorVisualEventHandler>(step, "Hush");
  hush->isActive = false;
  hush->uiObjects = {bubble};
}

// Works on a copy of the guide's setter, so the layout chosen for one target does not reach the
// setters of other events.
PointerSetter OnboardingGuide::PointerAt(engine::GameObject* target) {
  PointerSetter setter = pointer;
  if (!target) return setter;
  // The anchor is a child of the target with no size of its own, so it stays at the target's
  // centre when the target moves.
  engine::GameObject* anchor = Centred(target->transform(), "PointerAnchor", {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The layout's scale sizes the frame to the target.
  const engine::Rect size = Rect(target)->rect();
  // A target of 188 by 88 gives (188 + 12) / 100 = 2 and (88 + 12) / 100 = 1, a frame 200 wide and
  // 100 high. The size is read once, here, so the target needs its final size by now.
  anchor->transform()->setLocalScale(
      {(size.width + kFrameMargin) / kFrameSize, (size.height + kFrameMargin) / kFrameSize, 1});
  // Taken before the layout is added, so it is the index of the new entry: with two layouts
  // present it is 2.
  setter.popUpValue = static_cast<int32_t>(layouts->DataContainer.Data.size());
  layouts->DataContainer.Data.push_back({anchor->transform(), anchor->transform(), PointerAnimationType::Arrow});
  return setter;
}

OnboardingGuide MakeOnboardingGuide(engine::GameObject* panel, bool withStoryteller) {
  OnboardingGuide guide;
  engine::Transform* p = panel->transform();
  guide.bubbles = engine::Resources::Load<BubblePopUpDatas>(kBubblePopUpDatasPath);
  if (!guide.bubbles) engine::Debug::LogWarning("The onboarding's bubble texts are missing; its bubbles stay empty");

  // The pointer: a gold frame around the target, which it leaves readable.
  // Its click centre is a child, so hiding the pointer hides both.
  engine::GameObject* ring = Centred(p, "Pointer", {0, 0}, {kFrameSize, kFrameSize}, {0, 0});
  const engine::Color gold(1, 0.85f, 0.3f, 1);
  // The distance from the ring's centre to the middle of a bar: (100 - 4) / 2 = 48, which puts the
  // bar's outer side at 50, flush with the frame.
  const float edge = (kFrameSize - kFrameBar) / 2;
  struct Bar {
    const char* name;
    engine::Vector2 size, at;
  } bars[] = {{"Top", {kFrameSize, kFrameBar}, {0, edge}},
              {"Bottom", {kFrameSize, kFrameBar}, {0, -edge}},
              {"Left", {kFrameBar, kFrameSize}, {-edge, 0}},
              {"Right", {kFrameBar, kFrameSize}, {edge, 0}}};
  for (const Bar& bar : bars) Paint(Centred(ring->transform(), bar.name, {0.5f, 0.5f}, bar.size, bar.at), gold);
  engine::GameObject* centre = Centred(ring->transform(), "ClickCenter", {0.5f, 0.5f}, {0, 0}, {0, 0});
  ring->SetActive(false);
  guide.pointer.pointer = ring->transform();
  guide.pointer.clickParent = centre->transform();
  guide.pointer.pointerPanel = ring;
  guide.layouts = panel->AddComponent<PointerDataContainer>();
  guide.pointer.pointerDataContainer = guide.layouts;

  if (withStoryteller) {
    // Over the spotlight: while the storyteller speaks, no touch reaches the game.
    engine::GameObject* teller = engine::ui::CreateUIObject("Storyteller", p);
    FillParent(teller);
    Paint(teller, engine::Color(0, 0, 0, 0), true);
    // Stands left of the bubble at the same height: its centre is at -310 - 70 = -380 and its
    // right side at -320, 10 short of the bubble's left side.
    engine::GameObject* figure =
        Centred(teller->transform(), "Figure", {0.5f, 1}, {120, kBubbleSize.y}, {-kBubbleSize.x / 2 - 70, -kBubbleTop});
    Paint(figure, InGameUI::kPanelButton);
    Label(figure->transform(), "Name", "Guide", 22, {120, kBubbleSize.y}, {0, 0}, engine::ui::TextAnchor::MiddleCenter,
          InGameUI::kPanelColor);
    teller->SetActive(false);
    guide.storyteller = teller;
  }

  guide.bubble = Centred(p, "Bubble", {0.5f, 1}, kBubbleSize, {0, -kBubbleTop});
  Paint(guide.bubble, InGameUI::kPanelColor);
  guide.bubbleText = Label(guide.bubble->transform(), "Text", "", 22, {kBubbleSize.x - 32, kBubbleSize.y}, {16, 0});
  guide.bubble->SetActive(false);

  guide.steps = engine::GameObject::Create("VisualSteps", p);
  // The bindings sit on the steps' parent, so the subscriptions last as long as the steps they
  // call.
  guide.bindings = guide.steps->AddComponent<OnboardingStepBindings>();
  guide.manager = guide.steps->AddComponent<TutorialManager>();
  return guide;
}

}  // namespace Scenes
