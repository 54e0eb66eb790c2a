// The clan creation in the real window (Xvfb in CI), by the mouse and typed
// text, against the game's embedded backend: the "Clan" button opens the
// panel; "Wolves" is typed into the name field as the window's text events;
// the type picker's ">" makes it AnyoneCanJoin; the colour carousel is dragged
// one page to the left and the preview takes that swatch's colour; "Create"
// makes the group, the status line then shows "Wolves", and a fresh read of
// the player's clan from the server finds it with its settings. Every text of
// the shots fits its rect and stands out; "Close" hides the panel. Skips when no display can be opened.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "AppFixture.h"
#include "WindowShots.h"
#include "app/Runner.h"
#include "app/Window.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/online/clans/ClanManager.h"
#include "game/online/clans/panels/ClanPanelCarousel.h"
#include "game/online/clans/panels/ClanPanelCreatePreviewController.h"
#include "game/online/clans/panels/ClanPanelManager.h"
#include "game/online/clans/panels/ClanPanelSegmentControllers.h"
#include "game/scenes/village/VillageClanPanel.h"

using namespace apptest;
using app::Options;

namespace {

// Finds a component by its object's name anywhere under root, hidden objects included. It gives
// null when there is none, and click then does nothing, so a renamed object shows up as a failed
// expectation after the run.
template <class T>
T* Named(engine::GameObject* root, const char* name) {
  for (T* c : root->GetComponentsInChildren<T>(true))
    if (c->gameObject()->name() == name) return c;
  return nullptr;
}

}  // namespace

// The steps depend on each other in time order: the panel must be open before the field is
// clicked, the field focused before the text is sent, and the name, type and colour set before
// Create. Results are kept in locals and checked once the game has ended.
TEST(ClanWindowTest, AClanIsMadeInThePanelByMouseAndTypedText) {
  if (const std::string why = NoDisplayReason(); !why.empty())
    GTEST_SKIP() << "no window here (" << why << "); ./test.sh runs the window tests under xvfb-run";
  TempDir dir;
  Options o = WindowOptions(dir.path() / "player", 8.0);
  constexpr int kShots = 2;
  const char* names[kShots] = {"clan-panel-filled", "clan-panel-created"};
  // The first shot falls after the form is filled and before Create at 5.2, the second after the
  // status is read at 7.4 and before Close at 7.7.
  const double shotAt[kShots] = {5.0, 7.6};
  for (int i = 0; i < kShots; ++i) o.screenshots.push_back({dir.path() / (std::string(names[i]) + ".png"), shotAt[i]});
  Shot shots[kShots];
  int captured = 0;
  double previous = -1;
  app::Runner* running = nullptr;

  bool opened = false, focused = false, closed = false;
  std::string typed, typeShown, status;
  engine::Color swatch{}, preview{};
  // Starts outside the 0.5 tolerance used at the end, so a carousel that was never measured fails.
  float carouselX = 1;
  std::shared_ptr<ClanSystem::ClanIDCard> reread;
  // Kept apart from the pointer, because a finished read may also give null: this tells "no answer
  // yet" from "no clan".
  bool rereadDone = false;
  // Declared outside the script because the read is started in one call and its result collected
  // in a later one.
  engine::Task<std::shared_ptr<ClanSystem::ClanIDCard>> read;
  bool readStarted = false;

  auto script = [&] {
    const double t = engine::Time::unscaledTimeAsDouble();
    const double last = previous;
    // Each call covers the span from last to t, so a scheduled step fires once, in the call whose
    // span contains its time. The first span starts at -1.
    previous = t;
    Scene* village = SceneManager::GetSceneByName("02_Village");
    if (!village || !running || !running->window()) return;
    if (captured < kShots && last + 1e-6 >= shotAt[captured])
      shots[captured++].texts = running->window()->drawer().texts();
    auto* panel = village->FindObjectOfType<ClanSystem::ClanPanelManager>(true);
    auto* statusLine = village->FindObjectOfType<Scenes::ClanPanelStatus>(true);
    if (!panel || !statusLine) return;
    // The search starts at the panel's parent, so it also reaches objects beside the panel, not
    // just those inside it.
    engine::GameObject* root = panel->gameObject()->transform()->parent()->gameObject();
    auto at = [&](double when) { return last < when && t >= when; };
    auto click = [&](double when, engine::Component* c) {
      if (c) ClickAt(last, t, when, CentreOf(c), Screen::height());
    };
    click(3.0, Named<ui::Button>(root, "ClanButton"));
    if (at(3.3)) opened = panel->gameObject()->activeInHierarchy();
    click(3.4, Named<ui::InputField>(root, "NameField"));
    // The text goes in 0.2 s after the click, once the focus can be seen. The event is zeroed and
    // one byte is held back, so the copied name stays terminated. SDL_PushEvent copies the event,
    // so a local one is enough.
    if (at(3.6)) {
      focused = panel->ClanNameInputField->isFocused();
      SDL_Event e{};
      e.type = SDL_TEXTINPUT;
      std::strncpy(e.text.text, "Wolves", sizeof(e.text.text) - 1);
      SDL_PushEvent(&e);
    }
    click(3.8, Named<ui::Button>(root, "TypeForward"));
    // One page to the left, in steps, then let go: the carousel snaps there.
    if (auto* view = Named<ui::ScrollRect>(root, "ColourCarousel")) {
      const Vector2 from = CentreOf(view);
      // A page is as wide as the view on screen, so the drag scales with the layout.
      const float page = static_cast<ui::RectTransform*>(view->transform())->ScreenRect().width;
      if (at(4.1)) PushMouse(SDL_MOUSEBUTTONDOWN, from, Screen::height());
      // Six moves at 4.15 to 4.40, each a sixth of a page further left: for a 300 px page the
      // pointer is at -50, -100 and so on to -300. If a slow frame spans several of these times,
      // the loop still sends them in order.
      for (int step = 1; step <= 6; ++step)
        if (at(4.1 + 0.05 * step))
          PushMouse(SDL_MOUSEMOTION, {from.x - page * static_cast<float>(step) / 6, from.y}, Screen::height());
      // Released at the point of the last move, so letting go adds no further travel.
      if (at(4.5)) PushMouse(SDL_MOUSEBUTTONUP, {from.x - page, from.y}, Screen::height());
      // Measured 0.4 s after the release, to give the snap time to settle.
      if (at(4.9)) {
        if (auto* centre = view->GetComponent<ClanSystem::ClanPanelCenterOnScrollController>();
            centre && centre->pagePositions.size() > 1)
          carouselX = view->content->anchoredPosition().x - centre->pagePositions[1].x;
        auto* previewer = village->FindObjectOfType<ClanSystem::ClanPanelCreatePreviewController>(true);
        // Index 1 is the swatch of the page dragged to; the first pattern image stands for the
        // preview's colour.
        if (previewer && previewer->_Contents.size() > 1) swatch = previewer->_Contents[1]->color;
        if (previewer && !previewer->PatternImages.empty()) preview = previewer->PatternImages[0]->color;
        typed = panel->ClanNameInputField->text();
        typeShown =
            panel->ClanTypeSegment
                ? static_cast<ClanSystem::ClanPanelEnumSegmentController*>(panel->ClanTypeSegment)->PanelValueText->text
                : "";
      }
    }
    click(5.2, Named<ui::Button>(root, "CreateButton"));
    // Asks for the clan anew, 1.4 s after Create, so the check does not rest on what the panel
    // shows.
    if (at(6.6) && panel->_groupManager) {
      read = panel->_groupManager->GetUserClan(std::nullopt);
      readStarted = true;
    }
    // Polled from call to call, because waiting here would hold up the loop that runs the script.
    // The flag makes sure the result is taken once.
    if (readStarted && !rereadDone && read.IsCompleted()) {
      rereadDone = true;
      reread = read.GetResult();
    }
    if (at(7.4)) status = statusLine->statusText->text;
    click(7.7, Named<ui::Button>(root, "CloseButton"));
    if (at(7.9)) closed = !panel->gameObject()->activeInHierarchy();
  };
  std::ostringstream err;
  const int exitCode = RunWindowGame(
      o,
      [&](app::Runner* runner) {
        running = runner;
        script();
      },
      err);
  running = nullptr;
  ASSERT_EQ(exitCode, 0) << err.str();
  ASSERT_EQ(captured, kShots);
  for (int i = 0; i < kShots; ++i) ExpectInterfaceReadable(dir.path() / (std::string(names[i]) + ".png"), shots[i]);
  EXPECT_TRUE(opened) << "the Clan button opens the panel";
  EXPECT_TRUE(focused) << "a click on the name field focuses it";
  EXPECT_EQ(typed, "Wolves");
  EXPECT_EQ(typeShown, "AnyoneCanJoin");
  EXPECT_NEAR(carouselX, 0, 0.5f) << "the carousel rests one page on";
  EXPECT_EQ(preview, swatch) << "the preview takes the second swatch's colour";
  // The name passes with or without a bar drawn after it.
  EXPECT_TRUE(Drawn(shots[0], "Wolves|") || Drawn(shots[0], "Wolves"));
  EXPECT_TRUE(Drawn(shots[0], "AnyoneCanJoin"));
  EXPECT_EQ(status, "Clan: Wolves");
  EXPECT_TRUE(Drawn(shots[1], "Clan: Wolves"));
  // These two stop the test before the pointer is used below, and tell an unfinished read from an
  // answer without a clan.
  ASSERT_TRUE(rereadDone) << "the clan read from the server ends";
  ASSERT_NE(reread, nullptr) << "the server holds the player's clan";
  EXPECT_EQ(reread->ClanName, "Wolves");
  EXPECT_EQ(reread->ClanData.Type, ClanSystem::ClanType::AnyoneCanJoin);
  EXPECT_EQ(reread->CitizenKeys().size(), 1u);
  EXPECT_TRUE(closed) << "Close hides the panel";
}
