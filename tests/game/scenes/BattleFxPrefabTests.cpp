// The battle's effect templates: each builds what its pool or manager takes
// from it, and every kind that hits with an effect finds its own.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefabs.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/effects/EffectObject.h"
#include "game/battle/effects/WarZoneEffectManager.h"
#include "game/battle/projectiles/WarZoneArrow.h"
#include "game/battle/projectiles/WarZoneArrowManager.h"
#include "game/battle/projectiles/WarZoneBomberVfxManager.h"
#include "game/scenes/prefabs/BattleFxPrefabs.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using Global::Data::BarracksSoldier;

class BattleFxPrefabTest : public SteppedAppTest {
 protected:
  // Registers the templates before each test, since the tests create them by name.
  void SetUp() override { Scenes::RegisterBattleFxPrefabs(); }
};

TEST_F(BattleFxPrefabTest, TheArrowAndBlastTemplatesServeTheirPools) {
  engine::ConsoleCapture console;
  auto* pools = engine::GameObject::Create("pools");
  auto* arrows = pools->AddComponent<WarZone::WarZoneArrowManager>();
  auto* blasts = pools->AddComponent<WarZone::WarZoneBomberVfxManager>();
  // No template name is given to the manager here, so an arrow comes back only if its default name
  // matches a registered template.
  EXPECT_NE(arrows->GetArrow(), nullptr) << "the default template name is registered";
  blasts->StartVfx(pools->transform());
  // Makes a separate copy straight from the template, because the one started by the pool is not
  // handed back.
  auto* blast = engine::Instantiate(Scenes::kWarZoneBomberBlastPrefab)->GetComponent<WarZone::WarZoneBomberVfx>();
  ASSERT_NE(blast, nullptr);
  ASSERT_NE(blast->vfx, nullptr);
  EXPECT_FALSE(blast->vfx->loop) << "a blast is a burst";
  EXPECT_EQ(console.Count(engine::LogType::Error), 0u);
}

TEST_F(BattleFxPrefabTest, EveryMeleeKindAndTheArcherHaveTheirOwnHitEffect) {
  const std::set<BarracksSoldier> expected = {
      BarracksSoldier::Barbarian,     BarracksSoldier::Archer,     BarracksSoldier::Giant,
      BarracksSoldier::Goblin,        BarracksSoldier::Healer,     BarracksSoldier::Dragon,
      BarracksSoldier::Pekka,         BarracksSoldier::BabyDragon, BarracksSoldier::Miner,
      BarracksSoldier::HogRiderModel, BarracksSoldier::Golem,      BarracksSoldier::HeadHunter,
      BarracksSoldier::BarbarianKing};
  std::set<BarracksSoldier> kinds;
  for (const engine::PrefabRef& ref : Scenes::BattleHitEffectPrefabs()) {
    auto* effect = engine::Instantiate(ref.name)->GetComponent<WarZone::EffectObject>();
    ASSERT_NE(effect, nullptr) << ref.name;
    ASSERT_NE(effect->particleSystem, nullptr) << ref.name;
    // A looping system would not finish, and the idle count at the end of this test depends on
    // each effect finishing.
    EXPECT_FALSE(effect->particleSystem->loop) << ref.name << " must end to go back to its pool";
    // insert reports false in second when the kind is already there, so two templates for one kind
    // fail here.
    EXPECT_TRUE(kinds.insert(effect->soldierType).second) << ref.name << ": one template per kind";
  }
  // Equality works both ways: a kind without a template fails, and so does a template for a kind
  // not listed. A new kind with a hit effect must be added to the expected set.
  EXPECT_EQ(kinds, expected);

  engine::ConsoleCapture console;
  auto* go = engine::GameObject::Create("effects");
  // Kept inactive while the component is added, so the manager does not start before effectObjects
  // is filled; activating the object afterwards lets it start with the full list.
  go->SetActive(false);
  auto* manager = go->AddComponent<WarZone::WarZoneEffectManager>();
  manager->effectObjects = Scenes::BattleHitEffectPrefabs();
  go->SetActive(true);
  for (BarracksSoldier kind : expected) manager->PlayEffect(kind, {0, 1, 0}, {1, 0, 0});
  EXPECT_EQ(console.Count(engine::LogType::Error), 0u);
  // 120 frames of 1/60 are two seconds, enough for each effect to end. Every kind was played once,
  // so exactly one idle instance per kind shows that it came back to its own pool.
  for (int i = 0; i < 120; ++i) app.Step(1.0f / 60);
  for (BarracksSoldier kind : expected) EXPECT_EQ(manager->IdleCount(kind), 1) << engine::EnumName(kind);
}

}  // namespace
