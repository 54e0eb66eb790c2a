// The battle's town halls: made by the spawner from the hall table (levels
// outside it kept inside, a village without a hall fighting as level 1),
// their hits and shares for the loot display, the fall that ends the battle
// inside the attacker's damage call and counts once, and the hall template.
#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "game/battle/health/HealthCanvasLookManager.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshRegistry.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefabs.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/battle/halls/WarZoneBuilding.h"
#include "game/battle/halls/WarZoneBuildingHealth.h"
#include "game/battle/halls/WarZoneBuildingNavMeshObstacle.h"
#include "game/battle/halls/WarZoneBuildingSpawner.h"
#include "game/battle/health/UIImageFillerWarZone.h"
#include "game/battle/loot/UIWarZoneCurrencyManager.h"
#include "game/battle/nav/NavMeshManager.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/battle/targets/WarZoneTargetContainer.h"
#include "game/data/DataAssetTypes.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/scenes/prefabs/BattleHallPrefabs.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using WarZone::ITarget;
using WarZone::TargetOwnType;
using WarZone::WarGameState;
using WarZone::WarZoneBuilding;
using WarZone::WarZoneBuildingHealth;

constexpr const char* kTestHall = "Test/Hall";
const engine::Vector3 kEnemyHallAt{20, 0, 54};
const engine::Vector3 kUserHallAt{54, 0, 20};
// Its height of 30 differs from the -5 in kDisplayAt, so a display that was moved can be told from
// one left where the template put it.
const engine::Vector2 kEnemyOffset{0, 30};
const engine::Vector2 kDisplayAt{5, -5};

// What happened in a fall, in order.
std::vector<std::string>* gEvents = nullptr;

// The health part, with the loot display's reports written down.
class RecordingHealth final : public WarZoneBuildingHealth {
 public:
  std::vector<std::pair<float, bool>> reports;

 protected:
  void ReportTownHallAttack(float ratio, bool isDead) override {
    // The report is written down before the base method runs, so in the event list it stands ahead
    // of whatever the base call sets off. The base call is kept so that the real loot display
    // still hears of the hit.
    reports.emplace_back(ratio, isDead);
    if (gEvents) gEvents->push_back(isDead ? "loot (dead)" : "loot");
    WarZoneBuildingHealth::ReportTownHallAttack(ratio, isDead);
  }
};

// A hall as the scene's template has it, with the recording health part.
engine::GameObject* BuildTestHall(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("Hall", parent);
  root->AddComponent<WarZoneBuilding>();
  auto* obstacle = root->AddComponent<WarZone::WarZoneBuildingNavMeshObstacle>();
  obstacle->navMeshObstacle = root->AddComponent<engine::NavMeshObstacle>();
  auto* health = root->AddComponent<RecordingHealth>();

  engine::GameObject* canvas = engine::ui::CreateUIObject("HealthCanvas", root->transform());
  canvas->AddComponent<engine::ui::Canvas>()->renderMode = engine::ui::Canvas::RenderMode::WorldSpace;
  engine::GameObject* panel = engine::ui::CreateUIObject("Panel", canvas->transform());
  auto* rect = static_cast<engine::ui::RectTransform*>(panel->transform());
  rect->setAnchoredPosition(kDisplayAt);
  health->canvasRect = rect;
  health->canvasGroup = panel->AddComponent<engine::ui::CanvasGroup>();
  // Starts half transparent so that the rise to 1 at the first hit can be seen; starting at 1
  // would let that check pass without any change.
  health->canvasGroup->alpha = 0.5f;
  health->healthText = engine::ui::CreateUIObject("HitPoints", panel->transform())->AddComponent<engine::ui::Text>();
  engine::GameObject* fill = engine::ui::CreateUIObject("Fill", panel->transform());
  health->imageFiller = fill->AddComponent<WarZone::UIImageFillerWarZone>();
  health->imageFiller->image = fill->AddComponent<engine::ui::Image>();
  health->imageFiller->range = {0, 200};
  // Both halls come from this one template, so the offset is set for both, but only the opponent's
  // hall is expected to use it.
  health->enemyOffset = kEnemyOffset;
  return root;
}

class HallTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    Global::Data::RegisterDataAssetTypes();
    engine::Prefabs::Register(kTestHall, BuildTestHall);
    auto& db = engine::AssetDatabase::Current();
    map = db.Create<Global::Data::BuildingDynamicDataProvider>("map");
    tables = db.Create<Global::Data::BuildingStaticDataWriter>("tables");
    // Five rows, so the valid levels in these tests are 1 to 5. The values all differ, which lets
    // a hall's starting health tell which row it was made from.
    SetHallTable({400, 650, 900, 1200, 1500});
    SetPlayerHall(2);

    container = engine::GameObject::Create("data")->AddComponent<Global::Data::GameDataContainer>();
    container->userBuildingDynamicDataProvider = map;
    container->buildingStaticDataProvider = tables;

    engine::GameObject* nav = engine::GameObject::Create("NavMesh");
    surface = nav->AddComponent<engine::NavMeshSurface>();
    surface->area = {0, 0, 74, 74};
    navMeshManager = nav->AddComponent<WarZone::NavMeshManager>();
    currency = engine::GameObject::Create("Loot")->AddComponent<WarZone::UIWarZoneCurrencyManager>();
    NewBattle();
    gEvents = &events;
    // Getting this build over with here lets a test read the build counter and expect exactly one
    // more after spawning.
    app.StepFrames(2);  // the manager's first build
  }
  void TearDown() override {
    // The list belongs to the fixture while the pointer is global, so the pointer is cleared
    // before the fixture goes. Code that records events checks it for null first.
    gEvents = nullptr;
    engine::Prefabs::ClearRegistry();
    engine::Resources::UnloadAll();
  }

  // A fresh target list and battle state, for the next case.
  void NewBattle() {
    // The spawner goes first because it was constructed with raw pointers to the target list and
    // the finish controller, which are replaced below. The halls are its children and go with it.
    // The immediate form is needed since no frame is stepped between cases.
    if (spawner) engine::GameObject::DestroyImmediate(spawner->gameObject());
    spawner = nullptr;
    // The old subscription is dropped while the controller it listens to still exists; the new one
    // is made once the new controller is in place.
    stateChange.Reset();
    targetsOwner = std::make_unique<WarZone::WarZoneTargetContainer>();
    finishOwner = std::make_unique<WarZone::WarZoneFinishController>();
    states.clear();
    stateChange = finishOwner->AddOnGameStateChangedAction([this](WarGameState state) {
      states.push_back(state);
      if (gEvents) gEvents->push_back(std::string("state ") + engine::EnumName(state));
    });
  }

  // Row i gets level i + 1, so {400, 650, 900} makes level 3 worth 900. Call this before Spawn: a
  // spawner that has already been constructed keeps its own copy of the table.
  void SetHallTable(std::vector<int> health) {
    auto& rows = tables->staticData.hallBuildingStaticData.hallBuildingLevelContent;
    rows.clear();
    for (size_t i = 0; i < health.size(); ++i) {
      Global::Data::HallBuildingContentStaticData row;
      row.level = static_cast<int>(i) + 1;
      row.commonContent.health = health[i];
      rows.push_back(row);
    }
  }
  void SetPlayerHall(int level) {
    map->BuildingMapData().content->clear();
    // A level of zero or below leaves the map without a hall record, which is how a village
    // without a hall looks to the spawner. That differs from a record whose level is out of range,
    // such as 9.
    if (level <= 0) return;
    auto record = std::make_shared<Global::Data::BuildingContentDynamicData>();
    record->commonContent.buildingId = 50;
    record->commonContent.level = level;
    map->BuildingMapData().content->push_back(record);
  }

  // A spawner constructed now (it copies the tables) that has heard of an
  // opponent whose hall is `enemyLevel`.
  WarZone::WarZoneBuildingSpawner* Spawn(int enemyLevel) {
    spawner = engine::GameObject::Create("Spawner")->AddComponent<WarZone::WarZoneBuildingSpawner>();
    spawner->buildingPrefab = {kTestHall};
    spawner->enemyHallSpawnPos = kEnemyHallAt;
    spawner->myHallSpawnPos = kUserHallAt;
    // Construct is called by hand and has to come before the announcement, which relies on the
    // table copy and the target list it hands over. The fourth argument is null, so the opponent
    // is announced by calling the handler directly. Both halls are registered by the time Spawn
    // returns.
    spawner->Construct(container, navMeshManager, targetsOwner.get(), nullptr, finishOwner.get(), currency);
    WarZone::FakeData opponent;
    opponent.hallLevel = enemyLevel;
    spawner->OnGeneratedNewFakeDataHandler(opponent);
    return spawner;
  }
  // Returns the first target of the side, or null if there is none or if that target is not a
  // hall. A test that adds other targets of the same side should fetch its hall before doing so.
  WarZoneBuilding* Hall(TargetOwnType side) const {
    for (ITarget* t : targetsOwner->GetTargets())
      if (t->OwnType() == side) return dynamic_cast<WarZoneBuilding*>(t);
    return nullptr;
  }
  WarZone::WarZoneTargetContainer& targets() { return *targetsOwner; }
  WarZone::WarZoneFinishController& finish() { return *finishOwner; }
  // Works for halls built by BuildTestHall, which carry the recording part; for a hall from
  // another template this would be null.
  static RecordingHealth* Health(WarZoneBuilding* hall) { return hall->GetComponent<RecordingHealth>(); }
  static std::string Text(WarZoneBuilding* hall) { return Health(hall)->healthText->text; }

  Global::Data::BuildingDynamicDataProvider* map = nullptr;
  Global::Data::BuildingStaticDataWriter* tables = nullptr;
  Global::Data::GameDataContainer* container = nullptr;
  engine::NavMeshSurface* surface = nullptr;
  WarZone::NavMeshManager* navMeshManager = nullptr;
  WarZone::UIWarZoneCurrencyManager* currency = nullptr;
  std::unique_ptr<WarZone::WarZoneTargetContainer> targetsOwner;
  std::unique_ptr<WarZone::WarZoneFinishController> finishOwner;
  WarZone::WarZoneBuildingSpawner* spawner = nullptr;
  std::vector<WarGameState> states;
  std::vector<std::string> events;
  engine::Subscription stateChange;
};

TEST_F(HallTest, TheSpawnerMakesBothHallsFromTheTableRegistersThemAndRebuildsTheMesh) {
  // Read before Spawn, so the comparison further down measures what the two halls cause together:
  // one rebuild, not one each.
  const int builds = app.Service<engine::NavMeshRegistry>().builds;
  Spawn(3);
  WarZoneBuilding* enemy = Hall(TargetOwnType::Enemy);
  WarZoneBuilding* user = Hall(TargetOwnType::User);
  ASSERT_TRUE(enemy && user);
  ASSERT_EQ(targets().GetTargets().size(), 2u);
  EXPECT_EQ(targets().GetTargets()[0], enemy) << "the opponent's hall first";

  // Level 3 of the table holds 900: the hall starts with 900 and shows it.
  EXPECT_EQ(Health(enemy)->CurrentHealth(), 900);
  EXPECT_EQ(Text(enemy), "900");
  EXPECT_FLOAT_EQ(Health(enemy)->imageFiller->FillAmount(), 1);
  EXPECT_EQ(enemy->SharedData()->level, 3);
  EXPECT_EQ(Health(user)->CurrentHealth(), 650) << "the village's level-2 hall";
  EXPECT_EQ(Text(user), "650");

  for (WarZoneBuilding* hall : {enemy, user}) {
    EXPECT_EQ(hall->transform()->parent(), spawner->transform());
    EXPECT_EQ(hall->Transform(), hall->transform());
    EXPECT_FLOAT_EQ(hall->Offset(), 2.5f);
    EXPECT_EQ(hall->UnitType(), WarZone::UnitType::Ground);
    const engine::Vector3 size = hall->GetComponent<engine::NavMeshObstacle>()->size;
    EXPECT_TRUE(size.x == 6 && size.y == 1 && size.z == 6);
  }
  EXPECT_EQ(enemy->transform()->position().x, kEnemyHallAt.x);
  EXPECT_EQ(enemy->transform()->position().z, kEnemyHallAt.z);
  EXPECT_EQ(user->transform()->position().x, kUserHallAt.x);

  // The opponent's display sits at enemyOffset; the player's stays put.
  EXPECT_EQ(Health(enemy)->canvasRect->anchoredPosition().y, kEnemyOffset.y);
  EXPECT_EQ(Health(user)->canvasRect->anchoredPosition().y, kDisplayAt.y);

  // One rebuild, a frame later, with both halls cut out.
  app.StepFrames(3);
  EXPECT_EQ(app.Service<engine::NavMeshRegistry>().builds, builds + 1);
  engine::NavGrid& grid = surface->navGrid();
  // The sample is near a corner of the footprint, not at its centre: 2.5 units off on both axes,
  // where half of the obstacle's size of 6 is 3. A hole that is too small would leave this cell
  // walkable.
  EXPECT_FALSE(grid.IsWalkable(grid.CellAt({kEnemyHallAt.x + 2.5f, kEnemyHallAt.z - 2.5f})));
  EXPECT_FALSE(grid.IsWalkable(grid.CellAt({kUserHallAt.x, kUserHallAt.z})));
  // The middle of the 74 by 74 area lies well away from both halls, so this shows that the rebuild
  // cut holes and did not simply empty the mesh.
  EXPECT_TRUE(grid.IsWalkable(grid.CellAt({37, 37})));

  // A later announcement gives the opponent's hall the new level in full.
  enemy->OnTakeDamage().Invoke(100);
  WarZone::FakeData again;
  again.hallLevel = 5;
  spawner->OnGeneratedNewFakeDataHandler(again);
  EXPECT_EQ(targets().GetTargets().size(), 2u) << "no new halls";
  EXPECT_EQ(Health(enemy)->CurrentHealth(), 1500);
  EXPECT_EQ(Text(enemy), "1500");
  EXPECT_FLOAT_EQ(Health(enemy)->imageFiller->FillAmount(), 1);
  // The player's hall keeps its 650, so an announcement about the opponent must not reset both
  // sides.
  EXPECT_EQ(Health(user)->CurrentHealth(), 650);
}

TEST_F(HallTest, LevelsOutsideTheTableAreKeptInsideItWithAConsoleError) {
  struct Case {
    int enemyLevel;
    int playerHall;
    int enemyHealth;
    int userHealth;
    size_t errors;
  };
  // Each side that has to be corrected logs one error. With -2 and 9 both are outside the table,
  // so they become levels 1 and 5, with 400 and 1500 hit points and two errors.
  const Case cases[] = {
      {3, 2, 900, 650, 0},   {6, 5, 1500, 1500, 1},  // one above the top of the table
      {0, 2, 400, 650, 1},   {1, 0, 400, 400, 1},    // no hall in the village: fought as level 1
      {-2, 9, 400, 1500, 2},
  };
  for (const Case& c : cases) {
    SetPlayerHall(c.playerHall);
    // Made anew for each case and before Spawn, so that errors logged while the halls are being
    // made are counted for this case alone.
    engine::ConsoleCapture console;
    Spawn(c.enemyLevel);
    EXPECT_EQ(Health(Hall(TargetOwnType::Enemy))->CurrentHealth(), c.enemyHealth) << c.enemyLevel;
    EXPECT_EQ(Health(Hall(TargetOwnType::User))->CurrentHealth(), c.userHealth) << c.playerHall;
    EXPECT_EQ(console.Count(engine::LogType::Error), c.errors) << c.enemyLevel << " / " << c.playerHall;
    if (c.playerHall == 0) {
      EXPECT_TRUE(console.Contains(engine::LogType::Error, "no town hall"));
    }
    NewBattle();
  }
}

TEST_F(HallTest, EveryHitOnTheOpponentsHallReportsTheShareAndTheFallWinsOnlyThePlayersLoses) {
  struct Case {
    TargetOwnType side;
    WarGameState end;
    std::vector<int> hits;
    std::vector<std::pair<float, bool>> reports;
    std::string lastText;
  };
  // Both halls are level 3 with 900 hit points. The reported share is the damage so far over the
  // full health: 300 gives 1/3 and 500 gives 5/9. It is not capped: 500 + 650 = 1150 gives 1 +
  // 250/900, and the text shows 900 - 1150 = -250. The player's hall falls at 250 + 650 = 900 and
  // reports nothing, since the loot display follows the opponent's hall.
  const Case cases[] = {
      {TargetOwnType::Enemy,
       WarGameState::Victory,
       {300, 300, 300},
       {{1.0f / 3, false}, {2.0f / 3, false}, {1, true}},
       "0"},
      {TargetOwnType::Enemy, WarGameState::Victory, {500, 650}, {{5.0f / 9, false}, {1 + 250.0f / 900, true}}, "-250"},
      {TargetOwnType::User, WarGameState::Defeat, {250, 650}, {}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.side));
    SetPlayerHall(3);
    Spawn(3);
    WarZoneBuilding* hall = Hall(c.side);
    RecordingHealth* health = Health(hall);
    for (size_t i = 0; i < c.hits.size(); ++i) {
      // Checked ahead of each hit, the last one included, so the battle is known to be undecided
      // until the very hit that uses up the health.
      EXPECT_EQ(finish().GameState(), WarGameState::NONE) << "standing before hit " << i;
      EXPECT_FALSE(hall->gameObject()->IsDestroyRequested());
      hall->OnTakeDamage().Invoke(c.hits[i]);
      EXPECT_FLOAT_EQ(health->canvasGroup->alpha, 1) << "opaque from the first hit";
    }
    // An ASSERT, because the loop below indexes the recorded list by the expected length and would
    // read past its end if reports were missing.
    ASSERT_EQ(health->reports.size(), c.reports.size());
    for (size_t i = 0; i < c.reports.size(); ++i) {
      EXPECT_NEAR(health->reports[i].first, c.reports[i].first, 1e-6f) << i;
      EXPECT_EQ(health->reports[i].second, c.reports[i].second) << i;
    }
    if (!c.reports.empty()) {
      // Checked on top of the tolerance above, which would accept 0.9999995: the share reported
      // with a fall has to be at least a full 1. The condition around it keeps back() off the
      // empty list of the player's case.
      EXPECT_GE(health->reports.back().first, 1.0f);
    }
    // Comparing the whole list also shows that the end was announced once, and with the right
    // result for the side that fell.
    EXPECT_EQ(states, std::vector<WarGameState>{c.end});
    // Destruction has been requested but not carried out, so the hall and its display can still be
    // read in the lines below. The object goes during the next step.
    EXPECT_TRUE(hall->gameObject()->IsDestroyRequested());
    EXPECT_EQ(Text(hall), c.lastText);
    // The bar stays at zero even after the overshooting hit that leaves the text at -250.
    EXPECT_FLOAT_EQ(health->imageFiller->FillAmount(), 0);
    EXPECT_EQ(targets().GetTargets().size(), 1u) << "the fallen hall left the targets";
    app.Step();
    // The child that remains is the other side's hall, which the fall must leave standing.
    EXPECT_EQ(spawner->transform()->childCount(), 1u) << "the fallen hall's object is gone";
    NewBattle();
  }
}

// A soldier as far as targeting goes: it takes the nearest target it may hit
// whenever the target list changes.
struct FakeTarget final : ITarget {
  // Keeps a plain pointer to a transform owned by a game object, so that object has to outlive the
  // target.
  explicit FakeTarget(engine::Transform* at) : at_(at) {}
  engine::Transform* Transform() const override { return at_; }
  // On the opponent's side like the hall under attack, so attackers have somewhere to turn once
  // the hall is gone.
  TargetOwnType OwnType() const override { return TargetOwnType::Enemy; }
  void SetOwnType(TargetOwnType) override {}
  WarZone::UnitType UnitType() const override { return WarZone::UnitType::Ground; }
  float Offset() const override { return 0; }
  void SetOffset(float) override {}
  engine::Event<ITarget*>& OnDead() override { return dead_; }
  engine::Event<int>& OnTakeDamage() override { return damage_; }
  engine::Transform* at_;
  engine::Event<ITarget*> dead_;
  engine::Event<int> damage_;
};

struct FakeAttacker {
  FakeAttacker(WarZone::WarZoneTargetContainer& targets, engine::Vector3 at) : targets_(targets), at_(at) {
    // The callback holds `this`, so an attacker must stay at one address while it listens. The
    // test keeps attackers behind unique_ptr, and growing its vector then moves the pointers, not
    // the attackers.
    listening_ = targets.TargetListUpdating.Add([this] { Choose(); });
  }
  void Choose() {
    // The previous choice is forgotten first because it may be the hall that is just leaving the
    // list. With no target set, the first candidate is taken whatever its distance, so `best`
    // needs no large starting value.
    target = nullptr;
    float best = 0;
    // The side passed here is the one that attacks: asked for User, the container answers with
    // targets User may hit, the opponent's hall and guard among them.
    for (ITarget* t : targets_.GetTargets(TargetOwnType::User, WarZone::TargetType::Ground)) {
      const float d = (t->Transform()->position() - at_).magnitude();
      if (!target || d < best) target = t, best = d;
    }
    if (gEvents) gEvents->push_back("re-chosen");
  }
  WarZone::WarZoneTargetContainer& targets_;
  engine::Vector3 at_;
  ITarget* target = nullptr;
  engine::Subscription listening_;
};

TEST_F(HallTest, TheFallRunsInsideTheDamageCallAndCountsOnce) {
  Spawn(3);
  WarZoneBuilding* enemy = Hall(TargetOwnType::Enemy);
  engine::GameObject* guardObject = engine::GameObject::Create("Guard");
  guardObject->transform()->setPosition({30, 0, 30});
  FakeTarget guard(guardObject->transform());
  // Assigned before the attackers exist, so this change of the list does not reach them; they make
  // their first choice through the explicit Choose below.
  targets().AssignTarget(&guard);
  std::vector<std::unique_ptr<FakeAttacker>> attackers;
  // The hall at (20, 54) is about 4 and 4.5 units from these two places, and the guard at (30, 30)
  // about 22 and 23. Both attackers therefore start on the hall and have to switch when it falls.
  for (engine::Vector3 at : {engine::Vector3{20, 0, 50}, engine::Vector3{24, 0, 52}})
    attackers.push_back(std::make_unique<FakeAttacker>(targets(), at));
  for (auto& a : attackers) a->Choose();
  for (auto& a : attackers) ASSERT_EQ(a->target, enemy) << "the hall is nearest";
  int deaths = 0;
  // Added after the hall was registered, so it runs behind the target list's own listener. That is
  // why "dead" follows both "re-chosen" entries in the expected order.
  engine::Subscription counting = enemy->OnDead().Add([&](ITarget*) {
    ++deaths;
    events.push_back("dead");
  });

  // Drops the entries written by the attackers' first choice, so the list holds just what the
  // fatal hit causes.
  events.clear();
  enemy->OnTakeDamage().Invoke(900);  // exactly what is left
  // Before the call returned: the loot learnt of it, the hall died (the
  // target list, listening first, had every attacker choose again), then the
  // battle was won.
  for (auto& a : attackers) EXPECT_EQ(a->target, &guard);
  // The order matters to whoever listens: the loot has its final report before the death is
  // announced, and the attackers have left the hall before the battle state changes.
  EXPECT_EQ(events, (std::vector<std::string>{"loot (dead)", "re-chosen", "re-chosen", "dead", "state Victory"}));

  // A late arrow or blast in the same frame: no report, death or state write.
  events.clear();
  enemy->OnTakeDamage().Invoke(50);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(Health(enemy)->reports.size(), 1u);
  // Still 0 and not -50, so a fallen hall no longer subtracts damage. A negative value can come
  // from the fatal hit itself but not from hits after it.
  EXPECT_EQ(Health(enemy)->CurrentHealth(), 0);
  EXPECT_EQ(Text(enemy), "0");
  EXPECT_EQ(states, std::vector<WarGameState>{WarGameState::Victory});
}

TEST_F(HallTest, AListenerOfTheFallThatThrowsGoesToTheConsoleAndTheBattleStillEnds) {
  Spawn(1);
  WarZoneBuilding* user = Hall(TargetOwnType::User);
  // The death is announced before the battle state is written, so an exception that escaped from
  // this listener would skip the defeat and the removal of the hall. The checks below show that it
  // ends up in the console and the rest still runs.
  engine::Subscription failing = user->OnDead().Add([](ITarget*) { throw std::runtime_error("broken soldier"); });
  engine::ConsoleCapture console;
  // Far above the 650 hit points of the village's level-2 hall, so one hit is enough.
  user->OnTakeDamage().Invoke(10000);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "broken soldier"));
  EXPECT_EQ(states, std::vector<WarGameState>{WarGameState::Defeat});
  EXPECT_TRUE(user->gameObject()->IsDestroyRequested());
}

TEST_F(HallTest, AHallWithoutHitPointsCountsAsAllLostAndFallsAtTheFirstHit) {
  // Has to come before Spawn, which copies the table. Three rows keep both the opponent's level 2
  // and the village's level 2 inside it, so zero health is the one unusual thing here.
  SetHallTable({0, 0, 0});
  Spawn(2);
  WarZoneBuilding* enemy = Hall(TargetOwnType::Enemy);
  RecordingHealth* health = Health(enemy);
  EXPECT_FLOAT_EQ(health->imageFiller->FillAmount(), 0) << "an empty bar, not 0 / 0";
  // A hall at zero does not fall by itself; it takes a hit to start the fall. The share would be 1
  // / 0 here and is reported as 1, together with the death.
  enemy->OnTakeDamage().Invoke(1);
  ASSERT_EQ(health->reports.size(), 1u);
  EXPECT_FLOAT_EQ(health->reports[0].first, 1);
  EXPECT_TRUE(health->reports[0].second);
  EXPECT_EQ(states, std::vector<WarGameState>{WarGameState::Victory});
  EXPECT_FLOAT_EQ(health->imageFiller->FillAmount(), 0);
}

// The scene's template: the labelled block tinted by side, the world-space
// display with its readable hit points, and the obstacle.
class HallTemplateTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    // Points at the data folder of the source tree, so the authored assets are found whatever
    // directory the tests are started from.
    engine::Paths::SetDataPath(std::filesystem::path(STOCKADE_SOURCE_DIR) / "data");
    Global::Data::RegisterDataAssetTypes();
    Scenes::RegisterBattleHallPrefabs();
    // Bound before the template is instantiated, so it is there for a part of the hall that asks
    // the container for it.
    app.projectContainer().Bind<WarZone::HealthCanvasLookManager>().FromInstance(&looks).AsSingle();
  }

  WarZone::HealthCanvasLookManager looks;
  void TearDown() override {
    // Prefab registrations are shared by the whole process, so they are removed here and cannot
    // reach the next test.
    engine::Prefabs::ClearRegistry();
    engine::Resources::UnloadAll();
  }
};

TEST_F(HallTemplateTest, TheHallIsABlockTintedBySideWithAReadableHealthDisplay) {
  WarZone::WarZoneFinishController finish;
  std::vector<engine::Color> tints;
  for (TargetOwnType side : {TargetOwnType::User, TargetOwnType::Enemy}) {
    engine::GameObject* go = engine::Instantiate(Scenes::kBattleTownHallPrefab);
    auto* hall = go->GetComponent<WarZoneBuilding>();
    ASSERT_TRUE(hall && hall->TypeData());
    // No spawner is involved: level, side and hit points are passed straight in, so the checks
    // below depend on the template and on Initialize, not on the hall table.
    hall->Initialize(3, side, 900, &finish, nullptr);

    auto* body = go->GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_TRUE(body && body->sprite);
    EXPECT_EQ(body->sprite->name(), "TownHall_L3") << "labelled with its kind and level";
    tints.push_back(body->color);

    engine::GameObject* display = nullptr;
    // Looks through the direct children by name, so the display has to hang right under the hall's
    // root under exactly this name.
    for (const auto& child : go->children())
      if (child->name() == "HealthCanvas") display = child.get();
    ASSERT_TRUE(display);
    auto* canvas = display->GetComponent<engine::ui::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->isWorldSpace());
    EXPECT_TRUE(display->GetComponentInChildren<engine::ui::CanvasGroup>());
    EXPECT_TRUE(display->GetComponentInChildren<WarZone::UIImageFillerWarZone>());
    auto* text = display->GetComponentInChildren<engine::ui::Text>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "900");
    EXPECT_GT(text->color.r, 0.8f) << "light ink on the dark panel";

    const engine::Vector3 size = go->GetComponent<engine::NavMeshObstacle>()->size;
    EXPECT_TRUE(size.x == 6 && size.z == 6);
  }
  // The loop visits User first, so index 0 is the player's tint and index 1 the opponent's.
  // Comparing channels, not exact colours, leaves room to adjust the shades as long as the sides
  // stay distinct.
  EXPECT_GT(tints[0].b, tints[0].r) << "the player's hall is blue-ish";
  EXPECT_GT(tints[1].r, tints[1].b) << "the opponent's is red-ish";
}

}  // namespace
