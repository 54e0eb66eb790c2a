/*
 * Checks the path from buildings to spawn points on the battle map. Buildings are marked in a node
 * grid, the grid is turned into a black and white mask texture, and pointer or finger input is
 * turned into spawn positions by time and distance. The grid and mask tests need no running app,
 * while the input tests step one frame at a time and then let the input object read it. The last
 * tests check the authored input timing and its replacement by cloud text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Paths.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/battle/BattleAssetTypes.h"
#include "game/battle/touchgrid/InputMapGrid.h"
#include "game/battle/touchgrid/MultiSpawnInput.h"
#include "game/battle/touchgrid/SingleSpawnInput.h"
#include "game/battle/touchgrid/SoldierInputDataProvider.h"
#include "game/battle/touchgrid/TextureGenerator.h"
#include "game/core/utilities/MapConstants.h"
#include "game/village/hubs/MapInputAction.h"
#include "tests/support/SteppedAppTest.h"

using engine::InputFeed;
using engine::Vector2;
using engine::Vector2Int;
using WarZone::InputMapGrid;
using WarZone::InputMapNodeStatus;

namespace {

constexpr int kMap = Core::MapConstants::WarZoneMapSize;

// Both corners belong to the box, so 9 to 11 is three cells wide.
struct Box {
  int x0, y0, x1, y1;
  bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The outer vector is x and the inner one y, matching Grid[x][y].
int CountStatus(const InputMapGrid& grid, InputMapNodeStatus status) {
  int count = 0;
  for (const auto& column : grid.Grid)
    count += static_cast<int>(std::count_if(column.begin(), column.end(),
                                            [&](const WarZone::InputMapNode& n) { return n.NodeStatus == status; }));
  return count;
}

TEST(InputMapGridTest, BuildProcessMarksTheFootprintAndItsRingInsideTheMap) {
  struct Case {
    Vector2Int mid;
    int scale;
    Box building;
    Box ring;
    int buildings, neighbours;
  };
  // The footprint reaches scale / 2 cells each way, in whole numbers, and the ring one further;
  // both are cut at the map edge. Scale 3 at 10 gives 9 to 11, so 9 cells, and a ring of 25 - 9 =
  // 16. Scale 4 at (0, 40) reaches 2 each way: x 0 to 2 by y 38 to 42 is 15 cells, and the ring is
  // 4 * 7 - 15 = 13.
  const Case cases[] = {
      {{10, 10}, 3, {9, 9, 11, 11}, {8, 8, 12, 12}, 9, 16},    {{0, 0}, 3, {0, 0, 1, 1}, {0, 0, 2, 2}, 4, 5},
      {{73, 73}, 3, {72, 72, 73, 73}, {71, 71, 73, 73}, 4, 5}, {{0, 40}, 4, {0, 38, 2, 42}, {0, 37, 3, 43}, 15, 13},
      {{30, 20}, 1, {30, 20, 30, 20}, {29, 19, 31, 21}, 1, 8},
  };
  for (const Case& c : cases) {
    InputMapGrid grid(kMap, kMap);
    grid.BuildProcess(c.mid, c.scale);
    const std::string where =
        std::to_string(c.mid.x) + ", " + std::to_string(c.mid.y) + " scale " + std::to_string(c.scale);
    EXPECT_EQ(CountStatus(grid, InputMapNodeStatus::Building), c.buildings) << where;
    EXPECT_EQ(CountStatus(grid, InputMapNodeStatus::Neighbor), c.neighbours) << where;
    for (int x = 0; x < kMap; ++x)
      for (int y = 0; y < kMap; ++y) {
        // The ring's box includes the building, so the building has to be asked first.
        const InputMapNodeStatus want = c.building.Holds(x, y) ? InputMapNodeStatus::Building
                                        : c.ring.Holds(x, y)   ? InputMapNodeStatus::Neighbor
                                                               : InputMapNodeStatus::Empty;
        ASSERT_EQ(grid.Grid[x][y].NodeStatus, want) << where << " at " << x << ", " << y;
      }
  }
}

TEST(InputMapGridTest, ARingNeverTakesBackABuildingAndSmallGridsAreCut) {
  InputMapGrid grid(kMap, kMap);
  grid.BuildProcess({10, 10}, 3);
  grid.BuildProcess({13, 10}, 3);  // its ring covers x = 11 of the first
  // The second footprint starts at x = 12, on the ring of the first, and must overwrite it. Its
  // own ring covers x = 11 and must not. Both hold only if the full 9 + 9 cells remain.
  EXPECT_EQ(CountStatus(grid, InputMapNodeStatus::Building), 18);
  for (int y = 9; y <= 11; ++y) EXPECT_EQ(grid.Grid[11][y].NodeStatus, InputMapNodeStatus::Building) << y;

  // Width and height differ, so swapping them would show. Around (4, 2) the footprint is cut to x
  // 3 to 4 and y 1 to 2, which is 4 cells, and the ring to 3 * 3 - 4 = 5.
  InputMapGrid small(5, 3);
  small.BuildProcess({4, 2}, 3);
  EXPECT_EQ(small.width(), 5);
  EXPECT_EQ(small.height(), 3);
  EXPECT_EQ(CountStatus(small, InputMapNodeStatus::Building), 4);
  EXPECT_EQ(CountStatus(small, InputMapNodeStatus::Neighbor), 5);
}

// Frames of 1/16 s add up exactly, so the hold and rate thresholds fall on
// known frames: holdTime 0.5 s is 8 held frames, the rate 0.25 s is 4.
constexpr float kFrame = 1.0f / 16.0f;
// In the same units as the pointer positions; a distance of exactly 10 still counts as within.
constexpr float kTolerance = 10;

// Records what an input object does: spawn positions through the callback and hold notices through
// the hub. Both lists grow until a test clears them.
class SpawnInputTest : public SteppedAppTest {
 protected:
  SpawnInputTest() {
    provider.data.holdTime = 0.5f;
    provider.data.soldierSpawnTimeRate = 0.25f;
    holdListener = hub.OnHoldInput.Add([this](bool value) { holdCalls.push_back(value); });
  }

  // Runs one frame and lets the input read it; returns the spawns it asked for.
  std::vector<Vector2> Frame(WarZone::ISpawnInput& input) {
    const size_t before = spawns.size();
    // The step comes first, so whatever was fed before this call is what the input reads in this
    // frame.
    app.Step(kFrame);
    input.HandleInput();
    // Returns just the positions added in this frame, while spawns keeps the full history.
    return {spawns.begin() + static_cast<long>(before), spawns.end()};
  }
  auto Spawner() {
    return [this](Vector2 p) { spawns.push_back(p); };
  }

  InVillage::MapInputAction hub;
  WarZone::SoldierInputDataProvider provider;
  std::vector<Vector2> spawns;
  std::vector<bool> holdCalls;
  engine::Subscription holdListener;
};

TEST_F(SpawnInputTest, APointerTapSpawnsOnceWithinTheToleranceAndNoneWhenItDrifts) {
  struct Case {
    float drift;
    bool spawns;
  };
  // The cases sit on both sides of the limit: 10 is accepted and 10.5 is refused.
  for (Case c :
       {Case{0, true}, Case{6, true}, Case{kTolerance, true}, Case{kTolerance + 0.5f, false}, Case{40, false}}) {
    spawns.clear();
    holdCalls.clear();
    WarZone::SingleSpawnInput input(hub, provider, kTolerance, Spawner());
    InputFeed::MouseMove({100, 100});
    InputFeed::MouseButton(0, true);
    Frame(input);
    InputFeed::MouseMove({100 + c.drift, 100});
    Frame(input);
    InputFeed::MouseButton(0, false);
    Frame(input);
    // An extra frame after the release, to show that the tap is not reported again.
    Frame(input);
    if (c.spawns) {
      ASSERT_EQ(spawns.size(), 1u) << c.drift;
      EXPECT_EQ(spawns[0], Vector2(100 + c.drift, 100)) << "at the release point";
      // A press that stays near its start sends one true. The finger test below shows it comes
      // before the hold time is reached, so it does not mean that a held spawn took place.
      EXPECT_EQ(holdCalls, std::vector<bool>{true});
      // The stored press point is cleared, so the next press cannot be measured from the old one.
      EXPECT_EQ(input.downPosition(), Vector2{});
    } else {
      EXPECT_TRUE(spawns.empty()) << c.drift;
      EXPECT_TRUE(holdCalls.empty()) << c.drift;
    }
  }
}

TEST_F(SpawnInputTest, APointerHoldSpawnsEveryRateAfterTheHoldTimeAndItsReleaseNone) {
  WarZone::SingleSpawnInput input(hub, provider, kTolerance, Spawner());
  InputFeed::MouseMove({200, 150});
  InputFeed::MouseButton(0, true);
  Frame(input);
  std::vector<int> spawnFrames;
  for (int held = 1; held <= 32; ++held) {
    // A little wobble inside the tolerance is still a hold.
    InputFeed::MouseMove({200.0f + static_cast<float>(held % 3), 150});
    if (!Frame(input).empty()) spawnFrames.push_back(held);
  }
  // 8 frames reach the hold time, then one spawn per 4 frames.
  EXPECT_EQ(spawnFrames, (std::vector<int>{11, 15, 19, 23, 27, 31}));
  // A held spawn uses the current pointer position: 31 % 3 is 1, so x is 201 and not the 200 of
  // the press.
  EXPECT_EQ(spawns.back(), Vector2(200.0f + 31 % 3, 150));
  const size_t held = spawns.size();
  InputFeed::MouseButton(0, false);
  Frame(input);
  EXPECT_EQ(spawns.size(), held) << "the release of a hold spawns nothing";
  EXPECT_EQ(holdCalls, std::vector<bool>{true});
  EXPECT_EQ(input.currentHoldingTime(), 0);
  EXPECT_EQ(input.currentSoldierSpawnTimeRate(), 0);

  // A second press starts its hold from the beginning.
  InputFeed::MouseButton(0, true);
  Frame(input);
  // Ten held frames are one short of the first spawn at 11, so time left over from the earlier
  // press would show up as a spawn.
  for (int i = 0; i < 10; ++i) Frame(input);
  EXPECT_EQ(spawns.size(), held) << "no spawn before hold time plus one rate";
}

TEST_F(SpawnInputTest, APointerMovedAwayStopsHoldingAndSpawnsNothing) {
  WarZone::SingleSpawnInput input(hub, provider, kTolerance, Spawner());
  InputFeed::MouseMove({50, 50});
  InputFeed::MouseButton(0, true);
  Frame(input);
  for (int i = 0; i < 4; ++i) Frame(input);
  InputFeed::MouseMove({90, 50});
  // The pointer is 40 away from the press, and 40 frames are 2.5 s, well past the hold time.
  for (int i = 0; i < 40; ++i) Frame(input);
  // The timer is frozen, not cleared. Exact comparison works because multiples of 1/16 have no
  // rounding error in a float.
  EXPECT_EQ(input.currentHoldingTime(), 4 * kFrame) << "time away from the press does not count";
  InputFeed::MouseButton(0, false);
  Frame(input);
  EXPECT_TRUE(spawns.empty());
}

TEST_F(SpawnInputTest, TouchesAreReadPerFinger) {
  // Each finger needs its own start point and timers, so the test runs a hold, a tap and a drift
  // at the same time.
  WarZone::MultiSpawnInput input(hub, provider, kTolerance, Spawner());
  InputFeed::TouchBegin(1, {300, 300});  // holds
  InputFeed::TouchBegin(2, {20, 20});    // taps
  InputFeed::TouchBegin(3, {500, 100});  // drifts
  Frame(input);
  EXPECT_EQ(input.activeTouches().size(), 3u);
  InputFeed::TouchMove(2, {24, 20});
  InputFeed::TouchMove(3, {560, 100});
  Frame(input);
  InputFeed::TouchEnd(2, {24, 20});
  InputFeed::TouchEnd(3, {560, 100});
  EXPECT_EQ(Frame(input), std::vector<Vector2>{Vector2(24, 20)}) << "only the tap within the tolerance spawns";
  // Fingers 1 and 2 stayed near their start and sent one notice each, though finger 1 has not
  // spawned yet. Finger 3 moved 60 away and sent none.
  EXPECT_EQ(holdCalls, (std::vector<bool>{true, true}));
  // Ended fingers leave the list in the frame that reads their end, so an id can be used again.
  EXPECT_EQ(input.activeTouches().size(), 1u);

  // Finger 1 has been held for 2 frames; a new finger 2 taps again meanwhile.
  std::vector<int> holdFrames;
  // Counting starts at 3 because two held frames have passed, so the expected frames match those
  // of the pointer hold.
  for (int held = 3; held <= 20; ++held) {
    if (held == 12) InputFeed::TouchBegin(2, {40, 40});
    if (held == 14) InputFeed::TouchEnd(2, {40, 40});
    // The tap of finger 2 also lands in these frames, so spawns are told apart by position.
    for (Vector2 p : Frame(input))
      if (p == Vector2(300, 300)) holdFrames.push_back(held);
  }
  EXPECT_EQ(holdFrames, (std::vector<int>{11, 15, 19})) << "the other finger's tap leaves this hold alone";
  EXPECT_EQ(std::count(spawns.begin(), spawns.end(), Vector2(40, 40)), 1);
  const size_t before = spawns.size();
  InputFeed::TouchEnd(1, {300, 300});
  EXPECT_TRUE(Frame(input).empty()) << "a held finger's release spawns nothing";
  EXPECT_EQ(spawns.size(), before);
  EXPECT_TRUE(input.activeTouches().empty());
}

// Ring cells count as set too, so white means anything but empty. With swapped true, node (i, j)
// is looked up at pixel (j, i).
void ExpectMaskOf(const InputMapGrid& grid, const engine::render::Texture& texture, bool swapped) {
  for (int i = 0; i < grid.width(); ++i)
    for (int j = 0; j < grid.height(); ++j) {
      const bool set = grid.Grid[i][j].NodeStatus != InputMapNodeStatus::Empty;
      const engine::Color want = set ? engine::Color::white() : engine::Color::black();
      ASSERT_EQ(swapped ? texture.GetPixel(j, i) : texture.GetPixel(i, j), want) << i << ", " << j;
    }
}

TEST(TextureGeneratorTest, TheSpriteMaskIsWrittenAtNodePositionsAndApplied) {
  InputMapGrid grid(kMap, kMap);
  // The node is off the diagonal, so a transposed mask would turn (40, 10) white instead of (10,
  // 40).
  grid.BuildProcess({10, 40}, 3);
  grid.BuildProcess({0, 0}, 2);
  engine::render::Texture texture(kMap, kMap);
  engine::Sprite* sprite = engine::Sprite::Get("touch-grid-mask");
  sprite->texture = &texture;
  WarZone::TextureGenerator generator;
  generator.CreateMapMask(grid, *sprite);
  // The sprite is fetched by name and the texture is a local, so the pointer is taken back before
  // the texture goes away.
  sprite->texture = nullptr;
  ExpectMaskOf(grid, texture, false);
  EXPECT_EQ(texture.GetPixel(10, 40), engine::Color::white());
  EXPECT_EQ(texture.GetPixel(40, 10), engine::Color::black());
  EXPECT_FALSE(texture.hasUnappliedPixels()) << "the mask's pixels are applied, so they show";
}

TEST(TextureGeneratorTest, ASpriteWithoutARoomyTextureIsRefusedUntouched) {
  InputMapGrid grid(kMap, kMap);
  grid.BuildProcess({5, 5}, 3);
  engine::Sprite* sprite = engine::Sprite::Get("touch-grid-mask-small");
  WarZone::TextureGenerator generator;
  sprite->texture = nullptr;
  EXPECT_THROW(generator.CreateMapMask(grid, *sprite), engine::ArgumentError);
  // One row too short, the smallest shortfall there is; together with the null texture above this
  // covers both refusals.
  engine::render::Texture small(kMap, kMap - 1);
  sprite->texture = &small;
  EXPECT_THROW(generator.CreateMapMask(grid, *sprite), engine::ArgumentError);
  sprite->texture = nullptr;
  // The size has to be checked before the first pixel is written.
  EXPECT_EQ(small.version(), 0) << "nothing is written into a texture that cannot hold the grid";
}

TEST(TextureGeneratorTest, TheMaterialMaskIsANewTransposedBilinearTexture) {
  InputMapGrid grid(kMap, kMap);
  grid.BuildProcess({10, 40}, 3);
  // A building in a corner off the diagonal: it is cut at the map edge, and its mask lands in the
  // opposite corner once transposed.
  grid.BuildProcess({73, 0}, 3);
  engine::render::Material material("map");
  WarZone::TextureGenerator generator;
  auto texture = generator.CreateMapMask(grid, material);
  ASSERT_NE(texture, nullptr);
  // The material and the caller must get the same texture, under this exact name.
  EXPECT_EQ(material.GetTexture("_CoordTex"), texture.get());
  EXPECT_EQ(texture->width(), kMap);
  EXPECT_EQ(texture->height(), kMap);
  EXPECT_EQ(texture->filterMode, engine::render::FilterMode::Bilinear);
  EXPECT_FALSE(texture->hasUnappliedPixels());
  // Unlike the sprite mask, this one swaps the axes, so node (10, 40) is white at pixel (40, 10).
  ExpectMaskOf(grid, *texture, true);
  EXPECT_EQ(texture->GetPixel(40, 10), engine::Color::white());
  EXPECT_EQ(texture->GetPixel(10, 40), engine::Color::black());
}

class SoldierInputDataTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    engine::Paths::SetDataPath(std::filesystem::path(STOCKADE_SOURCE_DIR) / "data");
    // The asset types have to be known before the provider is loaded in the test below.
    WarZone::RegisterBattleAssetTypes();
  }
  // Unloads what a test loaded, so the next one starts without cached assets.
  void TearDown() override { engine::Resources::UnloadAll(); }
};

TEST_F(SoldierInputDataTest, TheAuthoredTimingMakesATapAndAHoldDistinct) {
  auto* provider = engine::Resources::Load<WarZone::SoldierInputDataProvider>(WarZone::SoldierInputDataPath);
  ASSERT_NE(provider, nullptr);
  const WarZone::SoldierInputData& data = provider->Data();
  EXPECT_GT(data.holdTime, 0.1f) << "a quick tap must not count as a hold";
  EXPECT_LT(data.holdTime, 2.0f);
  EXPECT_GT(data.soldierSpawnTimeRate, 0.05f);
  // A bound relative to the hold time: with a hold of 0.5 s the rate must stay under 2 s, so both
  // values have to be tuned together.
  EXPECT_LT(data.soldierSpawnTimeRate, data.holdTime * 4);
  EXPECT_GE(data.distanceTolerancePercentage, 0);
}

TEST_F(SoldierInputDataTest, CloudTextReplacesTheRecordOnlyWhenItFits) {
  WarZone::SoldierInputDataProvider provider;
  // All three fields must be present and valid. The values read back here are the ones every bad
  // text below has to leave in place.
  EXPECT_TRUE(
      provider.SetDataFromCloud(R"({"distanceTolerancePercentage": 3, "holdTime": 0.6, "soldierSpawnTimeRate": 0.2})"));
  EXPECT_FLOAT_EQ(provider.Data().distanceTolerancePercentage, 3);
  EXPECT_FLOAT_EQ(provider.Data().holdTime, 0.6f);
  EXPECT_FLOAT_EQ(provider.Data().soldierSpawnTimeRate, 0.2f);

  // The texts fail at different depths: broken JSON, a root that is not an object, a field that is
  // missing, null or of the wrong type, and a number out of range. A rate of 0 is refused as well
  // as a negative hold time.
  const char* bad[] = {
      "",
      "{\"holdTime\": 0.1",
      "[0.1, 0.2, 0.3]",
      "\"holdTime\"",
      R"({"distanceTolerancePercentage": 3, "holdTime": "long", "soldierSpawnTimeRate": 0.2})",
      R"({"distanceTolerancePercentage": 3, "soldierSpawnTimeRate": 0.2})",
      R"({"distanceTolerancePercentage": 3, "holdTime": null, "soldierSpawnTimeRate": 0.2})",
      R"({"distanceTolerancePercentage": 3, "holdTime": -1, "soldierSpawnTimeRate": 0.2})",
      R"({"distanceTolerancePercentage": 3, "holdTime": 0.1, "soldierSpawnTimeRate": 0})",
  };
  for (const char* text : bad) {
    engine::ConsoleCapture console;
    EXPECT_FALSE(provider.SetDataFromCloud(text)) << text;
    EXPECT_EQ(console.Count(engine::LogType::Error), 1u) << text;
    // The last text has a usable hold time of 0.1 beside its bad rate, so a value still at 0.6
    // shows that the record is replaced as a whole or not at all.
    EXPECT_FLOAT_EQ(provider.Data().holdTime, 0.6f) << text;
    EXPECT_FLOAT_EQ(provider.Data().soldierSpawnTimeRate, 0.2f) << text;
    EXPECT_FLOAT_EQ(provider.Data().distanceTolerancePercentage, 3) << text;
  }
}

}  // namespace
