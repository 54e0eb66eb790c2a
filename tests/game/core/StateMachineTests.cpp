/*
 * Checks how the game state machine follows enter events sent over the event bus, and which exit
 * events it publishes in return. Some tests load the authored state manager asset from the data
 * folder, while others build a machine in code to try unusual state lists. A state's position in
 * the list decides which enumeration value selects it, while its authored key is what gets
 * published on exit. The fixture records those exits in order, so a test can compare the whole
 * sequence.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "game/core/CoreAssetTypes.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GameEvents.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/state/GameState.h"
#include "game/core/state/GameStateMachine.h"
#include "game/core/state/StateProvider.h"
#include "tests/support/TempFolder.h"
#include "tests/support/SteppedAppTest.h"

using namespace Core;
using Events::GameStateEnterEvent;
using Events::GameStateExitEvent;

namespace {

class StateMachineTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    // Points at the real data in the source tree, so the authored asset itself is under test. The
    // asset types are registered before anything is loaded.
    engine::Paths::SetDataPath(std::filesystem::path(STOCKADE_SOURCE_DIR) / "data");
    RegisterCoreAssetTypes();
    // Made after the reset, which empties the bus.
    exitSpy = std::make_unique<Events::GenericEventHandler<GameStateExitEvent>>(
        [this](GameStateExitEvent e) { exits.push_back(e.CurrentState); });
  }

  // Publishing runs the handlers before it returns, so tests check the machine right after this
  // call without stepping a frame.
  static void Enter(GameStateEnum s) {
    GameStateEnterEvent e;
    e.CurrentState = s;
    Events::EventBusProvider::Instance().Publish(e);
  }
  std::vector<GameStateEnum> exits;
  // Declared after exits, so it is destroyed first, while the vector its callback writes to still
  // exists.
  std::unique_ptr<Events::GenericEventHandler<GameStateExitEvent>> exitSpy;
};

GameStateMachine* TheGameStateMachine() {
  StateManager* manager = StateProvider::StateManager();
  // Anything but exactly one machine gives null, so a changed asset fails the caller's assertion
  // instead of picking some machine.
  if (!manager || manager->machines.size() != 1) return nullptr;
  return dynamic_cast<GameStateMachine*>(manager->machines[0]);
}

// A machine built in code from states with the given authored keys.
struct CodeMachine {
  explicit CodeMachine(std::vector<GameStateEnum> keys) {
    for (auto key : keys) {
      states.push_back(std::make_unique<GameState>());
      states.back()->currentStateKey = key;
      machine.StateList.push_back(states.back().get());
    }
    // Comes after the loop because the mapping is made from the finished StateList. The list holds
    // plain pointers; the states vector owns the objects.
    machine.Initialize({});
  }
  std::vector<std::unique_ptr<GameState>> states;
  GameStateMachine machine;  // declared last: unsubscribes before its states go
};

}  // namespace

TEST_F(StateMachineTest, AuthoredAssetListsFiveStatesInValueOrder) {
  StateProvider::Initializer();
  GameStateMachine* machine = TheGameStateMachine();
  ASSERT_NE(machine, nullptr);
  const auto& states = machine->StatesDictionary();
  ASSERT_EQ(states.size(), 5u);
  // Looks up each enumeration value and compares it with the key authored on that state, so a
  // state listed out of order fails here.
  for (GameStateEnum value : engine::EnumValues<GameStateEnum>()) {
    ASSERT_TRUE(states.count(value));
    EXPECT_EQ(states.at(value)->currentStateKey, value);
  }
  EXPECT_EQ(machine->CurrentState(), nullptr);
}

TEST_F(StateMachineTest, AuthoredMachineFollowsEnterEvents) {
  StateProvider::Initializer();
  GameStateMachine* machine = TheGameStateMachine();
  ASSERT_NE(machine, nullptr);

  Enter(GameStateEnum::Loading);
  EXPECT_TRUE(exits.empty());  // the first change leaves no state
  ASSERT_NE(machine->CurrentState(), nullptr);
  EXPECT_EQ(machine->CurrentState()->currentStateKey, GameStateEnum::Loading);

  Enter(GameStateEnum::InVillage);
  EXPECT_EQ(exits, (std::vector<GameStateEnum>{GameStateEnum::Loading}));
  Enter(GameStateEnum::InVillage);  // same state: exited and entered again
  EXPECT_EQ(exits, (std::vector<GameStateEnum>{GameStateEnum::Loading, GameStateEnum::InVillage}));
  EXPECT_EQ(machine->CurrentState()->currentStateKey, GameStateEnum::InVillage);
}

TEST_F(StateMachineTest, StartupHookRunsBeforeTheFirstScene) {
  StateProvider::InstallStartupHook();
  // Installing the hook only registers it: the manager appears once Start runs.
  EXPECT_EQ(StateProvider::StateManager(), nullptr);
  app.Start(false);
  ASSERT_NE(TheGameStateMachine(), nullptr);
  Enter(GameStateEnum::Loading);
  EXPECT_EQ(TheGameStateMachine()->CurrentState()->currentStateKey, GameStateEnum::Loading);
}

TEST_F(StateMachineTest, MissingStateManagerAssetLeavesNothingFollowing) {
  TempFolder empty;
  // Replaces the data path from SetUp with an empty folder, so the asset can't be found.
  engine::Paths::SetDataPath(empty.path());
  engine::ConsoleCapture console;
  StateProvider::Initializer();
  EXPECT_EQ(StateProvider::StateManager(), nullptr);
  // Without a machine nobody subscribes, so the bus never even gets a handler list for enter
  // events.
  EXPECT_FALSE(Events::EventBusProvider::Instance().HasHandlerList<GameStateEnterEvent>());
}

TEST_F(StateMachineTest, UnloadedMachineStopsFollowing) {
  StateProvider::Initializer();
  ASSERT_NE(TheGameStateMachine(), nullptr);
  engine::Resources::UnloadAll();
  EXPECT_EQ(StateProvider::StateManager(), nullptr);
  // The machine must unsubscribe when its asset is unloaded, or the bus would go on calling into
  // freed memory at the next event.
  EXPECT_EQ(Events::EventBusProvider::Instance().HandlerCount<GameStateEnterEvent>(), 0u);
  Enter(GameStateEnum::Loading);  // reaches no freed machine
  EXPECT_TRUE(exits.empty());
}

TEST_F(StateMachineTest, ShortStateListMapsTheFirstValuesOnly) {
  // Three states cover the first three values by position, which leaves WarZone and UnderAttack
  // without one.
  CodeMachine m({GameStateEnum::SplashScreen, GameStateEnum::Loading, GameStateEnum::InVillage});
  const auto& states = m.machine.StatesDictionary();
  EXPECT_EQ(states.size(), 3u);
  EXPECT_FALSE(states.count(GameStateEnum::WarZone));
  EXPECT_FALSE(states.count(GameStateEnum::UnderAttack));

  Enter(GameStateEnum::InVillage);
  // Opened just before the unmapped value is entered, so the single warning counted below belongs
  // to that change.
  engine::ConsoleCapture console;
  Enter(GameStateEnum::WarZone);
  // The old state was left; the machine now has none and says so.
  EXPECT_EQ(exits, (std::vector<GameStateEnum>{GameStateEnum::InVillage}));
  EXPECT_EQ(m.machine.CurrentState(), nullptr);
  EXPECT_EQ(console.Count(engine::LogType::Warning), 1u);
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "WarZone"));

  Enter(GameStateEnum::Loading);  // nothing to leave
  // The machine had no current state, so entering Loading publishes no exit and the count stays at
  // 1.
  EXPECT_EQ(exits.size(), 1u);
  EXPECT_EQ(m.machine.CurrentState()->currentStateKey, GameStateEnum::Loading);
}

TEST_F(StateMachineTest, PositionBindsTheValueAndTheAuthoredKeyIsPublished) {
  // The keys deliberately disagree with the positions: the first state answers to SplashScreen but
  // carries the key UnderAttack. Leaving it therefore publishes UnderAttack.
  CodeMachine m({GameStateEnum::UnderAttack, GameStateEnum::SplashScreen});
  EXPECT_EQ(m.machine.StatesDictionary().at(GameStateEnum::SplashScreen), m.states[0].get());

  Enter(GameStateEnum::SplashScreen);
  Enter(GameStateEnum::Loading);
  EXPECT_EQ(exits, (std::vector<GameStateEnum>{GameStateEnum::UnderAttack}));
}

TEST_F(StateMachineTest, ExtraStatesBeyondTheEnumerationAreIgnored) {
  // Seven states meet five values: indexes 0 to 4 are bound and the last two are left out. The
  // keys are all Loading, which shows that they play no part in the mapping.
  std::vector<GameStateEnum> keys(7, GameStateEnum::Loading);
  CodeMachine m(keys);
  EXPECT_EQ(m.machine.StatesDictionary().size(), 5u);
  EXPECT_EQ(m.machine.StatesDictionary().at(GameStateEnum::UnderAttack), m.states[4].get());
}
