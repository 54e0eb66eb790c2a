// The clan creation panel's pieces: the stepping pickers, the badge carousel
// (its pages, snapping and drag pause), the badge preview, the create
// button's record, refusal and console lines, and the panel's data files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/events/ClanEvents.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/online/clans/ClanDataContainer.h"
#include "game/online/clans/panels/ClanEnumNames.h"
#include "game/online/clans/panels/ClanPanelAssets.h"
#include "game/online/clans/panels/ClanPanelCarousel.h"
#include "game/online/clans/panels/ClanPanelCreatePreviewController.h"
#include "game/online/clans/panels/ClanPanelManager.h"
#include "game/online/clans/panels/ClanPanelSegmentControllers.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using namespace ClanSystem;
using engine::Vector2;
using engine::ui::RectTransform;

// The cast is unchecked, so it holds only for objects whose transform is a RectTransform, as the
// ones made with CreateUIObject here are.
RectTransform* Rect(engine::GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// Shared base of the panel fixtures. A derived fixture that overrides SetUp calls the base one
// first, so the clan asset types are registered before any test loads panel data.
class ClanPanelTest : public SteppedAppTest {
 protected:
  void SetUp() override { RegisterClanAssetTypes(); }

  engine::ui::Text* MakeText(const std::string& name) {
    return engine::ui::CreateUIObject(name)->AddComponent<engine::ui::Text>();
  }
  // Builds the picker on an inactive object, so its list and text are in place before the
  // component becomes active. The text is filled only by Start, so a test must call app.Step()
  // before it reads what the picker shows.
  ClanPanelArraySegmentController* ArrayPicker(std::vector<int32_t> list) {
    engine::GameObject* go = engine::ui::CreateUIObject("ArrayPicker");
    go->SetActive(false);
    auto* picker = go->AddComponent<ClanPanelArraySegmentController>();
    picker->_valueList = std::move(list);
    picker->PanelValueText = MakeText("ArrayText");
    go->SetActive(true);
    return picker;
  }
  // Same order as ArrayPicker: the enumeration's name is set while the object is inactive, because
  // the picker looks the name up once it runs. A name that matches nothing shows up as a console
  // error in the next step.
  ClanPanelEnumSegmentController* EnumPicker(const std::string& enumName) {
    engine::GameObject* go = engine::ui::CreateUIObject("EnumPicker");
    go->SetActive(false);
    auto* picker = go->AddComponent<ClanPanelEnumSegmentController>();
    picker->_enumName = enumName;
    picker->PanelValueText = MakeText("EnumText");
    go->SetActive(true);
    return picker;
  }
};

// --- pickers ----------------------------------------------------------------

TEST_F(ClanPanelTest, PickersStartAtTheFirstEntryAndStepRoundBothWays) {
  // Both lists have three entries, so a single table of positions can drive the two pickers side
  // by side. The empty list checks that Start leaves the text blank and does not read a first
  // entry.
  auto* trophies = ArrayPicker({0, 100, 200});
  auto* type = EnumPicker("ClanType");
  auto* empty = ArrayPicker({});
  app.Step();  // Start
  EXPECT_EQ(trophies->PanelValueText->text, "0");
  EXPECT_EQ(type->PanelValueText->text, "InviteOnly");
  EXPECT_EQ(empty->PanelValueText->text, "");

  struct Step {
    bool revert;
    int value;
    const char* trophiesText;
    const char* typeText;
  };
  // From the start: back wraps to the last entry, forward from the last
  // wraps to the first.
  const std::vector<Step> steps{
      {true, 2, "200", "Closed"},  {false, 0, "0", "InviteOnly"}, {false, 1, "100", "AnyoneCanJoin"},
      {false, 2, "200", "Closed"}, {false, 0, "0", "InviteOnly"},
  };
  // Both pickers keep their position between rounds, so the rows depend on their order. The first
  // step back from 0 gives 2, the next forward wraps 2 to 0, and the last three walk 1, 2 and
  // round to 0 again.
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    trophies->NextValue(steps[i].revert);
    type->NextValue(steps[i].revert);
    EXPECT_EQ(trophies->GetValue(), steps[i].value);
    EXPECT_EQ(trophies->PanelValueText->text, steps[i].trophiesText);
    EXPECT_EQ(type->GetValue(), steps[i].value);
    EXPECT_EQ(type->PanelValueText->text, steps[i].typeText);
  }
  // With no entries or just one there is nowhere to go, so a step in either direction must stay at
  // 0. The empty case matters because wrapping by a count of zero would be a division by zero.
  EXPECT_EQ((std::vector<int>{StepPosition(0, 0, true), StepPosition(0, 0, false), StepPosition(0, 1, true)}),
            (std::vector<int>{0, 0, 0}));
  // SetValue takes a position, not a listed number: position 1 of {0, 100, 200} is the entry 100.
  // GetValue gives the position back, while ListedValue gives the entry.
  trophies->SetValue(1);
  EXPECT_EQ(trophies->ListedValue(), 100);
  EXPECT_EQ(trophies->PanelValueText->text, "100");
}

TEST_F(ClanPanelTest, AnEnumPickerNamingNoEnumerationFailsWithTheName) {
  engine::ConsoleCapture console;
  auto* picker = EnumPicker("Weather");
  // The failure happens while the app steps, where it ends up as a console error and does not
  // reach the test as an exception. The picker is left with no names.
  app.Step();
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Invalid enum type.Weather")) << console.entries().size();
  EXPECT_TRUE(picker->enumNames.empty());
  try {
    // Called directly, the same lookup throws, with the text the console showed. FAIL returns from
    // the test and throws nothing, so the catch below cannot swallow it.
    picker->ResolveEnum();
    FAIL() << "no error";
  } catch (const engine::InvalidCastError& e) {
    EXPECT_STREQ(e.what(), "Invalid enum type.Weather");
  }
  // Every clan enumeration resolves to its names in declaration order.
  EXPECT_EQ(engine::EnumNames::Get("WarFrequency"), WarFrequencyNames());
  EXPECT_EQ(engine::EnumNames::Get("Countries").front(), "Türkiye");
  EXPECT_EQ(engine::EnumNames::Get("Languages").back(), "Español");
}

// --- carousel ---------------------------------------------------------------

// A container at `at` with pages at the given anchored positions.
class SnapTest : public ClanPanelTest {
 protected:
  // Pages become children in the order given, and a page's place in that order is the index the
  // carousel publishes for it.
  RectTransform* Container(Vector2 at, const std::vector<Vector2>& pages) {
    engine::GameObject* go = engine::ui::CreateUIObject("Content");
    Rect(go)->setAnchoredPosition(at);
    for (size_t i = 0; i < pages.size(); ++i)
      Rect(engine::ui::CreateUIObject("Page" + std::to_string(i), go->transform()))->setAnchoredPosition(pages[i]);
    return Rect(go);
  }
  // PopulatePages has to come first: it gathers the container's pages, and CalculatePagePositions
  // then works from what was gathered.
  std::vector<Vector2> Positions(RectTransform* container) {
    PageManager manager(container);
    manager.PopulatePages();
    return manager.CalculatePagePositions();
  }

  std::vector<int> published;
  // Declared after `published`, so it is destroyed before the vector its callback writes to.
  Events::GenericEventHandler<Events::ClanPatternColorChange> listener{
      [this](Events::ClanPatternColorChange& e) { published.push_back(e.Index); }};
};

// A position here is where the container must move to bring that page into view, hence the
// opposite sign: the page at (200, 10) is reached with the container at (-200, -10).
TEST_F(SnapTest, PagesStandAtTheirNegatedAnchoredPositions) {
  RectTransform* container = Container({0, 0}, {{0, 0}, {200, 10}, {400, -5}});
  EXPECT_EQ(Positions(container), (std::vector<Vector2>{{0, 0}, {-200, -10}, {-400, 5}}));
}

// Snap picks the nearest position, publishes its index, then moves the container by speed times
// frame time, capped at the whole way. With speed 10 and 0.05 s that is half: from -150 towards
// -200 it stops at -175. Only the target's x is used and y always heads for 0, although y does
// count when the nearest page is chosen.
TEST_F(SnapTest, SnapPublishesTheNearestPageAndClosesItsPartOfTheWay) {
  struct Case {
    const char* name;
    Vector2 at;
    std::vector<Vector2> pagePositions;
    float deltaTime;
    int published;  // -1: nothing
    Vector2 after;
    bool stopped;  // the scroll view's velocity set to zero
  };
  // In the y row, page 0 is about 100.5 away (100 across, 10 up) and page 1 about 104.4 (100
  // across, 30 down), so page 0 wins; by x alone it would be a tie. The 0.1 limit applies after
  // the move: -200.18 moves to -200.09 and lands, while -200.22 moves to -200.11 and keeps
  // gliding. The 0.5 s frame would give a factor of 5, which is capped so the container does not
  // overshoot.
  const std::vector<Case> cases{
      {"nearer the second page", {-150, 0}, {{0, 0}, {-200, 0}, {-400, 0}}, 0.05f, 1, {-175, 0}, false},
      {"a tie goes to the first", {-100, 0}, {{0, 0}, {-200, 0}}, 0.05f, 0, {-50, 0}, false},
      {"y counts in the distance", {-100, 30}, {{0, 40}, {-200, 0}}, 0.05f, 0, {-50, 15}, false},
      {"the target's y is 0", {-200, 20}, {{0, 0}, {-200, 20}}, 0.05f, 1, {-200, 10}, false},
      {"a long frame lands at once", {-150, 0}, {{0, 0}, {-200, 0}}, 0.5f, 1, {-200, 0}, true},
      {"within 0.1 it lands", {-200.18f, 0}, {{0, 0}, {-200, 0}}, 0.05f, 1, {-200, 0}, true},
      {"just outside 0.1 it glides", {-200.22f, 0}, {{0, 0}, {-200, 0}}, 0.05f, 1, {-200.11f, 0}, false},
      {"at rest on a page it still publishes", {-200, 0}, {{0, 0}, {-200, 0}}, 0.05f, 1, {-200, 0}, true},
      {"no pages: nothing", {-150, 7}, {}, 0.05f, -1, {-150, 7}, false},
  };
  DefaultSnappingStrategy strategy;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    published.clear();
    // The container gets no page children, because Snap works from the positions passed to it.
    // This lets a case give positions that no real layout produced.
    RectTransform* container = Container(c.at, {});
    auto* view = engine::ui::CreateUIObject("View")->AddComponent<engine::ui::ScrollRect>();
    view->content = container;
    // The view starts out moving, so a landing that zeroes the velocity can be told from a glide
    // that leaves it alone.
    view->setVelocity({300, 0});
    strategy.Snap(container, c.pagePositions, view, 10, c.deltaTime);
    EXPECT_EQ(published, c.published < 0 ? std::vector<int>{} : std::vector<int>{c.published});
    EXPECT_NEAR(container->anchoredPosition().x, c.after.x, 1e-3);
    EXPECT_NEAR(container->anchoredPosition().y, c.after.y, 1e-3);
    EXPECT_EQ(view->velocity().x == 0, c.stopped);
  }
}

// A live carousel with three pages 200 apart. The view, drag handler and centring controller share
// one object, which stays inactive until they are wired together; the step at the end runs Start,
// after which the page positions are known.
class CarouselTest : public SnapTest {
 protected:
  void SetUp() override {
    SnapTest::SetUp();
    engine::GameObject* viewObject = engine::ui::CreateUIObject("Carousel");
    viewObject->SetActive(false);
    view = viewObject->AddComponent<engine::ui::ScrollRect>();
    view->content = Container({0, 0}, {{0, 0}, {200, 0}, {400, 0}});
    drag = viewObject->AddComponent<ClanPanelDragHandler>();
    centre = viewObject->AddComponent<ClanPanelCenterOnScrollController>();
    centre->scrollRect = view;
    centre->_dragHandler = drag;
    viewObject->SetActive(true);
    app.Step();  // Start
  }
  float X() const { return view->content->anchoredPosition().x; }

  engine::ui::ScrollRect* view = nullptr;
  ClanPanelDragHandler* drag = nullptr;
  ClanPanelCenterOnScrollController* centre = nullptr;
  engine::ui::PointerEventData pointer;
};

TEST_F(CarouselTest, ADragPausesSnappingAndItsEndGlidesToTheNearestPage) {
  EXPECT_EQ(centre->pagePositions, (std::vector<Vector2>{{0, 0}, {-200, 0}, {-400, 0}}));
  // Stepping in SetUp may already have published, so the list is emptied before frames are
  // counted.
  published.clear();
  app.StepFrames(3);
  EXPECT_EQ(published, (std::vector<int>{0, 0, 0}));  // at rest, every frame

  drag->OnBeginDrag(pointer);
  EXPECT_TRUE(centre->isDragging);
  // -310 is 90 from page 2 at -400 and 110 from page 1 at -200. Moving the content while the drag
  // lasts must neither publish a page nor pull the content back.
  view->content->setAnchoredPosition({-310, 0});  // between pages 1 and 2, nearer 2
  published.clear();
  app.StepFrames(3);
  EXPECT_TRUE(published.empty());
  EXPECT_FLOAT_EQ(X(), -310);

  drag->OnEndDrag(pointer);
  EXPECT_FALSE(centre->isDragging);
  app.Step(1.0f / 60);
  EXPECT_EQ(published, std::vector<int>{2});
  // One frame of 1/60 s at speed 10 covers a sixth of the remaining 90, so the content goes from
  // -310 to -325.
  EXPECT_NEAR(X(), -310 + (-400 + 310) / 6.0f, 1e-3);
  // A glide alone would only approach -400; the landing within 0.1 makes the exact comparison
  // possible. At 1/60 s a frame the remaining 75 shrinks by a sixth each time and drops below 0.1
  // after 37 frames, so 120 leave plenty of room.
  app.StepFrames(120);
  EXPECT_FLOAT_EQ(X(), -400);
  EXPECT_EQ(published.back(), 2);

  // Disabled, it leaves the drag events; enabled again, it follows them.
  centre->setEnabled(false);
  // The drag handler itself stays enabled and still raises its event; only the controller has
  // stopped listening.
  drag->OnBeginDrag(pointer);
  EXPECT_FALSE(centre->isDragging);
  centre->setEnabled(true);
  drag->OnBeginDrag(pointer);
  EXPECT_TRUE(centre->isDragging);
}

TEST(DragHandlerTest, RaisesItsEventsOnlyToSubscribers) {
  DragHandler handler;
  handler.BeginDrag();  // no subscribers: nothing to call
  // Declared before the subscriptions, so it outlives the callbacks that append to it.
  std::vector<std::string> log;
  engine::Subscription begin = handler.OnBeginDrag.Add([&] { log.push_back("begin"); });
  engine::Subscription end = handler.OnEndDrag.Add([&] { log.push_back("end"); });
  handler.BeginDrag();
  handler.EndDrag();
  // Resetting the subscription removes its callback, so the second EndDrag adds nothing and the
  // log holds a single "end".
  end.Reset();
  handler.EndDrag();
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
}

// --- preview ----------------------------------------------------------------

TEST_F(ClanPanelTest, ThePreviewTakesTheAnnouncedSwatchColourWhileEnabled) {
  engine::GameObject* go = engine::ui::CreateUIObject("Preview");
  go->SetActive(false);
  auto* preview = go->AddComponent<ClanPanelCreatePreviewController>();
  const std::vector<engine::Color> swatches{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (const engine::Color& c : swatches) {
    auto* swatch = engine::ui::CreateUIObject("Swatch")->AddComponent<engine::ui::Image>();
    swatch->color = c;
    preview->_Contents.push_back(swatch);
  }
  auto* pattern = engine::ui::CreateUIObject("Pattern")->AddComponent<engine::ui::Image>();
  auto* edge = engine::ui::CreateUIObject("Edge")->AddComponent<engine::ui::Image>();
  preview->PatternImages = {pattern, edge};
  // Swatches and pattern images are assigned before activation, so the palette the preview
  // collects is complete.
  go->SetActive(true);
  app.Step();
  EXPECT_EQ(preview->_colors, swatches);

  auto publish = [](int index) { Events::EventBusProvider::Instance().Publish(Events::ClanPatternColorChange(index)); };
  publish(2);
  EXPECT_EQ(pattern->color, swatches[2]);
  EXPECT_EQ(edge->color, swatches[2]);
  // The palette has indices 0 to 2, so 3 is the first one past the end and -1 the first one before
  // it. Both must leave the blue from index 2 in place.
  publish(3);
  publish(-1);
  EXPECT_EQ(pattern->color, swatches[2]);  // outside the palette: ignored
  preview->setEnabled(false);
  // An announcement made while the preview is disabled is dropped; the images keep their colour
  // until one arrives after it is enabled again.
  publish(0);
  EXPECT_EQ(pattern->color, swatches[2]);
  preview->setEnabled(true);
  publish(1);
  EXPECT_EQ(edge->color, swatches[1]);
}

// --- create button ----------------------------------------------------------

class CreateButtonTest : public ClanPanelTest {
 protected:
  // Wires a whole creation panel. The manager sits on an inactive object until its fields and
  // pickers are assigned, and the closing step runs the pickers' Start so they show their first
  // entries before a test presses anything.
  void SetUp() override {
    ClanPanelTest::SetUp();
    engine::GameObject* go = engine::ui::CreateUIObject("ClanPanel");
    go->SetActive(false);
    manager = go->AddComponent<ClanPanelManager>();
    name = engine::ui::CreateUIObject("Name")->AddComponent<engine::ui::InputField>();
    description = engine::ui::CreateUIObject("Description")->AddComponent<engine::ui::InputField>();
    manager->ClanNameInputField = name;
    manager->ClanDescriptionInputField = description;
    type = EnumPicker("ClanType");
    frequency = EnumPicker("WarFrequency");
    trophies = ArrayPicker({0, 100, 200});
    townHall = ArrayPicker({1, 2, 3, 4});
    badge = ArrayPicker({0, 1, 2});
    manager->ClanTypeSegment = type;
    manager->WarFrequencySegment = frequency;
    manager->MinimumTrophiesSegment = trophies;
    manager->MinimumTownHallSegment = townHall;
    manager->BadgeChangeSegment = badge;
    go->SetActive(true);

    // The sender gets its text while inactive as well. `notice` is where a refusal becomes visible
    // to the tests.
    engine::GameObject* ring = engine::ui::CreateUIObject("Notifications");
    ring->SetActive(false);
    auto* sender = ring->AddComponent<Core::StaticNotificationSender>();
    notice = engine::ui::CreateUIObject("Notice", ring->transform())->AddComponent<engine::ui::Text>();
    sender->notificationTexts.push_back(notice);
    ring->SetActive(true);
    app.Step();
  }

  ClanPanelManager* manager = nullptr;
  engine::ui::InputField* name = nullptr;
  engine::ui::InputField* description = nullptr;
  ClanPanelEnumSegmentController* type = nullptr;
  ClanPanelEnumSegmentController* frequency = nullptr;
  ClanPanelArraySegmentController* trophies = nullptr;
  ClanPanelArraySegmentController* townHall = nullptr;
  ClanPanelArraySegmentController* badge = nullptr;
  engine::ui::Text* notice = nullptr;
};

// Type and frequency go into the record as positions, trophies and town hall as the listed
// numbers. In "200#3/0/0/1/4" the 200 and 3 are those numbers, the two zeros are the fixed
// location and language, 1 is AnyoneCanJoin and 4 is Never, reached by stepping back from the
// first entry. The badge picker is moved too, to show that the badge stays 0 and 0.
TEST_F(CreateButtonTest, TheRecordTakesTheFieldsAndTheShownNumbersAndFixesTheRest) {
  name->setText("Wolves");
  description->setText("We fight");
  type->NextValue(false);      // AnyoneCanJoin
  frequency->NextValue(true);  // Never
  trophies->NextValue(true);   // 200
  townHall->SetValue(2);       // 3
  badge->NextValue(false);     // not read

  engine::ConsoleCapture console;
  manager->CreateClanButton();
  EXPECT_EQ(manager->BuildClanData().ToDelimitedString(), "Wolves##We fight#/200#3/0/0/1/4#False/0#0");
  // The record is written at the Error level, so comparing the full list also proves that the
  // press logged no other error.
  EXPECT_EQ(console.Messages(engine::LogType::Error),
            std::vector<std::string>{"json: Wolves##We fight#/200#3/0/0/1/4#False/0#0"});
  EXPECT_EQ(console.Messages(engine::LogType::Log),
            std::vector<std::string>{"Clan Create Button Clicked: \nClanName: Wolves \nClanDescription: We fight \n"
                                     "Min Trophies: 200 \nMin Town Hall: 3 \nWar Frequency: Never \n"
                                     "Clan Type: AnyoneCanJoin \nLocation: Türkiye \nLanguage: Türkçe \n"
                                     "Badge Pattern: 0 \nBadge Background: 0 \n"});

  // An empty name still makes a record (the lowest listed numbers).
  name->setText("");
  description->setText("");
  trophies->SetValue(0);
  townHall->SetValue(0);
  console.Clear();
  manager->CreateClanButton();
  EXPECT_EQ(console.Messages(engine::LogType::Error), std::vector<std::string>{"json: ###/0#1/0/0/1/4#False/0#0"});
}

// '#' and '/' separate the fields of the record, so text containing either could not be read back.
// The press stops before anything is built or logged, and the player sees only the notice.
TEST_F(CreateButtonTest, ADelimiterInTheNameOrDescriptionIsRefusedWithItsNotice) {
  struct Case {
    const char* name;
    const char* description;
  };
  // The four rows put each delimiter into each field once. The last two also leave the other field
  // empty, so an empty text does not hide the refusal.
  const std::vector<Case> cases{{"Wol#ves", "We fight"}, {"Wolves", "We/fight"}, {"/", ""}, {"", "#"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " | " + c.description);
    name->setText(c.name);
    description->setText(c.description);
    // Cleared for each case, since a refusal left over from the previous one would pass for a new
    // one.
    notice->text.clear();
    engine::ConsoleCapture console;
    manager->CreateClanButton();
    EXPECT_EQ(notice->text, ClanPanelManager::kDelimiterRefusal);
    EXPECT_FALSE(console.Contains("json: "));
    EXPECT_FALSE(console.Contains("Clan Create Button Clicked"));
  }
}

TEST_F(CreateButtonTest, TestJsonConvertSummarisesAClanTextOrRaisesItsFormatError) {
  engine::ConsoleCapture console;
  // Every value differs from what the panel's defaults would give, so the summary can only match
  // if it was read from this text.
  manager->_TestJsonString = "Wolves##We fight#/400#5/1/1/1/3#True/2#4";
  manager->TestJsonConvert();
  // An assertion that ends the test, because the next line reads the first message.
  ASSERT_EQ(console.Messages(engine::LogType::Log).size(), 1u);
  const std::string summary = console.Messages(engine::LogType::Log)[0];
  EXPECT_NE(summary.find("Min Trophies: 400 \nMin Town Hall: 5 \nWar Frequency: OnceAWeek \n"
                         "Clan Type: AnyoneCanJoin \nLocation: UnitedStates \nLanguage: English \n"
                         "Badge Pattern: 2 \nBadge Background: 4 \n"),
            std::string::npos)
      << summary;
  // One '/' too many, between the first two '#', splits the text into eight parts where the valid
  // one has seven. The conversion must throw and not fill a clan with shifted fields.
  manager->_TestJsonString = "Wolves#/#We fight#/400#5/1/1/1/3#True/2#4";
  EXPECT_THROW(manager->TestJsonConvert(), ClanFormatError);
  // A number naming no member is written as the number.
  ClanData odd;
  // Casting 9 gives a ClanType without a name, as a stored number might. The summary has to cope
  // with it and not fail on the lookup.
  odd.Type = static_cast<ClanType>(9);
  EXPECT_NE(ClanPanelManager::Summary(odd).find("Clan Type: 9 \n"), std::string::npos);
}

// --- data -------------------------------------------------------------------

TEST_F(ClanPanelTest, TheShippedClanDataLoads) {
  auto* lists = engine::Resources::Load<ClanPanelData>(ClanPanelDataPath);
  ASSERT_NE(lists, nullptr);
  EXPECT_EQ(lists->minimumTrophies, (std::vector<int32_t>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
  EXPECT_EQ(lists->minimumTownHallLevels, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_GE(lists->swatchColors.size(), 2u);
  for (const engine::Color& c : lists->swatchColors) EXPECT_EQ(c.a, 1.0f);
  auto* icons = engine::Resources::Load<ClanBannerIcons>(ClanBannerIconsPath);
  ASSERT_NE(icons, nullptr);
  EXPECT_FALSE(icons->ClanSymbols.empty());
  EXPECT_FALSE(icons->ClanIconColors.empty());
  auto* debug = engine::Resources::Load<ClanDataContainer>(ClanDebugDataPath);
  ASSERT_NE(debug, nullptr);
  ASSERT_FALSE(debug->GetClanList().empty());
  // The first debug clan, written back as text, equals the valid text the TestJsonConvert test
  // reads. Changing the asset's first entry breaks this comparison.
  EXPECT_EQ(debug->GetClanList()[0].ToDelimitedString(), "Wolves##We fight#/400#5/1/1/1/3#True/2#4");
}

TEST_F(ClanPanelTest, AColourOfTheWrongShapeIsRefusedNamingIt) {
  // The first colour has three components and is accepted; the second has two. The error must
  // therefore name index 1, counted from 0, so that whoever edits the asset can find the entry.
  const engine::Json asset = {{"$type", "ClanPanelData"}, {"swatchColors", {{1, 0, 0}, {1, 0}}}};
  try {
    engine::AssetDatabase::Current().LoadInline(asset, "test");
    FAIL() << "no error";
  } catch (const engine::ParseError& e) {
    EXPECT_NE(std::string(e.what()).find("swatchColors[1]"), std::string::npos) << e.what();
  }
}

}  // namespace
