/*
 * Builds a plain battle screen in code: a canvas with a note at the top and a button at the
 * bottom, plus a separate generator object given its rank and profile assets. Create must come
 * before Construct, because Construct subscribes to the button that Create made. A click then goes
 * through BackToVillage to the scene loader.
 */
#include "game/scenes/world/WarZoneStandIn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/platform/Assets.h"
#include "game/battle/BattleAssetTypes.h"
#include "game/battle/opponent/EnemySoldierRankData.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/battle/versus/VSPanelManager.h"  // the generator is injected with it
#include "game/battle/opponent/FakeDataProfile.h"
#include "game/battle/opponent/RankStaticData.h"
#include "game/data/container/GameDataContainer.h"
#include "game/interface/services/UIWidgets.h"
#include "game/startup/SceneLoader.h"

namespace Scenes {

namespace {
// The cast is unchecked, so this is for objects whose transform is a RectTransform, such as those
// from CreateUIObject.
engine::ui::RectTransform* Rect(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}
}  // namespace

void WarZoneStandIn::Construct(Core::SceneLoader* sceneLoader) {
  _sceneLoader = sceneLoader;
  // With no button the subscription is left empty; a repeated call replaces the earlier
  // subscription, so one click does not run the handler twice.
  _backClick = backButton ? backButton->onClick.Add([this] { BackToVillage(); }) : engine::Subscription();
}

void WarZoneStandIn::BackToVillage() {
  // Without a loader the call ends before the flag is set, so a click made before injection does
  // not use up the one load.
  if (_isBackInProgress || !_sceneLoader) return;
  _isBackInProgress = true;
  _sceneLoader->LoadInVillageScene(true).Forget();
}

WarZoneStandIn* WarZoneStandIn::Create() {
  // Made while the scene builds, so a root of this scene.
  engine::GameObject* canvas = engine::ui::CreateUIObject("WarZoneCanvas");
  canvas->AddComponent<engine::ui::Canvas>()->sortingOrder = 15;

  engine::GameObject* note = engine::ui::CreateUIObject("Note", canvas->transform());
  // Both anchors and the pivot sit at the top centre, so the offset of -12 puts the note's upper
  // edge 12 units below the canvas's top and its lower edge 56 below.
  Rect(note)->setAnchorMin({0.5f, 1});
  Rect(note)->setAnchorMax({0.5f, 1});
  Rect(note)->setPivot({0.5f, 1});
  Rect(note)->setSizeDelta({420, 44});
  Rect(note)->setAnchoredPosition({0, -12});
  note->AddComponent<engine::ui::Image>()->color = InGameUI::kPanelColor;
  engine::GameObject* noteText = engine::ui::CreateUIObject("Text", note->transform());
  // Anchors on opposite corners with no extra size stretch the text over the whole note, 420 by
  // 44.
  Rect(noteText)->setAnchorMin({0, 0});
  Rect(noteText)->setAnchorMax({1, 1});
  Rect(noteText)->setSizeDelta({0, 0});
  auto* text = noteText->AddComponent<engine::ui::Text>();
  text->text = "Battle: not playable yet";
  text->fontSize = 20;
  text->color = InGameUI::kPanelInk;
  text->alignment = engine::ui::TextAnchor::MiddleCenter;
  text->raycastTarget = false;

  // The opponent's generator takes the versus panel out once it has made the
  // opponent.
  auto* generator = engine::GameObject::Create("FakeDataGenerator")->AddComponent<WarZone::FakeDataGenerator>();
  generator->rankStaticData = engine::Resources::Load<WarZone::RankStaticData>(WarZone::RankStaticDataPath);
  generator->soldierRankData =
      engine::Resources::Load<WarZone::EnemySoldierRankData>(WarZone::EnemySoldierRankDataPath);
  generator->fakeDataProfile = engine::Resources::Load<WarZone::FakeDataProfile>(WarZone::FakeDataProfilePath);

  auto* standIn = canvas->AddComponent<WarZoneStandIn>();
  standIn->backButton = InGameUI::MakeLabelledButton(canvas->transform(), "BackToVillageButton", "Back to village",
                                                     {200, 44}, {0, 0}, InGameUI::kPanelButton);
  auto* rect = Rect(standIn->backButton->gameObject());
  // Both anchors share one point, so the button keeps its 200 by 44 size; with the pivot at its
  // bottom edge it spans 24 to 68 units above the canvas's bottom.
  rect->setAnchorMin({0.5f, 0});
  rect->setAnchorMax({0.5f, 0});
  rect->setPivot({0.5f, 0});
  rect->setAnchoredPosition({0, 24});
  return standIn;
}

}  // namespace Scenes
