/*
 * Builds the quest panel and, apart from it, a tester for debugging. AddQuestPanel puts the
 * QuestUIManager on a root that stays active, so it can still run while the panel below it is
 * hidden, and hands it the panel, the parent for the rows and MakeQuestRow as the row maker. The
 * rows are thus made later, through the manager, and each one carries a QuestUIItem wired to its
 * own labels, bar and claim button. AddQuestTester does nothing unless the test settings turn the
 * map-data debugger on.
 */
#include "game/scenes/village/VillageQuestPanel.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/data/DataPaths.h"
#include "game/data/container/GameTestSettings.h"
#include "game/interface/services/UIWidgets.h"
#include "game/online/data/CharData.h"
#include "game/online/data/DataAssetTypes.h"
#include "game/online/data/FloatData.h"
#include "game/online/data/IDataProvider.h"
#include "game/online/data/IntegerData.h"
#include "game/onboarding/quests/QuestAssetTypes.h"
#include "game/onboarding/quests/QuestManager.h"
#include "game/onboarding/quests/QuestTester.h"
#include "game/onboarding/quests/QuestUIItem.h"
#include "game/onboarding/quests/QuestUIManager.h"

namespace Scenes {

namespace {

using engine::ui::TextAnchor;

const engine::Color kRow{0.18f, 0.18f, 0.22f, 1};
const engine::Color kTrack{0.3f, 0.3f, 0.34f, 1};
const engine::Color kFill{0.35f, 0.75f, 0.35f, 1};

constexpr float kPanelWidth = 660;
constexpr float kPanelHeight = 300;
constexpr float kRowWidth = 620;
constexpr float kRowHeight = 86;

// An unchecked cast: pass just objects from CreateUIObject, whose transform is a RectTransform.
engine::ui::RectTransform* Rect(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

// A label whose rect's top-left sits at `at` from the parent's top-left.
engine::ui::Text* TopLeftLabel(engine::Transform* parent, const char* name, int size, engine::Vector2 rectSize,
                               engine::Vector2 at, TextAnchor alignment = TextAnchor::MiddleLeft) {
  // The text starts empty, for the quest item to fill. The position given here doesn't matter, as
  // the anchors and pivot are moved to the top-left below and the position is set again; going
  // down means a negative y.
  engine::ui::Text* label = InGameUI::MakeLabel(parent, name, "", size, rectSize, {0, 0}, alignment);
  auto* rect = Rect(label->gameObject());
  rect->setAnchorMin({0, 1});
  rect->setAnchorMax({0, 1});
  rect->setPivot({0, 1});
  rect->setAnchoredPosition(at);
  return label;
}

// Title and description on the left, the bar with "current/goal" under
// them, Claim on the right.
engine::GameObject* MakeQuestRow(engine::Transform* parent) {
  // From the top of the 86 units, the title covers 6 to 32, the description 32 to 54 and the bar
  // 58 to 78, which leaves 8 at the bottom. A larger font or another line means a higher
  // kRowHeight.
  engine::GameObject* row = engine::ui::CreateUIObject("QuestRow", parent);
  Rect(row)->setSizeDelta({kRowWidth, kRowHeight});
  row->AddComponent<engine::ui::Image>()->color = kRow;
  engine::Transform* r = row->transform();
  auto* item = row->AddComponent<QuestSystem::QuestUIItem>();
  item->_titleText = TopLeftLabel(r, "Title", 20, {440, 26}, {12, -6});
  item->_descriptionText = TopLeftLabel(r, "Description", 15, {440, 22}, {12, -32});

  engine::GameObject* track = engine::ui::CreateUIObject("ProgressBar", r);
  Rect(track)->setAnchorMin({0, 1});
  Rect(track)->setAnchorMax({0, 1});
  Rect(track)->setPivot({0, 1});
  Rect(track)->setSizeDelta({300, 20});
  Rect(track)->setAnchoredPosition({12, -58});
  auto* trackImage = track->AddComponent<engine::ui::Image>();
  trackImage->color = kTrack;
  trackImage->raycastTarget = false;
  engine::GameObject* fillObject = engine::ui::CreateUIObject("Fill", track->transform());
  Rect(fillObject)->setAnchorMin({0, 0});
  Rect(fillObject)->setAnchorMax({1, 1});
  // Measured against the stretched anchors, so the fill is 4 smaller than the track in both
  // directions, a rim of 2 units: 296 by 16 inside 300 by 20.
  Rect(fillObject)->setSizeDelta({-4, -4});
  auto* fill = fillObject->AddComponent<engine::ui::Image>();
  fill->color = kFill;
  // A filled image draws a fraction of its rect, so progress changes the fill amount and the rect
  // keeps its size.
  fill->type = engine::ui::Image::Type::Filled;
  fill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  fill->setFillAmount(0);
  item->_progressBarFill = fill;
  // The track ends at 12 + 300 = 312, and the text begins 10 after it.
  item->_progressBarText = TopLeftLabel(r, "Progress", 16, {100, 22}, {322, -57});

  engine::ui::Button* claim =
      InGameUI::MakeLabelledButton(r, "ClaimButton", "Claim", {110, 40}, {0, 0}, InGameUI::kPanelButton);
  // The button's left edge lies at 620 - 12 - 110 = 498, clear of the title and description, which
  // end at 452.
  InGameUI::PinToCorner(claim, {1, 0.5f}, {-12, 0});
  // Hidden from the start. The item gets both the object, to show or hide it, and the button, to
  // bind its click.
  claim->gameObject()->SetActive(false);
  item->_claimButton = claim->gameObject();
  item->BindClaimButton(claim);
  return row;
}

}  // namespace

QuestSystem::QuestUIManager* AddQuestPanel(engine::GameObject* canvas) {
  engine::GameObject* root = engine::ui::CreateUIObject("Quests", canvas->transform());
  Rect(root)->setAnchorMin({0, 0});
  Rect(root)->setAnchorMax({1, 1});
  Rect(root)->setSizeDelta({0, 0});
  auto* manager = root->AddComponent<QuestSystem::QuestUIManager>();

  engine::GameObject* panel = engine::ui::CreateUIObject("QuestPanel", root->transform());
  Rect(panel)->setSizeDelta({kPanelWidth, kPanelHeight});
  panel->AddComponent<engine::ui::Image>()->color = InGameUI::kPanelColor;
  // Positions here count from the panel's centre: the title sits at 150 - 26 = 124 and the hint at
  // -150 + 16 = -134.
  InGameUI::MakeLabel(panel->transform(), "Title", "Quests", 24, {kPanelWidth - 40, 34}, {0, kPanelHeight / 2 - 26});
  InGameUI::MakeLabel(panel->transform(), "Hint", "Z+X closes", 14, {kPanelWidth - 40, 20},
                      {0, -kPanelHeight / 2 + 16});

  engine::GameObject* rows = engine::ui::CreateUIObject("Rows", panel->transform());
  // This leaves 210 units for the rows; two of them with the gap of 8 take 180.
  Rect(rows)->setSizeDelta({kRowWidth, kPanelHeight - 90});
  Rect(rows)->setAnchoredPosition({0, -8});
  auto* layout = rows->AddComponent<engine::ui::VerticalLayoutGroup>();
  layout->spacing = 8;
  layout->childAlignment = TextAnchor::UpperCenter;

  manager->_questPanel = panel;
  manager->_gridUiParent = rows->transform();
  // A function in place of a prefab: it gets the parent and returns the finished row.
  manager->_gridUiItem = MakeQuestRow;
  panel->SetActive(false);
  return manager;
}

void AddQuestTester(engine::Scene& scene) {
  auto* settings =
      engine::Resources::Load<Global::Data::GameTestSettings>(Global::Data::DataPaths::GameTestSettingsPath);
  // Missing settings count as switched off, so no tester object is created then.
  if (!settings || !settings->MapDataDebugger()) return;
  auto* tester = engine::GameObject::CreateIn(scene, "QuestTester")->AddComponent<Common::Test::QuestTester>();
  // This is the same path that AddScalarDataHandlers gives the village's registry, so the integer
  // quest is tested on the finished-upgrades counter. The float and char quests use data paths of
  // the tester's own.
  tester->integerQuestData = engine::Resources::Load<DataSystem::IntegerData>(DataSystem::FinishedUpgradesDataPath);
  tester->integerQuest = engine::Resources::Load<QuestSystem::BaseQuest<int32_t>>(QuestSystem::TesterIntegerQuestPath);
  tester->floatQuestData = engine::Resources::Load<DataSystem::FloatData>(QuestSystem::TesterFloatDataPath);
  tester->floatQuest = engine::Resources::Load<QuestSystem::BaseQuest<float>>(QuestSystem::TesterFloatQuestPath);
  tester->charQuestData = engine::Resources::Load<DataSystem::CharData>(QuestSystem::TesterCharDataPath);
  tester->charQuest = engine::Resources::Load<QuestSystem::BaseQuest<char16_t>>(QuestSystem::TesterCharQuestPath);
}

}  // namespace Scenes
