// The raid stars from the destroyed-building events: each earned once, in
// the order the rules are met, read from the loot rules on every event; and
// the two installers that bind the raid services of the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaidFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "game/battle/raid/RaidInstallers.h"
#include "game/battle/raid/UIResourceLootManager.h"
#include "game/battle/raid/WarZoneStarManager.h"
#include "game/core/events/EventBusProvider.h"

namespace {

using Global::Data::BuildingCategory;

// Events go in over the shared event bus, and the fixture collects the published star numbers in
// starsPublished, which keeps growing within a test.
class StarTest : public RaidFixture {
 protected:
  void SetUp() override {
    RaidFixture::SetUp();
    go = engine::GameObject::Create("stars");
    stars = go->AddComponent<WarZone::WarZoneStarManager>();
    stars->Construct(manager);
  }
  // Writes into the rules the data manager already serves, so a change reaches a star manager that
  // was constructed earlier.
  void SetRules(int first, BuildingCategory second, int third) {
    rules->Data.VictroyDefeatData = {first, second, third};
  }
  static void Destroy(BuildingCategory category, int percent) {
    Events::DestroyBuildingEvent e;
    e.Category = category;
    e.BuildingPercent = percent;
    Events::EventBusProvider::Instance().Publish(e);
  }

  engine::GameObject* go = nullptr;
  WarZone::WarZoneStarManager* stars = nullptr;
};

TEST_F(StarTest, EachStarIsPublishedOnceWhenItsRuleIsFirstMet) {
  SetRules(50, BuildingCategory::Hall, 90);
  struct Step {
    BuildingCategory category;
    int percent;
    std::vector<int> published;  // all so far
  };
  // The rows fit these rules: star 1 when the percentage is at or below 50, so 60 fails and 50
  // passes; star 2 for a Hall event; star 3 when 100 minus the percentage reaches 90, so 30 gives
  // 70 and fails while 10 gives 90 and passes. The last rows must add nothing.
  const std::vector<Step> steps = {
      {BuildingCategory::Defence, 60, {}},         {BuildingCategory::Defence, 50, {1}},
      {BuildingCategory::Resources, 40, {1}},      {BuildingCategory::Hall, 30, {1, 2}},
      {BuildingCategory::Hall, 10, {1, 2, 3}},     {BuildingCategory::Hall, 0, {1, 2, 3}},
      {BuildingCategory::Defence, 190, {1, 2, 3}},
  };
  for (const Step& s : steps) {
    Destroy(s.category, s.percent);
    // The whole list is compared, so a star published twice shows up as an extra entry.
    EXPECT_EQ(starsPublished, s.published) << s.percent;
  }
  EXPECT_TRUE(stars->FirstStar && stars->SecondtStar && stars->ThirdtStar);
}

TEST_F(StarTest, OneEventCanEarnAllThreeInOrder) {
  SetRules(20, BuildingCategory::Hall, 80);
  // With 0 left, 0 is within 20, the group is the Hall, and 100 - 0 reaches 80.
  Destroy(BuildingCategory::Hall, 0);
  EXPECT_EQ(starsPublished, (std::vector<int>{1, 2, 3}));
}

TEST_F(StarTest, APercentageOfZeroEarnsTheFirstStarWhenTheRuleIsZeroOrMore) {
  struct Case {
    int firstStarPercentage;
    bool earned;
  };
  // Left active, the fixture's manager would hear the same events and publish into the same list.
  go->SetActive(false);  // each case has a manager of its own
  for (const Case& c : std::vector<Case>{{0, true}, {35, true}, {-1, false}}) {
    SCOPED_TRACE(c.firstStarPercentage);
    starsPublished.clear();
    // Earned stars stick to a manager, so reusing one would hide the result of the later cases.
    auto* fresh = engine::GameObject::Create("stars")->AddComponent<WarZone::WarZoneStarManager>();
    fresh->Construct(manager);
    // The third rule beyond reach, the second on another group.
    SetRules(c.firstStarPercentage, BuildingCategory::Hall, 101);
    Destroy(BuildingCategory::Defence, 0);
    EXPECT_EQ(starsPublished, c.earned ? std::vector<int>{1} : std::vector<int>{});
    // Silences this manager before the next case publishes its event.
    fresh->gameObject()->SetActive(false);
  }
}

TEST_F(StarTest, TheRulesAreReadOnEveryEventAndADisabledManagerHearsNothing) {
  SetRules(-1, BuildingCategory::Hall, 101);
  Destroy(BuildingCategory::Defence, 40);
  EXPECT_TRUE(starsPublished.empty());
  // The same event now earns two stars: 40 meets the first rule exactly and the group matches the
  // second. The third stays out of reach, as 100 - 40 is 60.
  SetRules(40, BuildingCategory::Defence, 101);
  Destroy(BuildingCategory::Defence, 40);
  EXPECT_EQ(starsPublished, (std::vector<int>{1, 2}));

  go->SetActive(false);
  // A third rule of 0 is met by this event, so only the inactive object keeps star 3 back.
  SetRules(40, BuildingCategory::Defence, 0);
  Destroy(BuildingCategory::Defence, 40);
  EXPECT_EQ(starsPublished, (std::vector<int>{1, 2}));
  go->SetActive(true);
  Destroy(BuildingCategory::Defence, 40);
  // Stars 1 and 2 survive the switch off and on, so just star 3 is added.
  EXPECT_EQ(starsPublished, (std::vector<int>{1, 2, 3}));
}

TEST_F(StarTest, WithoutADataManagerNoStarIsEarned) {
  stars->Construct(nullptr);
  // Rules that would give all three stars for the event below if they could be read.
  SetRules(100, BuildingCategory::Defence, 0);
  Destroy(BuildingCategory::Defence, 0);
  EXPECT_TRUE(starsPublished.empty());
}

}  // namespace

namespace {

TEST_F(StarTest, TheInstallersBindTheScenesDataManagerAndDisplayAndTheStarsGetTheManager) {
  auto* hidden = engine::GameObject::Create("hiddenDisplay");
  // The display sits on an inactive object, so the installer has to search inactive objects too.
  hidden->SetActive(false);
  auto* display = hidden->AddComponent<WarZone::UIResourceLootManager>();
  engine::di::Container container(nullptr, engine::SceneManager::GetActiveScene());
  WarZone::LootDataManagerInstaller().InstallBindings(container);
  WarZone::IUResourceLootInstaller().InstallBindings(container);
  container.ResolveRoots();
  EXPECT_EQ(container.TryResolve<WarZone::ILootDataManager>(), manager);
  EXPECT_EQ(container.TryResolve<WarZone::IUIResourceLootManager>(), display);

  auto* injected = engine::GameObject::Create("injectedStars")->AddComponent<WarZone::WarZoneStarManager>();
  // Injection takes the place of the direct Construct call made in SetUp.
  container.Inject(injected);
  // With the fixture's manager off, the star below can only come from the injected one.
  go->SetActive(false);
  SetRules(0, BuildingCategory::Hall, 101);
  Destroy(BuildingCategory::Defence, 0);
  EXPECT_EQ(starsPublished, std::vector<int>{1});
}

}  // namespace
