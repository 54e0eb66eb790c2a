/*
 * Checks what a village building shows: its sprite or animator, its scaffolding, its standing
 * effect, and the idle motion of a mine and a defence. Most tests assemble a building from parts,
 * then initialise it as loaded or newly placed, which gives it the shared data that its parts
 * listen to. They then raise the events of that shared data by hand and read renderers, active
 * flags or published spawn events, so few of them need the clock. Parts must be wired before the
 * initialise call, because that call already picks the first look.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GameEvents.h"
#include "game/core/events/IEventHandler.h"
#include "game/core/pools/IPoolObject.h"
#include "game/data/types/AnimatorData.h"
#include "game/data/types/BuildingKinds.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/village/buildings/BuildingConstructionVisualController.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/GoldMineAnimationHandler.h"
#include "game/village/buildings/InVillageDefenceBuildingAnimationHandler.h"
#include "game/village/buildings/IVillageHutRegistry.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/buildings/VillageBuildingParticleController.h"
#include "game/village/buildings/VillageBuildingVisualController.h"
#include "game/village/hubs/MapInputAction.h"
#include "tests/game/village/VillageFixture.h"

using Global::Data::BuildingCategory;
using Global::Data::BuildingContentDynamicData;
using Global::Data::BuildingTypeData;
using InVillage::Buildings::VillageBuilding;

namespace {

// Drops each assignment, so a building can be constructed without any hut bookkeeping.
struct NoHuts : InVillage::Buildings::IVillageHutRegistry {
  void AssignHut(VillageBuilding*) override {}
};

// Holds the hub and the hut registry as members because every building made here keeps working
// against their addresses. The base TearDown destroys the scene's objects first, and these members
// go only afterwards with the fixture.
class VisualTest : public VillageFixture {
 protected:
  // The order of `sprites` is the order of levels: the first name is for level 1. Each name also
  // gets a shadow, so "Thing_L1" is paired with "Thing_L1_Shadow". An empty list is allowed and
  // leaves the building to make up a name from typeEnumInfo.
  BuildingTypeData* Kind(BuildingCategory category, std::vector<std::string> sprites) {
    auto* t = engine::AssetDatabase::Current().Create<BuildingTypeData>("Kind");
    t->category = category;
    t->typeEnumInfo = "Thing";
    t->scale = 1;
    t->id = 60;  // decoration: no level table
    for (auto& s : sprites) t->buildingSprites.push_back({s, s + "_Shadow"});
    return t;
  }
  // A building with a visual controller and the given part type on a child.
  template <class Part>
  VillageBuilding* Make(const BuildingTypeData* type, Part** part = nullptr) {
    auto* go = engine::GameObject::Create("Building");
    // Stays inactive until the type, the renderers and the Construct call are in place, so that
    // activation at the end meets a fully wired building.
    go->SetActive(false);
    auto* building = go->AddComponent<VillageBuilding>();
    building->buildingTypeData = type;
    auto* visuals = go->AddComponent<InVillage::Buildings::VillageBuildingVisualController>();
    auto* body = engine::GameObject::Create("Body", go->transform());
    visuals->buildingRenderer = body->AddComponent<engine::SpriteRenderer>();
    visuals->shadowRenderer =
        engine::GameObject::Create("Shadow", go->transform())->AddComponent<engine::SpriteRenderer>();
    building->visualController = visuals;
    // With `void` no part is added, and the branch is not even compiled. Otherwise the part sits
    // on its own child, where a test can destroy it alone or place another child after it.
    if constexpr (!std::is_same_v<Part, void>) {
      auto* p = engine::GameObject::Create("Part", go->transform())->template AddComponent<Part>();
      if (part) *part = p;
    }
    building->Construct(&hub, &huts);
    go->SetActive(true);
    return building;
  }
  // A date left out means that process is not running at the load. DateFromNow(-5) as the build or
  // upgrade date gives one that began five seconds ago.
  static Global::Data::BuildingContentPtr Record(int level, std::string buildDate = "", std::string upgradeDate = "") {
    auto r = std::make_shared<BuildingContentDynamicData>();
    r->commonContent.level = level;
    r->commonContent.buildDate = std::move(buildDate);
    r->commonContent.upgradeDate = std::move(upgradeDate);
    return r;
  }
  // A renderer without a sprite gives an empty name, so a failed comparison prints readable text
  // instead of reading through null.
  static std::string SpriteName(const engine::SpriteRenderer* r) { return r->sprite ? r->sprite->name() : ""; }
  InVillage::Buildings::VillageBuildingVisualController* Visuals(VillageBuilding* b) { return b->visualController; }

  InVillage::MapInputAction hub;
  NoHuts huts;
};

TEST_F(VisualTest, EachLevelShowsItsSpriteAndTheListClamps) {
  auto* type = Kind(BuildingCategory::Decoration, {"Thing_L1", "Thing_L2"});
  auto* b = Make<void>(type);
  // Shared data is there only after an initialise call, so this comes before any use of
  // SharedData(). Level 1 picks the first entry of the list.
  b->InitializeForLoadVillage(Record(1), nullptr, Tables().staticData, 0);
  EXPECT_EQ(SpriteName(Visuals(b)->buildingRenderer), "Thing_L1");
  EXPECT_EQ(SpriteName(Visuals(b)->shadowRenderer), "Thing_L1_Shadow");
  b->SharedData()->OnUpgradeEnd();  // level 2: the building follows its level rise
  EXPECT_EQ(SpriteName(Visuals(b)->buildingRenderer), "Thing_L2");
  // Level 3 would need a third entry; the list ends at two, so the last one stays on screen.
  b->SharedData()->OnUpgradeEnd();  // level 3 with sprites for two levels
  EXPECT_EQ(SpriteName(Visuals(b)->buildingRenderer), "Thing_L2");
}

TEST_F(VisualTest, KindsWithoutSpritesAreNamedAfterKindAndLevel) {
  auto* b = Make<void>(Kind(BuildingCategory::Decoration, {}));
  // With no list to pick from, the name is joined from typeEnumInfo and the level: "Thing" and 3
  // give "Thing_L3".
  b->InitializeForLoadVillage(Record(3), nullptr, Tables().staticData, 0);
  EXPECT_EQ(SpriteName(Visuals(b)->buildingRenderer), "Thing_L3");
}

// The names are read afresh each time: a kind's name edited in place, and
// the placeholder name made anew for each level, each show their own sprite.
TEST_F(VisualTest, ANameEditedInPlaceOrMadeAnewShowsItsOwnSprite) {
  auto* type = Kind(BuildingCategory::Decoration, {"Thing_L1"});
  auto* b = Make<void>(type);
  b->InitializeForLoadVillage(Record(1), nullptr, Tables().staticData, 0);
  // The building holds a pointer to this same type, so the edit reaches it, but it shows only once
  // the visuals are initialised again. Only the body's name changes here, which is why the shadow
  // is still expected under its old name.
  type->buildingSprites[0].buildingSprite = "Other_L1";
  Visuals(b)->InitBuildingSpriteOrAnimator(b->SharedData());
  EXPECT_EQ(SpriteName(Visuals(b)->buildingRenderer), "Other_L1");
  EXPECT_EQ(SpriteName(Visuals(b)->shadowRenderer), "Thing_L1_Shadow");
  // A cleared shadow name must take the sprite away, not leave the previous shadow in place.
  type->buildingSprites[0].shadowSprite.clear();
  Visuals(b)->InitBuildingSpriteOrAnimator(b->SharedData());
  EXPECT_EQ(Visuals(b)->shadowRenderer->sprite, nullptr);

  auto* placeholder = Make<void>(Kind(BuildingCategory::Decoration, {}));
  placeholder->InitializeForLoadVillage(Record(1), nullptr, Tables().staticData, 0);
  // The level goes back to 2 after 3, so a sprite remembered from an earlier pass would show up as
  // a wrong name.
  for (int level : {2, 3, 2}) {
    // Written straight into the record, which raises no event; the explicit call below is what
    // refreshes the sprite.
    placeholder->SharedData()->DynamicData->commonContent.level = level;
    Visuals(placeholder)->InitBuildingSpriteOrAnimator(placeholder->SharedData());
    EXPECT_EQ(SpriteName(Visuals(placeholder)->buildingRenderer), "Thing_L" + std::to_string(level));
  }
}

TEST_F(VisualTest, ADisabledBuildingNoLongerFollowsItsLevel) {
  auto* b = Make<void>(Kind(BuildingCategory::Decoration, {"Thing_L1", "Thing_L2"}));
  b->InitializeForLoadVillage(Record(1), nullptr, Tables().staticData, 0);
  // Disables the building component alone. Its object stays active and the renderer keeps the last
  // sprite, so "Thing_L1" is still there to read.
  b->setEnabled(false);
  b->SharedData()->OnUpgradeEnd();
  EXPECT_EQ(SpriteName(Visuals(b)->buildingRenderer), "Thing_L1");
  b->setEnabled(true);
  // The list clamps at its second entry, so level 2 and level 3 would both show "Thing_L2". What
  // counts is that enabling the building makes it follow its level again.
  b->SharedData()->OnUpgradeEnd();
  EXPECT_EQ(SpriteName(Visuals(b)->buildingRenderer), "Thing_L2");
}

TEST_F(VisualTest, AnAnimatorOverrideTakesThePlaceOfTheSprite) {
  auto* type = Kind(BuildingCategory::Traps, {"Bomb_L1"});
  auto* animators = engine::AssetDatabase::Current().Create<Global::Data::AnimatorData>("BombAnimators");
  animators->_models.push_back({1, "Bomb_L1_Override"});
  type->_animatorData = animators;
  auto* b = Make<void>(type);
  auto* animator = b->gameObject()->AddComponent<engine::Animator>();
  // Set before the initialise call, since that is where the visuals choose between sprite and
  // animator.
  Visuals(b)->animator = animator;
  b->InitializeForFirstBuild({3, 3}, nullptr, Tables().staticData, 0);
  ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
  EXPECT_EQ(animator->runtimeAnimatorController()->name(), "Bomb_L1_Override");
  // The kind does list a sprite, "Bomb_L1", so a null here proves that the override won and not
  // that there was nothing to show.
  EXPECT_EQ(Visuals(b)->buildingRenderer->sprite, nullptr) << "the sprite is the animator's";
}

// `scaffold` points to the scaffolding of the building made last, and Base() and Poles() read
// through it. A test with several buildings must finish with one before it makes the next.
class ScaffoldTest : public VisualTest {
 protected:
  VillageBuilding* MakeScaffolded(const BuildingTypeData* type = nullptr) {
    auto* b = Make<InVillage::Buildings::BuildingConstructionVisualController>(
        type ? type : Kind(BuildingCategory::Decoration, {"Thing_L1"}), &scaffold);
    // These objects are added after the building is active but before it is initialised, which is
    // when they are first shown. They start hidden, so a true from Base() or Poles() can only come
    // from the scaffolding's own doing.
    scaffold->baseObject = engine::GameObject::Create("Base", scaffold->transform());
    scaffold->bambooObject = engine::GameObject::Create("Poles", scaffold->transform());
    scaffold->baseObject->SetActive(false);
    scaffold->bambooObject->SetActive(false);
    return b;
  }
  // Reads the object's own flag, so the answer does not depend on whether a parent is active.
  bool Base() const { return scaffold->baseObject->activeSelf(); }
  bool Poles() const { return scaffold->bambooObject->activeSelf(); }
  InVillage::Buildings::BuildingConstructionVisualController* scaffold = nullptr;
};

TEST_F(ScaffoldTest, LoadedUnderConstructionShowsScaffoldingUntilTheEnd) {
  auto* type = Kind(BuildingCategory::Uniques, {"Hut_L1"});  // huts take their build time from the hut table
  auto* b = Make<InVillage::Buildings::BuildingConstructionVisualController>(type, &scaffold);
  scaffold->baseObject = engine::GameObject::Create("Base", scaffold->transform());
  scaffold->bambooObject = engine::GameObject::Create("Poles", scaffold->transform());
  scaffold->baseObject->SetActive(false);
  scaffold->bambooObject->SetActive(false);
  b->InitializeForLoadVillage(Record(1, DateFromNow(-5)), nullptr, Tables().staticData, 1);
  // Guards the checks below: if the table's build time were under the five seconds already gone,
  // no scaffolding would be due and they would fail for the wrong reason.
  ASSERT_TRUE(b->SharedData()->IsInBuildProcess());
  EXPECT_TRUE(Base());
  EXPECT_TRUE(Poles());
  // Raised directly, without stepping the clock to the end of the build, so only the reaction to
  // the event is under test.
  b->SharedData()->EventData.OnCompleteBuildProcess.Invoke();
  EXPECT_FALSE(Base());
  EXPECT_FALSE(Poles());
}

TEST_F(ScaffoldTest, AConfirmedBuildingShowsPolesForEachUpgrade) {
  auto* b = MakeScaffolded();
  // A building being placed has only its base. The poles wait for the confirmation.
  b->InitializeForFirstBuild({4, 4}, nullptr, Tables().staticData, 0);
  EXPECT_TRUE(Base());
  EXPECT_FALSE(Poles());
  // Confirms the placement and so begins the construction. It is not the end of it: that is
  // OnCompleteBuildProcess, raised further down, which takes base and poles away.
  b->OnCompleteBuild();
  EXPECT_TRUE(Base());
  EXPECT_TRUE(Poles());
  auto& events = b->SharedData()->EventData;
  events.OnCompleteBuildProcess.Invoke();
  EXPECT_FALSE(Base());
  EXPECT_FALSE(Poles());
  events.OnBuildUpgradeStart.Invoke();
  EXPECT_TRUE(Poles());
  events.OnBuildUpgradeEnd.Invoke();
  EXPECT_FALSE(Poles());
}

// Standing (loaded with or without an upgrade under way, or confirmed or
// loaded under construction and since built): the poles show for each
// upgrade and go at its end or its cancel, again and again.
TEST_F(ScaffoldTest, AStandingBuildingShowsPolesForEachUpgradeUntilItsEndOrCancel) {
  struct Case {
    const char* name;
    double upgradeStartedAgo;  // negative: none running at the load
    bool cancel;
    bool confirmed = false;      // placed here rather than loaded
    bool loadedBuilding = false;  // loaded under construction
  };
  const Case cases[] = {
      {"idle, each ends", -1, false},
      {"idle, each cancelled", -1, true},
      {"resumed, each ends", 5, false},
      {"resumed, each cancelled", 5, true},
      {"confirmed, each ends", -1, false, true},
      {"confirmed, each cancelled", -1, true, true},
      {"loaded under construction, each ends", -1, false, false, true},
      {"loaded under construction, each cancelled", -1, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* mine = Kind(BuildingCategory::Resources, {"Mine_L1", "Mine_L2"});
    mine->type = static_cast<int>(Global::Data::BuildingResources::GoldCollector);
    VillageBuilding* b = MakeScaffolded(mine);
    if (c.confirmed) {
      b->InitializeForFirstBuild({4, 4}, nullptr, Tables().staticData, 0);
      b->OnCompleteBuild();
      b->SharedData()->EventData.OnCompleteBuildProcess.Invoke();
    } else if (c.loadedBuilding) {
      b->InitializeForLoadVillage(Record(1, DateFromNow(-5)), nullptr, Tables().staticData, 0);
      EXPECT_TRUE(Base());
      b->SharedData()->EventData.OnCompleteBuildProcess.Invoke();
    } else {
      // A negative value leaves the upgrade date out; 5 becomes DateFromNow(-5), an upgrade that
      // began five seconds before the load and is still running.
      b->InitializeForLoadVillage(Record(1, "", c.upgradeStartedAgo < 0 ? "" : DateFromNow(-c.upgradeStartedAgo)),
                                  nullptr, Tables().staticData, 0);
    }
    auto& events = b->SharedData()->EventData;
    EXPECT_EQ(Poles(), c.upgradeStartedAgo >= 0);
    // The second round shows that the handlers survive the first end or cancel.
    for (int round = 0; round < 2; ++round) {
      // A resumed upgrade already shows its poles from the load, so its first round raises no
      // start. Its second round does, like both rounds of the other cases.
      if (round > 0 || c.upgradeStartedAgo < 0) events.OnBuildUpgradeStart.Invoke();
      EXPECT_TRUE(Poles()) << "round " << round;
      // Just one of the two events is raised in a round, so each has to hide the poles without
      // help from the other.
      if (c.cancel)
        events.OnBuildingUpgradeCancel.Invoke();
      else
        events.OnBuildUpgradeEnd.Invoke();
      EXPECT_FALSE(Poles()) << "round " << round;
      // Upgrades use the poles alone; the base belongs to placement and construction.
      EXPECT_FALSE(Base());
    }
    // Destroyed at once, so the next case starts without this building. `scaffold` dangles from
    // here until MakeScaffolded sets it again.
    engine::GameObject::DestroyImmediate(b->gameObject());
  }
}

TEST_F(ScaffoldTest, DestroyedScaffoldingLeavesNoHandlerBehind) {
  auto* b = MakeScaffolded();
  b->InitializeForLoadVillage(Record(1), nullptr, Tables().staticData, 0);
  auto& events = b->SharedData()->EventData;
  // The single handler is the scaffolding's, as the building itself does not listen to the start
  // of an upgrade. That makes an empty list below the proof that it has gone.
  EXPECT_EQ(events.OnBuildUpgradeStart.size(), 1u);
  // Removes only the component; the building and the base and pole objects stay. Destroy takes
  // effect during a step, hence the app.Step() before the counts are read.
  engine::GameObject::Destroy(scaffold);
  app.Step();
  EXPECT_TRUE(events.OnBuildUpgradeStart.empty());
  EXPECT_TRUE(events.OnBuildUpgradeEnd.size() == 1u) << "only the building's own handler stays";
  EXPECT_TRUE(events.OnBuildingUpgradeCancel.empty());
  // Raising the event once more must do nothing; a handler left behind would run on a destroyed
  // component.
  events.OnBuildUpgradeStart.Invoke();
}

// Gone with its building, the scaffolding is inert at once: an upgrade start
// raised by a part's OnDestroy later in the same teardown shows no poles.
TEST_F(ScaffoldTest, AScaffoldingGoingWithItsBuildingIgnoresLaterRaises) {
  // Reads the poles inside its own OnDestroy, right after raising the event, because they go in
  // the same teardown and cannot be looked at afterwards. `polesShown` starts true, so the test
  // fails if OnDestroy never runs.
  struct Raiser : engine::MonoBehaviour {
    VillageBuilding* building = nullptr;
    engine::GameObject* poles = nullptr;
    bool polesShown = true;
    void OnDestroy() override {
      building->SharedData()->EventData.OnBuildUpgradeStart.Invoke();
      polesShown = poles->activeSelf();
    }
  };
  auto* b = MakeScaffolded();
  b->InitializeForLoadVillage(Record(1), nullptr, Tables().staticData, 0);
  // On a child after the scaffolding's, so its OnDestroy runs later.
  auto* raiser = engine::GameObject::Create("Raiser", b->transform())->AddComponent<Raiser>();
  raiser->building = b;
  raiser->poles = scaffold->bambooObject;
  bool shown = true;
  // Copies the result into a local while the raiser still exists, since the raiser is gone after
  // the step. `shown` also starts true, so a callback that never came would fail the test.
  raiser->onDestroyed().Add([&] { shown = raiser->polesShown; }).Release();
  engine::GameObject::Destroy(b->gameObject());
  app.Step();
  EXPECT_FALSE(shown);
}

// A pooled effect that leaves its parent when it is returned.
class FakePooled : public engine::MonoBehaviour, public Zarn::PoolSystem::IPoolObject {
 public:
  void OnSpawn(const Zarn::PoolSystem::PoolParams&) override {}
  void OnReset(const Zarn::PoolSystem::PoolParams&) override {}
  engine::GameObject* GetSceneObject() override { return gameObject(); }
  // Leaving the parent moves the later siblings down by one place. Code that returns effects while
  // stepping an index through the children would skip the next one, which is why the test below
  // puts two effects in a row.
  void TryManuelResetObject() override {
    ++returned;
    transform()->SetParent(nullptr);
  }
  int returned = 0;
};

// Records the spawn requests published on the event bus instead of drawing anything. `spawned`
// gathers those of every building in a test, so its counts are running totals.
class ParticleTest : public VisualTest, public Events::IEventHandler<Events::ParticleSpawnEvent> {
 protected:
  void SetUp() override {
    VisualTest::SetUp();
    Events::EventBusProvider::Instance().Subscribe<Events::ParticleSpawnEvent>(this);
  }
  void TearDown() override {
    // The bus is reached through a shared instance and holds a pointer to this fixture, so the
    // fixture leaves it before it goes. Doing so before the base TearDown also keeps out anything
    // published while the objects are destroyed.
    Events::EventBusProvider::Instance().UnSubscribe<Events::ParticleSpawnEvent>(this);
    VisualTest::TearDown();
  }
  void Handle(Events::ParticleSpawnEvent e) override { spawned.push_back(e); }

  // Gives back a camp that is not yet initialised, so a test can still change its type or switch
  // the effect off. The effect's parent is left unset on purpose for the fallback check.
  VillageBuilding* MakeCamp(InVillage::Buildings::VillageBuildingParticleController** out) {
    auto* b = Make<InVillage::Buildings::VillageBuildingParticleController>(
        Kind(BuildingCategory::Decoration, {"Camp_L1"}), out);
    (*out)->isActive = true;
    (*out)->particleType = EcsParticleSystem::VillageParticleType::ArmyCampFire;
    (*out)->vfxPoint = engine::GameObject::Create("Fire", (*out)->transform())->transform();
    (*out)->vfxPoint->setLocalPosition({0, 1, 0});
    // The fire sits one unit above the controller, so moving the building to (20, 0, 30) puts the
    // spawn point at (20, 1, 30) in the world.
    b->transform()->setPosition({20, 0, 30});
    return b;
  }
  FakePooled* Effect(engine::Transform* parent) {
    return engine::GameObject::Create("Fx", parent)->AddComponent<FakePooled>();
  }

  std::vector<Events::ParticleSpawnEvent> spawned;
};

TEST_F(ParticleTest, TheStandingEffectStopsForAnUpgradeAndComesBack) {
  InVillage::Buildings::VillageBuildingParticleController* fx = nullptr;
  auto* b = MakeCamp(&fx);
  b->InitializeForLoadVillage(Record(1), nullptr, Tables().staticData, 0);
  // Loading a standing building asks for its effect at once, with no upgrade event needed.
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0].ActiveParticleType, 3);
  EXPECT_EQ(spawned[0].villageType, static_cast<int>(EcsParticleSystem::VillageParticleType::ArmyCampFire));
  EXPECT_EQ(spawned[0].spawnPosition, (engine::Vector3{20, 1, 30}));
  // The target equals the start and isMove is false: the effect stays where it is spawned.
  EXPECT_EQ(spawned[0].targetPosition, spawned[0].spawnPosition);
  EXPECT_EQ(spawned[0].spawnParent, fx->transform()) << "an empty parent is the controller itself";
  EXPECT_FALSE(spawned[0].isMove);

  // Two pooled effects before another child: both go back, the walk stops at the other.
  fx->vfxParent = engine::GameObject::Create("Effects", fx->transform())->transform();
  auto* first = Effect(fx->vfxParent);
  auto* second = Effect(fx->vfxParent);
  engine::GameObject::Create("Marker", fx->vfxParent);
  auto* after = Effect(fx->vfxParent);
  b->SharedData()->EventData.OnBuildUpgradeStart.Invoke();
  EXPECT_EQ(first->returned, 1);
  EXPECT_EQ(second->returned, 1);
  EXPECT_EQ(after->returned, 0);
  // The marker and the effect behind it remain, four children less the two that left.
  EXPECT_EQ(fx->vfxParent->childCount(), 2u);

  // A cancel and an end are raised one after the other, and each brings the effect back by itself:
  // one request from the load and two from here make three.
  b->SharedData()->EventData.OnBuildingUpgradeCancel.Invoke();
  b->SharedData()->EventData.OnBuildUpgradeEnd.Invoke();
  EXPECT_EQ(spawned.size(), 3u);
}

TEST_F(ParticleTest, NoEffectWhileUpgradingOnLoadAndNoneWhenInactive) {
  InVillage::Buildings::VillageBuildingParticleController* fx = nullptr;
  auto* b = MakeCamp(&fx);
  auto* type = Kind(BuildingCategory::Army, {"Camp_L1"});
  type->type = 1;  // army camp
  type->id = 31;
  // Swapped before the initialise call. The decoration that MakeCamp uses has no level table, so
  // it could not supply the upgrade time this test depends on.
  b->buildingTypeData = type;
  b->InitializeForLoadVillage(Record(1, "", DateFromNow(-1)), nullptr, Tables().staticData, 0);
  EXPECT_TRUE(spawned.empty());
  // The effect held back at the load comes as soon as the upgrade ends.
  b->SharedData()->EventData.OnBuildUpgradeEnd.Invoke();
  EXPECT_EQ(spawned.size(), 1u);

  InVillage::Buildings::VillageBuildingParticleController* idle = nullptr;
  auto* other = MakeCamp(&idle);
  idle->isActive = false;
  other->InitializeForFirstBuild({1, 1}, nullptr, Tables().staticData, 0);
  other->OnCompleteBuild();
  // Still the one request from the first camp: neither placing nor confirming the inactive one
  // added another.
  EXPECT_EQ(spawned.size(), 1u);
}

}  // namespace

namespace {

TEST_F(VisualTest, TheGoldMinePulsesUntilDisabled) {
  auto* go = engine::GameObject::Create("Mine");
  go->SetActive(false);
  auto* body = engine::GameObject::Create("Body", go->transform())->transform();
  auto* pulse = go->AddComponent<InVillage::Buildings::GoldMineAnimationHandler>();
  // Set while the object is inactive, so the body is known before the handler is enabled.
  pulse->_bodyTransform = body;
  go->SetActive(true);
  // A step of 1/64 s is exact in binary, so the steps add up without rounding error: 16 of them
  // make 0.25 s.
  app.StepFor(0.25, 1.0f / 64);
  EXPECT_TRUE(pulse->IsPulsing());
  EXPECT_GT(body->localScale().x, 1.0f);
  app.StepFor(10.0, 1.0f / 64);
  EXPECT_TRUE(pulse->IsPulsing()) << "it loops without end";
  // Checked without another step, so disabling must end the pulse at once.
  pulse->setEnabled(false);
  EXPECT_FALSE(pulse->IsPulsing());
}

TEST_F(VisualTest, AnIdleDefenceTurnsAfterAPauseWithinItsRange) {
  auto* camGo = engine::GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->AddComponent<engine::Camera>();
  auto* go = engine::GameObject::Create("Cannon");
  go->SetActive(false);
  auto* head = engine::GameObject::Create("Head", go->transform())->transform();
  auto* turning = go->AddComponent<InVillage::Buildings::InVillageDefenceBuildingAnimationHandler>();
  turning->_animator = go->AddComponent<engine::Animator>();
  turning->_transform = head;
  turning->_minWaitTime = 2;
  turning->_maxWaitTime = 5;
  go->SetActive(true);
  // Fixes the random draws from here on, so that a run can be repeated with the same pause and
  // aim.
  engine::Random::InitState(7);
  app.Step(1.0f / 64);
  // Taken as the length of the wait now under way. The next steps run to 0.1 s before its end,
  // where no aim is set yet, and then to 0.1 s past it.
  const float pause = turning->RandomTime();
  EXPECT_GE(pause, 2.0f);
  EXPECT_LE(pause, 5.0f);
  app.StepFor(pause - 0.1, 1.0f / 64);
  EXPECT_EQ(turning->AnimationController()->Target(), (engine::Vector3{}));
  app.StepFor(0.2, 1.0f / 64);
  const engine::Vector3 aim = turning->AnimationController()->Target();
  // The aim is a direction of length one on the ground plane, so its y stays zero.
  EXPECT_NEAR(aim.magnitude(), 1.0f, 1e-5f);
  EXPECT_EQ(aim.y, 0.0f);
  // With the 0.1 s already past the pause this makes about 1.2 s, enough to finish the one-second
  // turn yet well short of the two-second minimum wait before another.
  app.StepFor(1.1, 1.0f / 64);  // each turn is tweened over one second
  // The turn shows in the head's position, which has to end on the aim vector itself.
  EXPECT_NEAR((head->position() - aim).magnitude(), 0.0f, 1e-4f);
}

}  // namespace
