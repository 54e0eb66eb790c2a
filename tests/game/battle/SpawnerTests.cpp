// The soldier spawner on fixture templates: the opponent's charges and the
// player's presses, scattered at their spawn points and registered; the
// refusals (Victory, no template, no record, a level outside it); and the
// real soldier templates, one per kind, with their parts and side tint.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/battle/spawn/WarZoneSoldierSpawner.h"
#include "game/data/DataPaths.h"
#include "game/scenes/prefabs/BattleSoldierPrefabs.h"
#include "tests/game/battle/SoldierFixture.h"

namespace battle_test {
namespace {

using WarZone::FakeDataSoldier;

// Requests go in through the hub's events and results come out of the target container, so the
// tests need no access to the spawner's inner state. Every test starts with two usable kinds,
// Barbarian and Archer, and one saved level.
class SpawnerTest : public SoldierFixture {
 protected:
  void SetUp() override {
    SoldierFixture::SetUp();
    // A fixed seed makes the scatter repeatable, so the checks that neighbouring positions differ
    // give the same result on every run.
    engine::Random::InitState(7);
    for (BarracksSoldier kind : {BarracksSoldier::Barbarian, BarracksSoldier::Archer}) {
      Kind(kind);
      // The pointer is copied into the builder below, which runs only when a soldier is spawned,
      // long after this loop variable is gone.
      Global::Data::SoldierTypeData* type = types[kind];
      engine::Prefabs::Register(std::string("Test/") + engine::EnumName(kind), [type](engine::Transform* parent) {
        // Both kinds get the melee attack part, the Archer too. These tests look at spawning only,
        // so the attack has no bearing on them.
        return BuildSoldier<WarZone::BarbarianAttack>(type, parent);
      });
    }
    spawnerObject = engine::GameObject::Create("spawner");
    auto level = std::make_shared<Global::Data::Soldier>();
    // The Barbarian's is the only level record added here. A press for an Archer therefore finds a
    // template but no level, which the refusal test relies on.
    level->Initialize(2, BarracksSoldier::Barbarian);
    levels->Data().content.push_back(level);

    spawner = spawnerObject->AddComponent<WarZone::WarZoneSoldierSpawner>();
    // No template is registered here under the name in the last entry. If a later duplicate won
    // over the first, the Barbarian tests would get no soldier.
    spawner->soldierPrefabs = {{BarracksSoldier::Barbarian, "Test/Barbarian"},
                               {BarracksSoldier::Archer, "Test/Archer"},
                               // The first of a kind counts.
                               {BarracksSoldier::Barbarian, "Test/Nothing"}};
    // The two points lie 50 units apart on x and on z, far more than the half unit of scatter
    // allowed, so a soldier at the wrong side's point cannot pass.
    spawner->userSpawnPoint.referenceTransform = Point("user", {10, 0, 10});
    spawner->enemySpawnPoint.referenceTransform = Point("enemy", {60, 0, 60});
    spawner->Construct(&hub, &targets, data, &finish);
  }

  // A spawn point at `at`, marked by the reference's parent.
  static engine::Transform* Point(const char* name, engine::Vector3 at) {
    auto* point = engine::GameObject::Create(name);
    point->transform()->setPosition(at);
    // The child gets no position of its own. The place is set on the parent, and the spawner is
    // handed the child.
    return engine::GameObject::Create("reference", point->transform())->transform();
  }

  // Lists the registered soldiers in container order. A soldier that was created but never
  // registered does not appear here, which is why the refusal test also searches the scene.
  std::vector<WarZoneSoldier*> Soldiers() const {
    std::vector<WarZoneSoldier*> out;
    for (ITarget* t : targets.GetTargets())
      if (auto* s = dynamic_cast<WarZoneSoldier*>(t)) out.push_back(s);
    return out;
  }

  // Allows half a unit on x and z separately, so a square and not a circle: around x = 60 anything
  // from 59.5 to 60.5 passes. The height must stay that of the point, as the scatter is flat.
  static void ExpectNear(WarZoneSoldier* s, engine::Vector3 point) {
    const engine::Vector3 p = s->transform()->position();
    EXPECT_LE(std::fabs(p.x - point.x), 0.5f);
    EXPECT_LE(std::fabs(p.z - point.z), 0.5f);
    EXPECT_FLOAT_EQ(p.y, point.y);
  }

  engine::GameObject* spawnerObject = nullptr;
  WarZone::WarZoneSoldierSpawner* spawner = nullptr;
};

TEST_F(SpawnerTest, AnOpponentChargeSpawnsItsCountEachScatteredStartedAndRegistered) {
  // The third field is the level and the last one the count, as the checks below show. No frame is
  // stepped afterwards, so all three soldiers must exist when Invoke returns.
  hub.OnSpawnEnemySoldier().Invoke(FakeDataSoldier{BarracksSoldier::Archer, 4.0f, 2, 3});
  const std::vector<WarZoneSoldier*> spawned = Soldiers();
  // A fatal check, because the elements 0 to 2 are indexed below.
  ASSERT_EQ(spawned.size(), 3u);
  for (WarZoneSoldier* s : spawned) {
    EXPECT_EQ(s->OwnType(), TargetOwnType::Enemy);
    EXPECT_EQ(s->TypeData()->Type(), BarracksSoldier::Archer);
    // Level 2 is the highest in the Archer's record, so this also covers the upper edge of the
    // accepted range.
    EXPECT_EQ(s->SharedData()->level, 2);
    ExpectNear(s, {60, 0, 60});
  }
  // Each soldier needs its own random offset. One offset drawn for the whole charge would pass the
  // distance check above but fail here.
  EXPECT_NE(spawned[0]->transform()->position(), spawned[1]->transform()->position());
  EXPECT_NE(spawned[1]->transform()->position(), spawned[2]->transform()->position());
}

TEST_F(SpawnerTest, APressSpawnsOnePlayerSoldierAtItsSavedLevelUntilVictory) {
  // A press carries only the kind. The level 2 checked below has to come from the saved record.
  hub.OnClickSoldierButton().Invoke(BarracksSoldier::Barbarian);
  ASSERT_EQ(Soldiers().size(), 1u);
  WarZoneSoldier* first = Soldiers()[0];
  EXPECT_EQ(first->OwnType(), TargetOwnType::User);
  EXPECT_EQ(first->SharedData()->level, 2);
  ExpectNear(first, {10, 0, 10});

  // The fight goes on after a defeat.
  finish.SetGameState(WarZone::WarGameState::Defeat);
  hub.OnClickSoldierButton().Invoke(BarracksSoldier::Barbarian);
  EXPECT_EQ(Soldiers().size(), 2u);

  // Victory stops both sources, the player's press and the opponent's charge, so the count stays
  // at the 2 reached before.
  finish.SetGameState(WarZone::WarGameState::Victory);
  engine::ConsoleCapture console;
  hub.OnClickSoldierButton().Invoke(BarracksSoldier::Barbarian);
  hub.OnSpawnEnemySoldier().Invoke(FakeDataSoldier{BarracksSoldier::Archer, 4.0f, 1, 2});
  EXPECT_EQ(Soldiers().size(), 2u);
  // After a victory a request is dropped silently, unlike the refusals in the next test, which
  // each log an error.
  EXPECT_EQ(console.Count(engine::LogType::Error), 0u);
}

TEST_F(SpawnerTest, ARequestThatCannotStartIsRefusedWithItsReasonAndCreatesNothing) {
  // A kind with a template but no balance record.
  Kind(BarracksSoldier::Giant);
  // Removes the last balance record, so this has to follow the Kind call for the Giant. The Archer
  // keeps its record for the level cases below.
  balance->soldierStaticData.soldierData.pop_back();
  // The Giant borrows the Barbarian's template so that the template lookup succeeds and the
  // missing balance record is what stops the request.
  spawner->soldierPrefabs.push_back({BarracksSoldier::Giant, "Test/Barbarian"});
  // The error is a fragment to be found within the logged message, not the whole text.
  struct Case {
    const char* what;
    std::function<void()> request;
    std::string error;
  };
  const Case cases[] = {
      {"no template", [this] { hub.OnClickSoldierButton().Invoke(BarracksSoldier::Wizard); },
       "Soldier prefab not found!"},
      {"no template for the opponent",
       [this] {
         // The count is 3, yet one error is expected: a charge is refused as a whole and not once
         // per soldier.
         hub.OnSpawnEnemySoldier().Invoke(FakeDataSoldier{BarracksSoldier::Wizard, 4.0f, 1, 3});
       },
       "Soldier prefab not found!"},
      {"no level record", [this] { hub.OnClickSoldierButton().Invoke(BarracksSoldier::Archer); }, "Archer"},
      {"no balance record",
       [this] {
         hub.OnSpawnEnemySoldier().Invoke(FakeDataSoldier{BarracksSoldier::Giant, 4.0f, 1, 1});
       },
       "No Giant of level 1 deployed: the kind has no balance record"},
      {"a level above the record",
       [this] {
         // Level 3 is the first one above the record's 1 to 2, and level 0 in the next case is the
         // first below it, so both edges are tested from outside.
         hub.OnSpawnEnemySoldier().Invoke(FakeDataSoldier{BarracksSoldier::Archer, 4.0f, 3, 2});
       },
       "No Archer of level 3 deployed: its balance record has levels 1 to 2"},
      {"level 0",
       [this] {
         hub.OnSpawnEnemySoldier().Invoke(FakeDataSoldier{BarracksSoldier::Archer, 4.0f, 0, 2});
       },
       "No Archer of level 0 deployed"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the count of errors to that one request.
    engine::ConsoleCapture console;
    c.request();
    EXPECT_TRUE(Soldiers().empty()) << c.what;
    // Catches a soldier that was instantiated before the refusal and left in the scene without
    // being registered.
    EXPECT_EQ(spawnerObject->scene()->FindObjectsOfType<WarZoneSoldier>().size(), 0u) << c.what;
    // Fatal, because the next checks read the last console entry, which must exist.
    ASSERT_EQ(console.Count(engine::LogType::Error), 1u) << c.what;
    EXPECT_NE(console.entries().back().message.find(c.error), std::string::npos)
        << c.what << ": " << console.entries().back().message;
    EXPECT_EQ(console.entries().back().context, spawner) << c.what;
  }
}

// Works on the game's own data and templates instead of the small ones made by hand above, so it
// fails when the authored data or the template code drift apart.
class SoldierTemplateTest : public SoldierFixture {
 protected:
  void SetUp() override {
    SoldierFixture::SetUp();
    // The data path must be set before the load below, which reads from it.
    engine::Paths::SetDataPath(std::filesystem::path(STOCKADE_SOURCE_DIR) / "data");
    // Replaces the fixture's balance with the authored one, so GetSoldierData returns real records
    // to OnSpawn.
    balance->soldierStaticData = engine::Resources::Load<Global::Data::SoldierStaticDataWriter>(
                                     Global::Data::DataPaths::SoldierStaticDataWriterPath)
                                     ->SoldierStaticData();
    Scenes::RegisterBattleSoldierPrefabs();
  }
};

TEST_F(SoldierTemplateTest, EveryKindHasATemplateWithItsPartsItsAttackAndAHealthBarAndIsTintedBySide) {
  using namespace WarZone;
  // Names the attack by the first matching part. A beam or arrow attack whose effect or hand point
  // is not set gets a different name, so one string comparison checks both the class and its
  // wiring.
  auto attackOf = [](engine::GameObject* go) -> std::string {
    if (go->GetComponent<BarbarianAttack>()) return "melee";
    if (go->GetComponent<GiantAttack>()) return "melee";
    if (go->GetComponent<ThiefAttack>()) return "thief";
    if (go->GetComponent<MageAttack>()) return go->GetComponent<MageAttack>()->effect ? "beam" : "beam without effect";
    if (go->GetComponent<ArcherAttack>())
      return go->GetComponent<ArcherAttack>()->handPoint ? "arrows" : "arrows without hand";
    if (go->GetComponent<BomberAttack>()) return "bomber";
    if (go->GetComponent<BalloonAttack>()) return "balloon";
    return "none";
  };
  const std::vector<WarZone::SoldierPrefabEntry> entries = Scenes::BattleSoldierPrefabEntries();
  // A kind added to the enum without a template entry makes the counts differ and fails here.
  ASSERT_EQ(entries.size(), engine::EnumValues<BarracksSoldier>().size());
  for (const WarZone::SoldierPrefabEntry& entry : entries) {
    const std::string kind = engine::EnumName(entry.type);
    engine::GameObject* go = engine::Instantiate(entry.prefab);
    auto* soldier = go->GetComponent<WarZoneSoldier>();
    ASSERT_NE(soldier, nullptr) << kind;
    ASSERT_NE(soldier->TypeData(), nullptr) << kind;
    EXPECT_EQ(soldier->TypeData()->Type(), entry.type) << kind;
    EXPECT_NE(soldier->navMeshAgent, nullptr) << kind;
    EXPECT_NE(go->GetComponent<engine::Animator>(), nullptr) << kind;
    EXPECT_NE(go->GetComponent<WarZoneSoldierMovement>(), nullptr) << kind;
    EXPECT_NE(go->GetComponent<WarZoneSoldierAnimation>(), nullptr) << kind;
    // Melee is the default and the lines below list the exceptions. A new kind with another attack
    // needs a line here.
    std::string expected = "melee";
    if (entry.type == BarracksSoldier::Goblin) expected = "thief";
    if (entry.type == BarracksSoldier::Wizard || entry.type == BarracksSoldier::Witch) expected = "beam";
    if (entry.type == BarracksSoldier::Archer) expected = "arrows";
    if (entry.type == BarracksSoldier::WallBreaker) expected = "bomber";
    if (entry.type == BarracksSoldier::Balloon) expected = "balloon";
    EXPECT_EQ(attackOf(go), expected) << kind;

    engine::GameObject* canvasObject = nullptr;
    // Looks at direct children only, so the canvas must sit immediately under the soldier's root.
    for (const auto& child : go->children())
      if (child->name() == "HealthCanvas") canvasObject = child.get();
    ASSERT_NE(canvasObject, nullptr) << kind;
    auto* canvas = canvasObject->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr) << kind;
    EXPECT_TRUE(canvas->isWorldSpace()) << kind;
    auto* health = go->GetComponent<WarZoneSoldierHealth>();
    ASSERT_NE(health, nullptr) << kind;
    ASSERT_NE(health->imageFiller, nullptr) << kind;
    // The filler may be nested at some depth. Walking up from it must reach this same canvas,
    // otherwise the health part would fill a bar that belongs elsewhere.
    EXPECT_EQ(health->imageFiller->gameObject()->GetComponentInParent<engine::ui::Canvas>(), canvas) << kind;
    EXPECT_EQ(health->canvasGroup, canvasObject->GetComponent<engine::ui::CanvasGroup>()) << kind;

    // Started as the opponent's at level 1: tinted red-ish, the bar full.
    ASSERT_TRUE(soldier->OnSpawn(TargetOwnType::Enemy, &targets, balance->GetSoldierData(entry.type), 1, &finish))
        << kind;
    ASSERT_NE(soldier->sideTint, nullptr) << kind;
    // Compares two channels instead of an exact colour, so the shade can be tuned while the
    // opponent stays more red than blue. The player's soldier is checked the other way round at
    // the end.
    EXPECT_GT(soldier->sideTint->color.r, soldier->sideTint->color.b) << kind;
    EXPECT_EQ(soldier->sideTint->sprite->name(), kind);
    EXPECT_FLOAT_EQ(health->imageFiller->FillAmount(), 1.0f) << kind;
    EXPECT_GT(HealthOf(soldier)->CurrentHealth(), 0) << kind;
    engine::GameObject::Destroy(go);
  }
  engine::GameObject* go = engine::Instantiate(Scenes::BattleSoldierPrefabName(BarracksSoldier::Barbarian));
  auto* soldier = go->GetComponent<WarZoneSoldier>();
  ASSERT_TRUE(
      soldier->OnSpawn(TargetOwnType::User, &targets, balance->GetSoldierData(BarracksSoldier::Barbarian), 1, &finish));
  EXPECT_GT(soldier->sideTint->color.b, soldier->sideTint->color.r);
  // No check follows; one frame with the started soldier in the scene just has to run through.
  app.Step(0.02f);
}

}  // namespace
}  // namespace battle_test
