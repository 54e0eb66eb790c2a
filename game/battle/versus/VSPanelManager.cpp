/*
 * Builds the versus screen in code and runs its opening and closing. CreateOn lays out both sides
 * in their hidden state; Bring fills the player's side and slides the strips in, then scales the
 * opponent's content up after a wait. LoadEnemyData fills the opponent's side and starts Hide,
 * while ShowNote puts a message in place of the searching label. Bring and Hide share _sequence,
 * and each kills a running one before storing its own.
 */
#include "game/battle/versus/VSPanelManager.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/async/DestroyToken.h"
#include "engine/async/LoopAwaiter.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/battle/opponent/EnemySoldierRankData.h"
#include "game/battle/opponent/UIRankWriter.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GameEvents.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/SoldierDeck.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/data/types/SoldierTypeDataProvider.h"
#include "game/interface/services/UIWidgets.h"

namespace WarZone {

namespace {

using engine::ui::RectTransform;

const engine::Color kBackdrop{0.12f, 0.08f, 0.1f, 1};
const engine::Color kUserStrip{0.16f, 0.3f, 0.55f, 1};
const engine::Color kEnemyStrip{0.55f, 0.18f, 0.16f, 1};
const engine::Color kCell{0.1f, 0.1f, 0.12f, 1};
// The icon's colour until soldier art exists.
const engine::Color kIcon{0.45f, 0.6f, 0.85f, 1};

// The cast is unchecked, so it may only be used on objects whose transform is a RectTransform,
// such as those from CreateUIObject.
RectTransform* Rect(engine::GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// Anchors on the parent's opposite corners with a zero size delta make the rect follow the
// parent's size.
engine::GameObject* Stretched(engine::Transform* parent, const std::string& name) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setAnchorMin({0, 0});
  Rect(go)->setAnchorMax({1, 1});
  Rect(go)->setSizeDelta({0, 0});
  Rect(go)->setAnchoredPosition({0, 0});
  return go;
}

// Leaves the anchors as CreateUIObject set them; `at` is the offset from there.
engine::GameObject* Placed(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                           engine::Vector2 at) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setSizeDelta(size);
  Rect(go)->setAnchoredPosition(at);
  return go;
}

engine::ui::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                        engine::Vector2 rectSize, engine::Vector2 at) {
  auto* label = Placed(parent, name, rectSize, at)->AddComponent<engine::ui::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = InGameUI::kPanelInk;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return label;
}

// Raycasts are off unless asked for; here only the panel's backdrop asks, so strips, cells and
// icons take no taps.
engine::ui::Image* Fill(engine::GameObject* go, engine::Color color, bool raycast = false) {
  auto* image = go->AddComponent<engine::ui::Image>();
  image->color = color;
  image->raycastTarget = raycast;
  return image;
}

// Cells from the top of a side's content down, under its header.
VSSoldier* MakeCell(engine::Transform* parent, size_t index) {
  // The first cell lies at 110 and each further one 80 lower: index 3 is at 110 - 240 = -130. With
  // cells 70 high, 10 units stay free between them.
  const float y = 110.0f - 80.0f * static_cast<float>(index);
  engine::GameObject* go = Placed(parent, "Soldier" + std::to_string(index), {300, 70}, {0, y});
  Fill(go, kCell);
  auto* cell = go->AddComponent<VSSoldier>();
  cell->icon = Fill(Placed(go->transform(), "Icon", {56, 56}, {-112, 0}), kIcon);
  cell->icon->preserveAspect = true;
  cell->nameText = Label(go->transform(), "Name", "", 18, {150, 28}, {10, 12});
  Label(go->transform(), "LevelLabel", "Level", 16, {50, 24}, {-46, -16});
  cell->levelText = Label(go->transform(), "Level", "", 16, {30, 24}, {-6, -16});
  cell->productRateText = Label(go->transform(), "Charge", "", 16, {40, 24}, {50, -16});
  Label(go->transform(), "ChargeUnit", "s", 16, {20, 24}, {78, -16});
  // Cells start hidden; FillCells shows the ones it has an entry for.
  go->SetActive(false);
  return cell;
}

// A side's title, icon, name and rank above its cells.
void MakeHeader(engine::Transform* parent, const std::string& title, const std::string& name, engine::ui::Image** icon,
                engine::ui::Text** nameText, engine::ui::Text** rank) {
  Label(parent, "Title", title, 28, {340, 40}, {0, 236});
  *icon = Fill(Placed(parent, "Icon", {64, 64}, {-130, 176}), kIcon);
  (*icon)->preserveAspect = true;
  *nameText = Label(parent, "Name", name, 24, {230, 34}, {40, 192});
  // With centred pivots this row reaches down to 160 - 15 = 145, just where the first cell begins
  // at 110 + 35.
  Label(parent, "RankLabel", "Rank", 20, {70, 30}, {-30, 160});
  *rank = Label(parent, "Rank", "", 20, {120, 30}, {60, 160});
}

// A side: its strip (slides) and its content (scales), `side` -1 for the
// player's half on the left, +1 for the opponent's on the right.
struct Side {
  RectTransform* background = nullptr;
  RectTransform* content = nullptr;
};
Side MakeSide(engine::Transform* parent, const char* name, int side, engine::Color strip) {
  engine::GameObject* half = engine::ui::CreateUIObject(name, parent);
  // The player's half spans anchors 0 to 0.5 and the opponent's 0.5 to 1, so they split the parent
  // evenly at any width.
  const float from = side < 0 ? 0.0f : 0.5f;
  Rect(half)->setAnchorMin({from, 0});
  Rect(half)->setAnchorMax({from + 0.5f, 1});
  Rect(half)->setSizeDelta({0, 0});
  Rect(half)->setAnchoredPosition({0, 0});
  Side s;
  // Strip and content are siblings, not parent and child, so one can slide while the other scales
  // in place.
  engine::GameObject* background = Stretched(half->transform(), "Background");
  Fill(background, strip);
  s.background = Rect(background);
  s.content = Rect(Placed(half->transform(), "Content", {360, 540}, {0, 0}));
  return s;
}

}  // namespace

// Fills the cell from the type record of the kind. Without a record the cell stays usable: the
// level still shows, charge time and icon are empty, the name falls back to the enum's, and the
// result is false.
bool VSSoldier::Initialize(BarracksSoldier type, int level) {
  _type = type;
  if (levelText) levelText->text = std::to_string(level);
  Global::Data::SoldierTypeData* data = nullptr;
  // The first entry of the kind wins; the `!data` test passes over later ones.
  if (_soliderTypeDataProvider)
    for (Global::Data::SoldierTypeData* entry : _soliderTypeDataProvider->data)
      if (entry && entry->type == type && !data) data = entry;
  if (productRateText) productRateText->text = data ? std::to_string(data->createTime) : "";
  if (icon) icon->sprite = data ? engine::Sprite::Get(data->GetSoldierSpriteForUI(true)) : nullptr;
  if (nameText) nameText->text = data ? data->Name() : engine::EnumName(type);
  return data != nullptr;
}

// A null container leaves the provider null, which Initialize treats like a kind without a record.
void VSSoldier::Construct(Global::Data::GameDataContainer* gameDataContainer) {
  _soliderTypeDataProvider = gameDataContainer ? gameDataContainer->soliderTypeDataProvider : nullptr;
}

void VSUserPanel::Construct(Global::Data::GameDataContainer* gameDataContainer) {
  _soldierDynamicDataProvider = gameDataContainer ? gameDataContainer->soldierDynamicDataProvider : nullptr;
  _userBuildingDynamicDataProvider = gameDataContainer ? gameDataContainer->userBuildingDynamicDataProvider : nullptr;
}

int VSUserPanel::CalculateUserRank() const {
  return UIRankWriter::CalculateUserRank(rankStaticData, _userBuildingDynamicDataProvider, _soldierDynamicDataProvider);
}

// Falls back to level 1 when there is no provider, no level data or no entry for the kind, so a
// cell has a level to show in each case.
int VSUserPanel::GetSoldierLevel(BarracksSoldier type) const {
  if (!_soldierDynamicDataProvider || !_soldierDynamicDataProvider->soldierLevelData) return 1;
  for (const auto& soldier : _soldierDynamicDataProvider->SoldierLevelDynamicData())
    if (soldier && soldier->soldierType == type) return soldier->level;
  return 1;
}

namespace {

// Hides every cell, then shows and fills one per entry; the cells the scene
// gives bound what is shown.
template <class Entries, class Fill>
void FillCells(const std::vector<VSSoldier*>& cells, const Entries& entries, const char* side, Fill fill) {
  for (VSSoldier* cell : cells)
    if (cell) cell->gameObject()->SetActive(false);
  if (entries.size() > cells.size())
    engine::Debug::LogWarning(std::string("The versus panel's ") + side + " side has " + std::to_string(cells.size()) +
                              " soldier cells for " + std::to_string(entries.size()) +
                              " soldiers; the rest are not shown");
  for (size_t i = 0; i < entries.size() && i < cells.size(); ++i) {
    // Entry i belongs to cell i: a null cell drops its entry and does not shift it to the next
    // cell.
    if (!cells[i]) continue;
    cells[i]->gameObject()->SetActive(true);
    fill(cells[i], entries[i]);
  }
}

}  // namespace

void VSUserPanel::LoadPanel() {
  // FillCells hides the cells too, but the return for a missing deck comes before it; without this
  // loop, soldiers of an earlier load would stay on show.
  for (VSSoldier* cell : vsSoldiers)
    if (cell) cell->gameObject()->SetActive(false);
  if (userRank) userRank->text = std::to_string(CalculateUserRank());
  Global::Data::SoldierDeck* deck = _soldierDynamicDataProvider ? _soldierDynamicDataProvider->SoldierDeck() : nullptr;
  if (!deck || !deck->Soldiers()) return;
  FillCells(vsSoldiers, *deck->Soldiers(), "player's",
            [this](VSSoldier* cell, BarracksSoldier kind) { cell->Initialize(kind, GetSoldierLevel(kind)); });
}

void VSEnemyPanel::LoadPanel(const FakeData& fakeData) {
  // Stored first, because LoadSoldiers reads the soldiers from this copy and not from the
  // argument.
  _fakeData = fakeData;
  if (enemyIcon) enemyIcon->sprite = engine::Sprite::Get(_fakeData.profile.icon);
  if (enemyName) enemyName->text = _fakeData.profile.name;
  if (enemyRank) enemyRank->text = std::to_string(_fakeData.rank);
  LoadSoldiers();
}

void VSEnemyPanel::LoadSoldiers() {
  FillCells(vsSoldiers, _fakeData.soldiers, "opponent's",
            [](VSSoldier* cell, const FakeDataSoldier& soldier) { cell->Initialize(soldier.type, soldier.level); });
}

// Looks at the panel's own active flag, so it stays true through the closing animation until Hide
// switches the panel off.
bool VSPanelManager::IsShown() const { return panel && panel->activeSelf(); }

// Both tweens drive transforms of this panel and must not outlive it. The tasks' waits end through
// the destroy token.
void VSPanelManager::OnDestroy() {
  _sequence.Kill();
  _enemyScaleIn.Kill();
}

void VSPanelManager::SoundFx(Events::SFXUISound soundType) {
  Events::SoundFXEvent e;
  e.UIType = soundType;
  Events::EventBusProvider::Instance().Publish(e);
}

// Polled once a frame: a sequence killed by the other move lets its caller go
// on in the next task pass. Named first: GCC 12 destroys a lambda temporary of
// a co_await expression twice.
engine::Task<> VSPanelManager::WaitForSequence(engine::tween::Sequence sequence) {
  // Captures the sequence passed in, not _sequence, so a caller waits for its own animation even
  // after the other move has replaced the member.
  std::function<bool()> ended = [sequence] { return !sequence.IsActive(); };
  co_await engine::WaitUntil(ended, engine::GetCancellationTokenOnDestroy(this));
}

engine::Task<> VSPanelManager::Bring() {
  // Filled before the panel is activated, so that it does not appear with the values of an earlier
  // showing.
  if (userPanel) userPanel->LoadPanel();
  if (searchingLabel) searchingLabel->SetActive(true);
  if (noteText) noteText->gameObject()->SetActive(false);
  if (panel) panel->SetActive(true);
  // Killing a closing sequence also ends that Hide's wait. By the time it goes on, _sequence holds
  // the new, active one, so it leaves the panel shown.
  if (_sequence.IsActive()) _sequence.Kill();
  engine::tween::Sequence sequence = engine::tween::Sequence::Create();
  // Both strips move to 0, where they cover their halves, while the panel fades in and the
  // player's content grows. The opponent's content is left out because it has its own tween after
  // the searching wait.
  sequence.Join(engine::tween::MoveAnchored(userPanelBackground, {0, 0}, moveInDuration).SetEase(moveInEase))
      .Join(engine::tween::MoveAnchored(enemyPanelBackground, {0, 0}, moveInDuration).SetEase(moveInEase))
      .Join(engine::tween::Fade(commonCanvasGroup, 1, moveInDuration).SetEase(moveInEase))
      .Join(engine::tween::Scale(userPanelParent, 1, moveInDuration).SetEase(moveInEase));
  _sequence = sequence;
  SoundFx(Events::SFXUISound::CloudOpen);
  // The token ends the wait when this object is destroyed, so the code below does not run on a
  // dead panel.
  co_await engine::Delay(waitSearchingDuration, engine::GetCancellationTokenOnDestroy(this));
  _enemyScaleIn = engine::tween::Scale(enemyPanelParent, 1, moveInDuration);
  _enemyScaleIn.SetEase(moveInEase);
  // Waits only for the opening sequence, which may have finished during the delay; the opponent's
  // content can still be growing when Bring ends.
  co_await WaitForSequence(sequence);
}

engine::Task<> VSPanelManager::Hide() {
  // Keeps the opponent on view for this long before anything starts to close.
  co_await engine::Delay(waitFoundedDuration, engine::GetCancellationTokenOnDestroy(this));
  if (_sequence.IsActive()) _sequence.Kill();
  // The opponent's content may still be growing when the closing starts; left running, that tween
  // would drive the same scale as the one to 0 below.
  if (_enemyScaleIn.IsActive()) _enemyScaleIn.Kill();
  engine::tween::Sequence sequence = engine::tween::Sequence::Create();
  // Each strip leaves towards its own side, the player's to -bringPos and the opponent's to
  // +bringPos. These are the places CreateOn gives them, so a later Bring starts from the same
  // layout as the first.
  sequence.Join(engine::tween::MoveAnchored(userPanelBackground, {-bringPos, 0}, moveOutDuration).SetEase(moveOutEase))
      .Join(engine::tween::MoveAnchored(enemyPanelBackground, {bringPos, 0}, moveOutDuration).SetEase(moveOutEase))
      .Join(engine::tween::Fade(commonCanvasGroup, 0, moveOutDuration).SetEase(moveOutEase))
      .Join(engine::tween::Scale(userPanelParent, 0, moveOutDuration).SetEase(moveOutEase))
      .Join(engine::tween::Scale(enemyPanelParent, 0, moveOutDuration).SetEase(moveOutEase));
  _sequence = sequence;
  SoundFx(Events::SFXUISound::CloudClose);
  co_await WaitForSequence(sequence);
  // A Bring that began meanwhile owns the panel now.
  if (!_sequence.IsActive() && panel) panel->SetActive(false);
}

// The note takes the searching label's place on the opponent's strip, and the next Bring swaps
// them back. With no note text set, the label is still hidden.
void VSPanelManager::ShowNote(const std::string& text) {
  if (searchingLabel) searchingLabel->SetActive(false);
  if (!noteText) return;
  noteText->text = text;
  noteText->gameObject()->SetActive(true);
}

const FakeData& VSPanelManager::EnemyData() const {
  // Static because the function returns a reference: the empty record must still exist after the
  // call when there is no opponent panel.
  static const FakeData kNone;
  return enemyPanel ? enemyPanel->Data() : kNone;
}

void VSPanelManager::LoadEnemyData(const FakeData& fakeData) {
  if (enemyPanel) enemyPanel->LoadPanel(fakeData);
  if (searchingLabel) searchingLabel->SetActive(false);
  // Not awaited: the caller gets control back while the panel waits and closes on its own.
  Hide().Forget();
}

// Builds the hierarchy in the state that Hide ends in: panel inactive, alpha 0, strips moved out
// and contents scaled to 0. Bring animates away from exactly these values, so a change to one
// needs the matching change in the others. `bands` may be null.
VSPanelManager* VSPanelManager::CreateOn(engine::GameObject* canvas, RankStaticData* rankStaticData,
                                         const EnemySoldierRankData* bands) {
  engine::GameObject* root = Stretched(canvas->transform(), "VSPanel");
  // The manager sits on the root and not on the Panel child, so switching the panel off does not
  // deactivate the manager itself.
  auto* manager = root->AddComponent<VSPanelManager>();
  engine::GameObject* panel = Stretched(root->transform(), "Panel");
  manager->panel = panel;
  manager->commonCanvasGroup = panel->AddComponent<engine::ui::CanvasGroup>();
  manager->commonCanvasGroup->alpha = 0;
  // Covers the village while it shows, so nothing behind takes a tap.
  Fill(panel, kBackdrop, true);

  const Side user = MakeSide(panel->transform(), "User", -1, kUserStrip);
  const Side enemy = MakeSide(panel->transform(), "Enemy", 1, kEnemyStrip);
  manager->userPanelBackground = user.background;
  manager->enemyPanelBackground = enemy.background;
  manager->userPanelParent = user.content;
  manager->enemyPanelParent = enemy.content;
  // The strips start bringPos out to their own sides, which takes the zero anchored position set
  // by Stretched as the shown one.
  user.background->setAnchoredPosition({-manager->bringPos, 0});
  enemy.background->setAnchoredPosition({manager->bringPos, 0});
  user.content->setLocalScale({0, 0, 0});
  enemy.content->setLocalScale({0, 0, 0});

  auto* userPanel = user.content->gameObject()->AddComponent<VSUserPanel>();
  userPanel->rankStaticData = rankStaticData;
  userPanel->soldierParent = user.content;
  MakeHeader(user.content, "You", "Player", &userPanel->userIcon, &userPanel->userName, &userPanel->userRank);
  for (int i = 0; i < kUserCells; ++i) userPanel->vsSoldiers.push_back(MakeCell(user.content, i));
  manager->userPanel = userPanel;

  auto* enemyPanel = enemy.content->gameObject()->AddComponent<VSEnemyPanel>();
  enemyPanel->rankStaticData = rankStaticData;
  enemyPanel->soldierParent = enemy.content;
  MakeHeader(enemy.content, "Opponent", "", &enemyPanel->enemyIcon, &enemyPanel->enemyName, &enemyPanel->enemyRank);
  // Enough cells for the longest soldier list among the bands: lists of 3, 5 and 4 soldiers give 5
  // cells. kEnemyCells serves only when there are no bands; bands that all list no soldiers give 0
  // cells.
  size_t enemyCells = kEnemyCells;
  if (bands && !bands->data.empty()) {
    enemyCells = 0;
    for (const EnemySoldierRankLevelData& band : bands->data)
      enemyCells = std::max(enemyCells, band.availableSoldiers.soldiers.size());
  }
  for (size_t i = 0; i < enemyCells; ++i) enemyPanel->vsSoldiers.push_back(MakeCell(enemy.content, i));
  manager->enemyPanel = enemyPanel;
  // On the strip, so that it shows through the searching wait, below the
  // cells, which would cover it.
  manager->searchingLabel =
      Label(enemy.background, "Searching", "Searching for an opponent...", 22, {340, 40}, {0, -240})->gameObject();
  manager->noteText = Label(enemy.background, "Note", "", 22, {340, 40}, {0, -240});
  manager->noteText->gameObject()->SetActive(false);

  Label(panel->transform(), "Versus", "VS", 48, {120, 70}, {0, 0});
  // Switched off once everything is built; Bring switches it on.
  panel->SetActive(false);
  return manager;
}

}  // namespace WarZone
