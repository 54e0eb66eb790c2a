/*
 * Puts the tutorial's village steps on one panel and ties them to widgets that already exist on
 * the village canvas. AddVillageOnboarding needs the TutorialDataProvider asset first; with it, it
 * makes the panel, the manager and the vignette, then looks up a widget per step, lets AddStep
 * place the hole over it and attaches the matching listener with Listen. The steps and the manager
 * share the one provider. A widget that can't be found costs a warning and leaves its step without
 * a target, while the other steps are still built.
 */
#include "game/scenes/village/VillageOnboarding.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Assets.h"
#include "engine/render/Volume.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/BarracksSoldier.h"
#include "game/data/DataPaths.h"
#include "game/data/container/GameDataContainer.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/interface/UISoldierDeckManager.h"
#include "game/onboarding/TutorialDataProvider.h"
#include "game/onboarding/TutorialManagementInVillage.h"
#include "game/onboarding/TutorialObject.h"
#include "game/onboarding/TutorialObjectListeners.h"
#include "game/onboarding/spotlight/SpotlightMasks.h"
#include "game/onboarding/visual/OnboardingPostProcessChanger.h"
#include "game/scenes/OnboardingWidgets.h"
#include "game/scenes/SceneWidgets.h"

namespace Scenes {

namespace {

using namespace Global::Tutorial;

// The vignette's start change (data/Onboarding/OnboardingVignette.json).
constexpr const char* kOnboardingVignettePath = "Onboarding/OnboardingVignette";

// The hole's margin around its target, in canvas units.
constexpr float kHoleMargin = 16;

// Depth-first, root included, and the first match in child order wins, so where two widgets share
// a name the caller has to pass a root that holds just the wanted one. The active state is not
// looked at, so widgets in closed panels are found too. Root must not be null.
engine::GameObject* FindNamed(engine::Transform* root, const std::string& name) {
  if (root->gameObject()->name() == name) return root->gameObject();
  for (size_t i = 0; i < root->childCount(); ++i)
    if (engine::GameObject* found = FindNamed(root->GetChild(i), name)) return found;
  return nullptr;
}

// A step's object on the panel, its hole over `target`.
TutorialObject* AddStep(engine::Transform* panel, TutorialDataProvider* provider, int stateIndex, const char* info,
                        engine::GameObject* target, bool follow) {
  engine::GameObject* go = engine::ui::CreateUIObject("TutorialState" + std::to_string(stateIndex), panel);
  auto* object = go->AddComponent<TutorialObject>();
  object->tutorialDataProvider = provider;
  object->stateIndex = stateIndex;
  object->stateInfo = info;
  object->follow = follow;
  // Not drawn: its sprite is the hole's shape.
  object->image = go->AddComponent<engine::ui::Image>();
  object->image->sprite = RoundedRectangleMask();
  object->image->raycastTarget = false;
  object->image->setEnabled(false);
  // A step without a target is still returned, with target, size and offset left at their
  // defaults, so callers can attach a listener without a null check.
  if (!target) {
    engine::Debug::LogWarning(std::string("The onboarding step \"") + info + "\" finds no target in the village");
    return object;
  }
  engine::ui::RectTransform* rect = Rect(target);
  object->target = rect;
  // sizeDelta is the widget's real size just while its anchors coincide; a stretched target would
  // give its difference from the parent. For a 110 by 36 target with pivot (1, 1), the offset
  // below comes to (-55, -18), which is the rect's centre as seen from that pivot.
  const engine::Vector2 size = rect->sizeDelta();
  // The margin is added once to the full width and height, so the hole reaches 8 units past each
  // side: 110 by 36 becomes 126 by 52.
  object->size = {size.x + kHoleMargin, size.y + kHoleMargin};
  // The hole is centred on the target's pivot; move it to the rect's centre.
  object->offset = {(0.5f - rect->pivot().x) * size.x, (0.5f - rect->pivot().y) * size.y};
  return object;
}

template <class Listener>
Listener* Listen(TutorialObject* object) {
  auto* listener = object->gameObject()->AddComponent<Listener>();
  listener->tutorialObject = object;
  return listener;
}

// Picks the card by its soldier kind, since the deck's items come from data. The true argument
// takes in inactive objects, as the deck popup may be closed at this point. Null when there is no
// deck or no Barbarian card.
engine::GameObject* BarbarianItem(engine::GameObject* canvas) {
  auto* deck = canvas->GetComponentInChildren<InGameUI::UISoldierDeckManager>(true);
  if (!deck) return nullptr;
  for (InGameUI::UISoldierDeckItem* item : deck->deckItems)
    if (item && item->typeData && item->Soldier() == Global::Data::BarracksSoldier::Barbarian)
      return item->gameObject();
  return nullptr;
}

// The darkened edges, eased in as the scene starts; on the panel, so they go
// with the onboarding.
void AddVignette(engine::Transform* panel) {
  engine::GameObject* go = engine::GameObject::Create("OnboardingVignette", panel);
  auto* volume = go->AddComponent<engine::render::Volume>();
  // The volume owns the profile and the changer below gets a bare pointer to it. Giving the volume
  // another profile later would leave the changer on the old one.
  volume->sharedProfile = std::make_shared<engine::render::VolumeProfile>();
  volume->sharedProfile->Add<engine::render::Vignette>();
  auto* changer = go->AddComponent<DynamicVisualEventSystem::OnboardingPostProcessChanger>();
  changer->volumeProfile = volume->sharedProfile.get();
  // If the values can't be loaded, the changer keeps its own default start values and the vignette
  // is still there.
  if (auto* values =
          engine::Resources::Load<DynamicVisualEventSystem::OnboardingVignetteData>(kOnboardingVignettePath)) {
    changer->startFrom2 = values->from2;
    changer->startTo2 = values->to2;
  }
}

}  // namespace

engine::GameObject* AddVillageOnboarding(engine::GameObject* villageCanvas) {
  // Checked before anything is created, so a failure leaves no half-built panel behind.
  auto* provider = engine::Resources::Load<TutorialDataProvider>(Global::Data::DataPaths::TutorialDataProviderPath);
  if (!provider) {
    engine::Debug::LogError("The onboarding's state is missing; the village plays without it");
    return nullptr;
  }
  engine::GameObject* panel = MakeOnboardingPanel();

  auto* manager = panel->AddComponent<TutorialManagementInVillage>();
  manager->tutorialDataProvider = provider;
  manager->mainPanel = panel;

  engine::Transform* t = villageCanvas->transform();
  engine::Transform* p = panel->transform();
  AddVignette(p);
  // The corner's buttons, not the deck popup's own "DeckButton".
  engine::GameObject* corner = FindNamed(t, "DeckAndBattle");
  // Without the corner the whole canvas is searched, and then the first "DeckButton" in child
  // order is taken.
  engine::Transform* c = corner ? corner->transform() : t;
  Listen<TutorialObjectListenerOpenShop>(AddStep(p, provider, 0, "open the Shop", FindNamed(t, "ShopButton"), false));
  Listen<TutorialObjectListenerClickBarracksBuildButton>(
      AddStep(p, provider, 1, "pick the barracks", FindNamed(t, "BarracksBuildButton"), true));
  // State numbers are written out, not counted: no object is made here for state 2, so 3 follows
  // 1. Keep the gap when adding steps.
  Listen<TutorialObjectListenerClickDeckButton>(
      AddStep(p, provider, 3, "open the Deck", FindNamed(c, "DeckButton"), false));
  engine::GameObject* barbarian = BarbarianItem(villageCanvas);
  TutorialObject* pick = AddStep(p, provider, 4, "pick Barbarian", barbarian, true);
  // This listener needs the card's own button, so it is added just when the card exists; the step
  // itself is there either way. The Battle step below works the same way.
  if (barbarian)
    if (auto* item = barbarian->GetComponent<InGameUI::UISoldierDeckItem>())
      Listen<TutorialObjectButtonListener>(pick)->button = item->button;
  auto* deck = villageCanvas->GetComponentInChildren<InGameUI::UISoldierDeckManager>(true);
  Listen<TutorialObjectListenerCloseDeckPanel>(AddStep(
      p, provider, 5, "close the Deck", deck && deck->closeButton ? deck->closeButton->gameObject() : nullptr, false));
  engine::GameObject* battle = FindNamed(c, "BattleButton");
  TutorialObject* attack = AddStep(p, provider, 6, "press Battle", battle, false);
  if (battle)
    Listen<TutorialObjectListenerClickAttackButton>(attack)->attackButton = battle->GetComponent<engine::ui::Button>();
  return panel;
}

}  // namespace Scenes
