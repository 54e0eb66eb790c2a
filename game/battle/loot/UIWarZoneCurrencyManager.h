// The battle's four loot numbers and the one writer of a won battle's loot.
// The opponent's whole gold and elixir are the stakes: each hit on its hall
// shows the share already taken (only shown), each opponent soldier killed
// earns kill elixir, and the hall's fall writes the whole purse plus the
// kill elixir into the stolen-currency record. Numbers count up over 0.3 s.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Sequence.h"
#include "game/battle/loot/CurrenciesData.h"
#include "game/battle/opponent/FakeData.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/data/container/StolenCurrenciesHolder.h"

namespace engine::ui {
class Text;
}

namespace WarZone {

class UIWarZoneCurrencyManager : public engine::MonoBehaviour {
 public:
  void Construct(FakeDataGenerator* fakeDataGenerator, Global::Data::StolenCurrenciesHolder* stolenCurrenciesHolder);

  void OnGeneratedFakeDataHandler(const FakeData& fakeData);
  // A hit took an opponent soldier to 0 hit points or below: the opponent's
  // elixir / 100 is added and the running total rounded half to even; a
  // share below 1 earns nothing.
  void OnEnemySoldierKilled();
  // A hit on the opponent's hall: ratio = 1 - left / maximum; isDead when
  // nothing is left. Called before the battle state changes. Only the first
  // fall writes loot.
  void ProcessTownHallAttack(float ratio, bool isDead);
  // Makes the counted-from values the counted-to ones (kill elixir aside).
  void EqualizeData();

  const CurrenciesData& CurrentData() const { return _currentData; }

  // Set on the scene.
  engine::ui::Text* userElixirText = nullptr;
  engine::ui::Text* userGoldText = nullptr;
  engine::ui::Text* enemyElixirText = nullptr;
  engine::ui::Text* enemyGoldText = nullptr;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void GoldSequencePlay();
  void ElixirSequencePlay();
  void ElixirSequencePlayOnlyUser();
  void CopyToOld();

  FakeDataGenerator* _fakeDataGenerator = nullptr;
  FakeData _fakeData;
  Global::Data::StolenCurrenciesHolder* _stolenCurrenciesHolder = nullptr;
  engine::tween::Sequence _elixirSequence;
  engine::tween::Sequence _goldSequence;
  CurrenciesData _oldData;
  CurrenciesData _currentData;
  engine::Subscription _fakeDataGenerated;
  bool _lootWritten = false;
};

}  // namespace WarZone
