// The visual guide of a scene's onboarding, on the onboarding panel: the
// speech bubble, the storyteller (who holds every touch while shown), the
// pointer ring and the scene's step list. None of it but the storyteller
// takes hits. The steps are built from the scene's step file
// (OnboardingStepFile.h) and played by one TutorialManager; each step's end
// plays the next.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/onboarding/pointer/PointerSetter.h"
#include "game/onboarding/visual/BubblePopUpDatas.h"
#include "game/onboarding/visual/DynamicVisualEventManager.h"
#include "game/onboarding/visual/TutorialManager.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace Scenes {

// The bubble texts (data/Onboarding/BubblePopUpDatas.json).
inline constexpr const char* kBubblePopUpDatasPath = "Onboarding/BubblePopUpDatas";

// Holds what binds the steps' scene events, for as long as the steps live.
class OnboardingStepBindings : public engine::MonoBehaviour {
 public:
  std::vector<engine::Subscription> subscriptions;
};

struct OnboardingGuide {
  engine::GameObject* steps = nullptr;  // the steps' parent
  DynamicVisualEventSystem::TutorialManager* manager = nullptr;
  OnboardingStepBindings* bindings = nullptr;
  const DynamicVisualEventSystem::BubblePopUpDatas* bubbles = nullptr;
  engine::GameObject* bubble = nullptr;
  engine::ui::Text* bubbleText = nullptr;
  engine::GameObject* storyteller = nullptr;        // null unless asked for
  DynamicVisualEventSystem::PointerSetter pointer;  // the ring; no layouts

  // A new step at the end of the list; its end plays the next one.
  DynamicVisualEventSystem::DynamicVisualEventManager* AddStep(const std::string& name);
  // A child event of `step`, on its own object.
  template <class T>
  T* Add(DynamicVisualEventSystem::DynamicVisualEventManager* step, const std::string& name);
  // A child that shows bubble text `index`.
  void Say(DynamicVisualEventSystem::DynamicVisualEventManager* step, int index,
           DynamicVisualEventSystem::StatePassChecker* skip = nullptr);
  // A child that hides the bubble.
  void Hush(DynamicVisualEventSystem::DynamicVisualEventManager* step);
  // A pointer whose layout is the centre of `target` (an anchor made in it);
  // without a target, one that keeps the pointer where it is.
  DynamicVisualEventSystem::PointerSetter PointerAt(engine::GameObject* target);

  DynamicVisualEventSystem::PointerDataContainer* layouts = nullptr;
};

// Builds the guide's widgets on `panel` (the onboarding panel) and the step
// list's manager; `withStoryteller` adds the storyteller.
OnboardingGuide MakeOnboardingGuide(engine::GameObject* panel, bool withStoryteller);

}  // namespace Scenes

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Scenes {

template <class T>
T* OnboardingGuide::Add(DynamicVisualEventSystem::DynamicVisualEventManager* step, const std::string& name) {
  engine::GameObject* go = engine::GameObject::Create(name, step->transform());
  T* event = go->AddComponent<T>();
  step->VisualEvents.push_back(event);
  return event;
}

}  // namespace Scenes
