// The quest panel in the real window (Xvfb in CI): with a finished upgrade
// counted, Z held and X pressed on the keyboard show the panel with both
// quests, their progress and Claim; a mouse click on Claim pays the
// experience and hides the button. The shot's texts fit and read. Skips
// when no display can be opened.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "AppFixture.h"
#include "WindowShots.h"
#include "app/Runner.h"
#include "app/Window.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Assets.h"
#include "engine/ui/RectTransform.h"
#include "game/online/data/DataAssetTypes.h"
#include "game/online/data/IntegerData.h"
#include "game/onboarding/quests/QuestUIItem.h"
#include "game/onboarding/quests/QuestUIManager.h"

using namespace apptest;
using app::Options;
using app::Runner;

namespace {

// Only the event type and the key symbol are filled in; scancode and modifiers stay zero. SDL
// copies the event into its queue, so the local one may go out of scope.
void PushKey(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

}  // namespace

// The steps depend on their order: the upgrade is counted at 3.0, the keys open the panel by 3.5,
// the state is read at 3.8, the shot is taken at 4.0, and only then is Claim clicked, at 4.4.
// Clicking earlier would take the button out of the picture.
TEST(QuestWindowTest, ZAndXShowTheQuestsAndClaimPaysByMouse) {
  if (const std::string why = NoDisplayReason(); !why.empty())
    GTEST_SKIP() << "no window here (" << why << "); ./test.sh runs the window tests under xvfb-run";
  TempDir dir;
  Options o;
  o.fast = true;
  o.seconds = 5.6;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  o.dataDir = dir.path() / "player";
  o.cleanStart = true;
  constexpr double kShotAt = 4.0;
  const auto shotFile = dir.path() / "quests.png";
  o.screenshots.push_back({shotFile, kShotAt});
  Shot shot;
  bool shotTaken = false, shown = false, claimShown = false, claimHidden = false;
  // Stays -1 if the experience is never read, so that failure can be told from a claim that paid
  // nothing.
  int experienceAfter = -1;
  double previous = -1;
  Runner* running = nullptr;
  auto script = [&] {
    const double t = engine::Time::unscaledTimeAsDouble();
    const double last = previous;
    previous = t;
    Scene* village = SceneManager::GetSceneByName("02_Village");
    if (!village || !running || !running->window()) return;
    auto at = [&](double when) { return last < when && t >= when; };
    // Placed before the search for the panel, so the texts are captured even if the panel is
    // missing and the later expectations can say what was not drawn.
    if (!shotTaken && last + 1e-6 >= kShotAt) {
      shot.texts = running->window()->drawer().texts();
      shotTaken = true;
    }
    auto* panel = village->FindObjectOfType<QuestSystem::QuestUIManager>(true);
    if (!panel) return;
    // As a finished upgrade counts itself.
    if (at(3.0))
      if (auto* upgrades = engine::Resources::Load<DataSystem::IntegerData>(DataSystem::FinishedUpgradesDataPath))
        upgrades->Increase(1);
    // Z goes down first and comes up last, so it is held for the whole of X's press, from 3.3 to
    // 3.4.
    if (at(3.2)) PushKey(SDL_KEYDOWN, SDLK_z);
    if (at(3.3)) PushKey(SDL_KEYDOWN, SDLK_x);
    if (at(3.4)) PushKey(SDL_KEYUP, SDLK_x);
    if (at(3.5)) PushKey(SDL_KEYUP, SDLK_z);
    // Looked up by its title in each call; it stays null until a row with that title exists, and
    // nothing is clicked before then.
    QuestSystem::QuestUIItem* row = nullptr;
    for (auto* item : village->FindObjectsOfType<QuestSystem::QuestUIItem>(true))
      if (item->_titleText && item->_titleText->text == "Upgrade buildings") row = item;
    if (at(3.8)) {
      shown = panel->IsActivePanel();
      // Asks about the whole chain of parents: a button that is on inside a closed panel would not
      // count as shown.
      claimShown = row && row->_claimButton->activeInHierarchy();
    }
    if (row) {
      // The rect is read in the same call that pushes the event, so the click follows the button
      // if the layout changes.
      const Vector2 point = static_cast<ui::RectTransform*>(row->_claimButton->transform())->ScreenRect().center();
      if (at(4.4)) PushMouse(SDL_MOUSEBUTTONDOWN, point, Screen::height());
      if (at(4.44)) PushMouse(SDL_MOUSEBUTTONUP, point, Screen::height());
      if (at(5.0)) {
        // Asks about the button alone, so a panel that merely closed around it would not pass as a
        // hidden Claim.
        claimHidden = !row->_claimButton->activeSelf();
        if (auto* experience = engine::Resources::Load<DataSystem::IntegerData>(DataSystem::ExperienceDataPath))
          experienceAfter = experience->Get();
      }
    }
  };
  std::ostringstream err;
  const int exitCode = RunWindowGame(
      o,
      [&](Runner* runner) {
        running = runner;
        script();
      },
      err);
  running = nullptr;
  ASSERT_EQ(exitCode, 0) << err.str();
  ASSERT_TRUE(shotTaken);
  ExpectInterfaceReadable(shotFile, shot);
  EXPECT_TRUE(shown) << "Z+X opens the quest panel";
  EXPECT_TRUE(claimShown) << "the first goal's reward waits";
  for (const char* text : {"Quests", "Upgrade buildings", "Reach level", "1/3", "0/2", "Claim"})
    EXPECT_TRUE(Drawn(shot, text)) << text;
  // A total and not a difference: it relies on the new player folder, and a reward paid twice
  // would miss it.
  EXPECT_EQ(experienceAfter, 20) << "the click on Claim pays the reward";
  EXPECT_TRUE(claimHidden);
}
