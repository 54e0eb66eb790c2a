/*
 * Counts the battle's loot numbers up and down on screen and records the final loot. The generated
 * opponent sets the purse; hall hits and soldier kills then move _currentData, the target values,
 * while _oldData holds the values the running tweens count from. Each change kills the matching
 * sequence and starts a new one towards the new targets. When the hall falls, the whole purse and
 * the kill elixir go to the stolen-currency holder, once.
 */
#include "game/battle/loot/UIWarZoneCurrencyManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/To.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/data/container/StolenCurrenciesHolder.h"

namespace WarZone {

namespace {

void SetText(engine::ui::Text* text, int value) {
  if (text) text->text = std::to_string(value);
}
void SetScale(engine::ui::Text* text, float scale) {
  if (text) text->transform()->setLocalScale(engine::Vector3(scale, scale, scale));
}
// A text that is not set adds no step, so the rest of the sequence keeps its timing.
void InsertScale(engine::tween::Sequence& sequence, float at, engine::ui::Text* text, float scale, float duration) {
  if (text) sequence.Insert(at, engine::tween::Scale(text->transform(), scale, duration));
}

// The share of the purse as the display truncates it, in single precision.
int Share(int amount, float ratio) { return static_cast<int>(static_cast<float>(amount) * ratio); }

}  // namespace

void UIWarZoneCurrencyManager::Construct(FakeDataGenerator* fakeDataGenerator,
                                         Global::Data::StolenCurrenciesHolder* stolenCurrenciesHolder) {
  _fakeDataGenerator = fakeDataGenerator;
  _stolenCurrenciesHolder = stolenCurrenciesHolder;
  // Dropped first, so a second Construct does not leave the handler listening to the earlier
  // generator.
  _fakeDataGenerated.Reset();
  if (_fakeDataGenerator)
    _fakeDataGenerated = _fakeDataGenerator->AddOnGeneratedNewFakeData(
        [this](const FakeData& data) { OnGeneratedFakeDataHandler(data); });
}

void UIWarZoneCurrencyManager::OnDisable() { _fakeDataGenerated.Reset(); }

void UIWarZoneCurrencyManager::OnDestroy() {
  // The tween callbacks capture this and write to its fields, so they must not outlive the
  // component.
  _goldSequence.Kill();
  _elixirSequence.Kill();
}

// The opponent's numbers are set directly, without a count. The copy kept in _fakeData is the full
// purse that later shares are taken from, whatever is on display by then.
void UIWarZoneCurrencyManager::OnGeneratedFakeDataHandler(const FakeData& fakeData) {
  _fakeData = fakeData;
  _currentData.enemyGold = fakeData.gold;
  _currentData.enemyElixir = fakeData.elixir;
  SetText(enemyGoldText, _currentData.enemyGold);
  SetText(enemyElixirText, _currentData.enemyElixir);
}

void UIWarZoneCurrencyManager::OnEnemySoldierKilled() {
  // With 250 elixir each kill is worth 2.5, and the total goes 2, 4, 6 because 2.5, 4.5 and 6.5
  // round to the even neighbour. With 99 elixir the share is 0.99 and the kill earns nothing.
  const float share = static_cast<float>(_fakeData.elixir) / 100.0f;
  if (share < 1) return;
  // The count starts from the total before this kill, even if an earlier count had not reached it
  // yet.
  _oldData.userElixirFromTakenSoldier = _currentData.userElixirFromTakenSoldier;
  // The running total is rounded, halves to even, not each share.
  const float total = share + static_cast<float>(_currentData.userElixirFromTakenSoldier);
  _currentData.userElixirFromTakenSoldier = static_cast<int>(std::lrint(total));
  ElixirSequencePlayOnlyUser();
}

// Kill elixir is left out because it moves on its own: OnEnemySoldierKilled sets its starting
// value, and a hall hit must not disturb it.
void UIWarZoneCurrencyManager::CopyToOld() {
  _oldData.userGold = _currentData.userGold;
  _oldData.userElixir = _currentData.userElixir;
  _oldData.enemyGold = _currentData.enemyGold;
  _oldData.enemyElixir = _currentData.enemyElixir;
}

void UIWarZoneCurrencyManager::EqualizeData() { CopyToOld(); }

void UIWarZoneCurrencyManager::ProcessTownHallAttack(float ratio, bool isDead) {
  // After the fall the loot is written; a late hit shows nothing new.
  if (_lootWritten) return;
  // Bad hall data must not reach the integer casts: a NaN counts as all lost.
  ratio = std::isnan(ratio) ? 1.0f : std::clamp(ratio, 0.0f, 1.0f);
  // Has to come before the new targets are written, so that the count starts at the targets of the
  // previous hit.
  CopyToOld();
  const int gold = _fakeData.gold;
  const int elixir = _fakeData.elixir;
  if (!isDead) {
    // Shares are taken from the full purse, not from what was left after the last hit, because
    // ratio is the total loss so far. A purse of 1000 shows 250 taken at 0.25 and 500 at 0.5.
    _currentData.userGold = Share(gold, ratio);
    _currentData.userElixir = Share(elixir, ratio);
    // Each side is truncated separately, so the two can add up to less than the purse: 1001 at
    // 0.25 gives 250 and 750.
    _currentData.enemyGold = Share(gold, 1 - ratio);
    _currentData.enemyElixir = Share(elixir, 1 - ratio);
    ElixirSequencePlay();
    GoldSequencePlay();
    return;
  }
  // The fall takes the entire purse and ignores ratio, so no truncation is involved.
  _currentData.userGold = gold;
  _currentData.userElixir = elixir;
  _currentData.enemyGold = 0;
  _currentData.enemyElixir = 0;
  ElixirSequencePlay();
  GoldSequencePlay();
  // Nothing in this class clears the flag, so one instance pays out one battle.
  _lootWritten = true;
  if (_stolenCurrenciesHolder) {
    _stolenCurrenciesHolder->StolenGold = _currentData.userGold;
    // Kill elixir is added as it stands at the fall: a purse of 800 with 24 from kills records
    // 824. The target values are used, not the ones still being counted on screen.
    _stolenCurrenciesHolder->StolenElixir = _currentData.userElixir + _currentData.userElixirFromTakenSoldier;
  }
}

// Counts the player's gold up while the opponent's falls. The number runs for 0.3 s; the texts
// reach their changed scale at 0.2 s, hold it until 0.3 s and are back to 1 at 0.4 s.
void UIWarZoneCurrencyManager::GoldSequencePlay() {
  _goldSequence.Kill();
  _goldSequence = engine::tween::Sequence::Create();
  // A killed sequence may have stopped halfway through its scaling, so the text starts again from
  // normal size.
  SetScale(userGoldText, 1);
  _goldSequence.Insert(0, engine::tween::To<int>([this] { return _oldData.userGold; },
                                                 [this](int value) {
                                                   // The running value is written back to _oldData,
                                                   // which the getter reads, so the field follows what
                                                   // is on screen.
                                                   _oldData.userGold = value;
                                                   SetText(userGoldText, value);
                                                   // Derived from the same value, so the two numbers
                                                   // move in step and add up to the purse during the
                                                   // count.
                                                   SetText(enemyGoldText, _fakeData.gold - value);
                                                 },
                                                 _currentData.userGold, 0.3f, this));
  InsertScale(_goldSequence, 0, userGoldText, 1.25f, 0.2f);
  InsertScale(_goldSequence, 0, enemyGoldText, 0.8f, 0.2f);
  InsertScale(_goldSequence, 0.3f, userGoldText, 1, 0.1f);
  InsertScale(_goldSequence, 0.3f, enemyGoldText, 1, 0.1f);
  _goldSequence.OnComplete([this] {
    // Writes the exact targets at the end, since the opponent's running number came from a
    // subtraction and can differ slightly from its truncated target.
    SetText(userGoldText, _currentData.userGold);
    SetText(enemyGoldText, _currentData.enemyGold);
    SetScale(userGoldText, 1);
    SetScale(enemyGoldText, 1);
  });
}

// Works like GoldSequencePlay, but the player's text shows two amounts in one: the hall share
// being counted plus the kill elixir, which stays fixed here.
void UIWarZoneCurrencyManager::ElixirSequencePlay() {
  _elixirSequence.Kill();
  _elixirSequence = engine::tween::Sequence::Create();
  SetScale(userElixirText, 1);
  _elixirSequence.Insert(0, engine::tween::To<int>([this] { return _oldData.userElixir; },
                                                   [this](int value) {
                                                     _oldData.userElixir = value;
                                                     SetText(userElixirText,
                                                             value + _oldData.userElixirFromTakenSoldier);
                                                     // Kill elixir is left out on this side, because it
                                                     // is not taken from the opponent's purse.
                                                     SetText(enemyElixirText, _fakeData.elixir - value);
                                                   },
                                                   _currentData.userElixir, 0.3f, this));
  InsertScale(_elixirSequence, 0, userElixirText, 1.25f, 0.2f);
  InsertScale(_elixirSequence, 0, enemyElixirText, 0.8f, 0.2f);
  InsertScale(_elixirSequence, 0.3f, userElixirText, 1, 0.1f);
  InsertScale(_elixirSequence, 0.3f, enemyElixirText, 1, 0.1f);
  _elixirSequence.OnComplete([this] {
    SetText(userElixirText, _currentData.userElixir + _currentData.userElixirFromTakenSoldier);
    SetText(enemyElixirText, _currentData.enemyElixir);
    SetScale(userElixirText, 1);
    SetScale(enemyElixirText, 1);
  });
}

// Counts the kill elixir alone, on top of the hall share as far as it had been counted. It shares
// _elixirSequence with ElixirSequencePlay because both write the same text, so starting one stops
// the other.
void UIWarZoneCurrencyManager::ElixirSequencePlayOnlyUser() {
  _elixirSequence.Kill();
  _elixirSequence = engine::tween::Sequence::Create();
  SetScale(userElixirText, 1);
  _elixirSequence.Insert(0, engine::tween::To<int>([this] { return _oldData.userElixirFromTakenSoldier; },
                                                   [this](int value) {
                                                     _oldData.userElixirFromTakenSoldier = value;
                                                     SetText(userElixirText, _oldData.userElixir + value);
                                                   },
                                                   _currentData.userElixirFromTakenSoldier, 0.3f, this));
  InsertScale(_elixirSequence, 0, userElixirText, 1.25f, 0.2f);
  InsertScale(_elixirSequence, 0.3f, userElixirText, 1, 0.1f);
  _elixirSequence.OnComplete([this] {
    // Uses the target hall share, so a hall count cut short by this sequence still ends on the
    // full sum.
    SetText(userElixirText, _currentData.userElixir + _currentData.userElixirFromTakenSoldier);
    SetScale(userElixirText, 1);
  });
}

}  // namespace WarZone
