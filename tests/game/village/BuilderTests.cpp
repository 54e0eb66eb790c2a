// Builders: one per hut, handed out in hut order and taken back by the
// building's unique id; the builder's walk on the navigation surface to the
// building and home; huts and job buildings that are destroyed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/Animator.h"
#include "game/village/builders/HutWorkerData.h"
#include "game/village/builders/WorkerAnimatorController.h"
#include "game/village/builders/WorkerController.h"
#include "tests/game/village/EconomyFixture.h"

using InVillage::HutWorkerData;
using InVillage::WorkerAnimatorController;
using InVillage::WorkerController;

namespace {

// A village with ground to walk on and a count of the worker announcements. Hut, Site and Worker
// give the tests a hut, a building to work on and the builder at a given place in hut order.
class BuilderTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    // The builders' agents walk on this surface, so it is made before the first hut brings a
    // builder.
    engine::GameObject::Create("ground")->AddComponent<engine::NavMeshSurface>();
    listeners.push_back(workers->OnChangeWorkerAmount.Add([this] { ++workerNews; }));
  }
  VillageBuilding* Hut(int x, int z = 10) { return Load(Record(kHut, 1, x, z), nullptr); }
  // A gold storage serves as the building site; the jobs only need its shared data and its place
  // on the map.
  VillageBuilding* Site(int x, int z = 10) { return Load(Record(kGoldStorage, 1, x, z), nullptr); }
  // Finishing a job goes by this id, not by the hut or the builder.
  static int Id(VillageBuilding* b) { return b->SharedData()->DynamicData->commonContent.uniqueId; }
  // Indexes follow hut order and shift down when an earlier hut is destroyed. A missing index
  // throws instead of reading past the list.
  HutWorkerData& HutRecord(size_t i) { return *workers->HutWorkerList().at(i); }
  WorkerController* Worker(size_t i) { return HutRecord(i).Worker(); }
  static bool Visible(WorkerController* w) { return w->agent->gameObject()->activeSelf(); }
  static engine::Vector3 At(WorkerController* w) { return w->agent->transform()->position(); }
  // Steps 1/20 s frames until `done` holds; false when `seconds` pass first.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    // 30 seconds give at most 600 frames. The condition is tested before each frame and once after
    // the last, so a state that already holds costs no frame.
    for (int i = 0; i < static_cast<int>(seconds * 20); ++i) {
      if (done()) return true;
      app.Step(0.05f);
    }
    return done();
  }
  // Ranges with equal ends leave the random durations no choice, so a test can tell when a bout or
  // a rest ends.
  static void Durations(WorkerController* w, float working, float hammer, float rest) {
    w->workingActionDurationRange = {working, working};
    w->buildActionDurationRange = {hammer, hammer};
    w->restActionDurationRange = {rest, rest};
  }
  int workerNews = 0;
};

TEST_F(BuilderTest, JobsTakeTheFirstFreeBuilderAndGiveItBackByUniqueId) {
  Hut(10);
  Hut(20);
  ASSERT_EQ(workers->HutWorkerList().size(), 2u);
  EXPECT_EQ(workerNews, 2);
  EXPECT_EQ(workers->HutAmount(), 2.0f);
  VillageBuilding* seven = Site(30);
  VillageBuilding* nine = Site(40);
  VillageBuilding* third = Site(50);

  // The first free hut takes the first job and the second the next. The kind of job makes no
  // difference to the choice.
  workers->SendWorkerForUpgrade(seven->SharedData());
  workers->SendWorkerForBuild(nine->SharedData());
  EXPECT_FALSE(workers->CanAvailableAWorker());
  EXPECT_EQ(HutRecord(0).workingBuildingSharedData, seven->SharedData());
  EXPECT_EQ(HutRecord(1).workingBuildingSharedData, nine->SharedData());
  workerNews = 0;
  workers->SendWorkerForRemoveObstacle(third->SharedData());  // nobody free: nothing, nothing queued
  EXPECT_EQ(workerNews, 0);
  EXPECT_EQ(workers->WorkingWorkerAmount(), 2);

  // An id that no builder works on is ignored, without even an announcement.
  workers->FinishWorkerJobForBuild(Id(third));  // no builder on it
  EXPECT_EQ(workerNews, 0);
  workers->FinishWorkerJobForUpgrade(Id(seven));
  EXPECT_EQ(workerNews, 1);
  EXPECT_EQ(workers->WorkingWorkerAmount(), 1);
  EXPECT_FALSE(HutRecord(0).isWorking);
  EXPECT_TRUE(HutRecord(1).isWorking);
  EXPECT_TRUE(workers->CanAvailableAWorker());

  // The job refused above was not kept, so it has to be sent again. It goes to the first hut, the
  // one just freed.
  workers->SendWorkerForRemoveObstacle(third->SharedData());
  EXPECT_EQ(HutRecord(0).workingBuildingSharedData, third->SharedData());
}

TEST_F(BuilderTest, ABuilderWalksToItsBuildingHammersThereAndWalksHomeWhenTheJobEnds) {
  VillageBuilding* hut = Hut(10);
  VillageBuilding* site = Site(30);
  WorkerController* worker = Worker(0);
  EXPECT_FALSE(Visible(worker));
  // The builder waits two units in front of the hut's centre, hidden until it gets a job.
  EXPECT_EQ(At(worker), hut->transform()->position() + engine::Vector3(0, 0, 2));
  // 100 seconds of work outlast the 30 second waits below, so the builder cannot leave to rest
  // before the test ends its job.
  Durations(worker, 100, 2, 1);

  workers->SendWorkerForBuild(site->SharedData());
  EXPECT_TRUE(Visible(worker));
  EXPECT_TRUE(worker->IsWorking());
  auto* animator = worker->workerAnimatorController->animator;
  EXPECT_TRUE(animator->GetBool("IsWalking"));

  // It stands on an edge of the 3 x 3 footprint and hammers.
  ASSERT_TRUE(StepUntil([&] { return animator->GetBool("IsAttacking"); }, 30));
  // The larger of the two axis distances measures how far out a point lies from a square's centre.
  // The edge of a 3 x 3 footprint is at 1.5, and with 0.6 of tolerance 0.9 to 2.1 passes.
  const engine::Vector3 d = At(worker) - site->transform()->position();
  EXPECT_LE(std::max(std::fabs(d.x), std::fabs(d.z)), 1.5f + 0.6f);
  EXPECT_GE(std::max(std::fabs(d.x), std::fabs(d.z)), 1.5f - 0.6f);
  EXPECT_EQ(worker->workerAnimatorController->Target(), site->transform());
  app.Step(0.02f);  // a fixed step turns it toward the building
  EXPECT_NE(animator->GetFloat("XDirection") + animator->GetFloat("ZDirection"), 0.0f);

  // Ending the job frees the builder at once, but it stays visible and walks until it reaches the
  // hut.
  workers->FinishWorkerJobForBuild(Id(site));
  EXPECT_TRUE(animator->GetBool("IsWalking"));
  ASSERT_TRUE(StepUntil([&] { return !Visible(worker); }, 30));
  EXPECT_FALSE(worker->IsWorking());
  // The door lies 2 * 0.5 + 0.5 = 1.5 in front of the hut's centre, nearer than the 2 where the
  // builder first stood.
  const engine::Vector3 door = hut->transform()->position() + engine::Vector3(0, 0, 2 * 0.5f + 0.5f);
  EXPECT_EQ(worker->HutDoor(), door);
  EXPECT_LT(engine::Vector3::Distance(At(worker), door), 0.6f);
}

TEST_F(BuilderTest, ABuilderRestsAtHomeBetweenBoutsAndAJobEndingMeanwhileLeavesItThere) {
  Hut(10);
  VillageBuilding* site = Site(20);
  WorkerController* worker = Worker(0);
  Durations(worker, 0, 1, 2);  // no working time: it goes home to rest at once

  workers->SendWorkerForUpgrade(site->SharedData());
  // Hidden, visible and hidden again is one whole round of rest and work, which leaves the builder
  // inside when the job ends.
  ASSERT_TRUE(StepUntil([&] { return !Visible(worker); }, 30));  // resting inside
  ASSERT_TRUE(StepUntil([&] { return Visible(worker); }, 5));    // out again: the job lasts
  ASSERT_TRUE(StepUntil([&] { return !Visible(worker); }, 30));

  workers->FinishWorkerJobForUpgrade(Id(site));
  EXPECT_TRUE(workers->CanAvailableAWorker());
  // Five seconds are longer than the rest of 2, so a builder that still believed in its job would
  // have come out by then.
  EXPECT_FALSE(StepUntil([&] { return Visible(worker); }, 5));  // stays home

  workers->SendWorkerForUpgrade(site->SharedData());
  EXPECT_TRUE(Visible(worker));
}

TEST_F(BuilderTest, NewOffsetsChangeSidesAndKeepOffTheCorners) {
  Hut(10);
  WorkerController* worker = Worker(0);
  // A fixed seed makes the 200 draws the same in each run.
  engine::Random::InitState(7);
  int last = -1;
  std::set<int> sides;
  for (int i = 0; i < 200; ++i) {
    const engine::Vector3 p = worker->GetNewOffset(3);
    int side = -1;
    float free = 0;
    // Size 3 puts the sides at -1.5 and 1.5. Each match stores the side and the coordinate that
    // runs along it; as that one stays within 1.3, no point can match two sides.
    if (p.z == -1.5f) side = 0, free = p.x;
    if (p.z == 1.5f) side = 1, free = p.x;
    if (p.x == -1.5f) side = 2, free = p.z;
    if (p.x == 1.5f) side = 3, free = p.z;
    ASSERT_NE(side, -1);
    // Two offsets in a row never share a side, so the builder changes place with each new one. The
    // first draw is compared with -1, which is no side.
    EXPECT_NE(side, last);
    EXPECT_GE(free, -1.3f);
    EXPECT_LE(free, 1.3f);
    sides.insert(side);
    last = side;
  }
  EXPECT_EQ(sides.size(), 4u);
}

TEST_F(BuilderTest, ADestroyedHutTakesItsBuilderAlong) {
  VillageBuilding* gone = Hut(10);
  Hut(20);
  VillageBuilding* site = Site(30);
  // The only job goes to the first hut, so the hut destroyed below has its builder out at work.
  workers->SendWorkerForBuild(site->SharedData());
  WorkerController* worker = Worker(0);
  // A weak reference can still be asked after the builder is deleted, which the plain pointer must
  // not be.
  engine::WeakRef<WorkerController> watch(worker);
  workerNews = 0;

  engine::GameObject::Destroy(gone->gameObject());
  for (int i = 0; i < 40; ++i) Frame(0.05f);
  EXPECT_FALSE(watch.alive());
  ASSERT_EQ(workers->HutWorkerList().size(), 1u);
  // The second hut moves up to index 0; its x of 20 tells it from the one that went.
  EXPECT_EQ(HutRecord(0).Hut()->transform()->position().x, 20);
  EXPECT_EQ(workerNews, 1);
  EXPECT_EQ(workers->WorkingWorkerAmount(), 0);
  workers->FinishWorkerJobForBuild(Id(site));  // the builder it had is gone: nothing
}

TEST_F(BuilderTest, AJobWhoseBuildingIsDestroyedFreesItsBuilder) {
  Hut(10);
  VillageBuilding* site = Site(30);
  workers->SendWorkerForRemoveObstacle(site->SharedData());
  WorkerController* worker = Worker(0);
  // Waits until the builder is at work on the site, so that its target disappears under it and not
  // on the way.
  ASSERT_TRUE(StepUntil([&] { return worker->workerAnimatorController->IsBuilding(); }, 30));
  workerNews = 0;

  engine::GameObject::Destroy(site->gameObject());
  Frame();
  EXPECT_EQ(workerNews, 1);
  EXPECT_TRUE(workers->CanAvailableAWorker());
  // The record must drop the shared data of the destroyed building, or it would keep pointing at
  // it.
  EXPECT_EQ(HutRecord(0).workingBuildingSharedData, nullptr);
  EXPECT_TRUE(StepUntil([&] { return !Visible(worker); }, 30));
}

}  // namespace
