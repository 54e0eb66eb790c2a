// The war history: reading stored battles, splitting them into attacks and
// defences, the rows the panel shows, and what stops a list. The panel is the
// village scene's; the stored text is fed to the manager directly and the
// display names come from a stand-in lookup, answering at once or on demand.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/UIWarHistoryElementController.h"
#include "game/interface/WarHistoryConverter.h"
#include "game/interface/WarHistoryManager.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "game/scenes/village/VillageWarHistoryPanel.h"
#include "tests/game/village/VillageFixture.h"

namespace {

using engine::Json;
using Global::Data::BarracksSoldier;
using InGameUI::UIWarHistoryElementController;
using InGameUI::WarHistoryConverter;

// The account that is logged in here. SetUp puts it in the login result; a Battle that names it as
// player is an attack and one that names it as opponent is a defence, so a test picks the list by
// where it puts this id.
constexpr const char* kMe = "00000000000000aa";

// Names by account id; with `deferred` each lookup waits until answered.
class FakeNames final : public InGameUI::IPlayerNameLookup {
 public:
  // Takes the id by value because the coroutine may be suspended long after the caller's string is
  // gone. The request is recorded before anything else, so unanswered lookups count as asked too.
  // An account without a name gives an empty string, which the manager treats as a battle to skip.
  engine::Task<std::string> GetDisplayName(std::string accountId) override {
    asked.push_back(accountId);
    if (!deferred) co_return names.count(accountId) ? names[accountId] : std::string();
    engine::TaskCompletionSource<std::string> answer;
    // The stored source is a copy that shares its state with the local one, so answering the copy
    // resumes the await below.
    pending.push_back({accountId, answer});
    co_return co_await answer.GetTask();
  }
  // Completes one waiting lookup. The name is looked up now, not when it was asked for, and an
  // index that has not been asked yet throws from at(). Tests step the app afterwards so the
  // resumed build can run.
  void Answer(size_t index) {
    auto& [id, answer] = pending.at(index);
    (void)answer.TrySetResult(names.count(id) ? names[id] : std::string());
  }

  std::map<std::string, std::string> names;
  // In the order of the requests, which shows both the reading order and where a list stopped.
  std::vector<std::string> asked;
  bool deferred = false;
  // Entries stay after they are answered, so indexes remain valid and the size is the total number
  // of deferred lookups.
  std::vector<std::pair<std::string, engine::TaskCompletionSource<std::string>>> pending;
};

// One stored battle. The counts are strings because that is how ToJson stores them, which also
// lets a test put in text that is no number. By default the battle is a minute old and spent two
// Giants, kind 2 in the stored list.
struct Battle {
  std::string player;
  std::string opponent;
  double secondsAgo = 60;
  std::string spent = R"([{"Key":2,"Value":2}])";
  std::string gold = "120";
  std::string elixir = "45";
  std::string stars = "3";
  std::string percent = "57";
};

Json ToJson(const Battle& b) {
  Json j = Json::object();
  j["playerID"] = b.player;
  j["opponentID"] = b.opponent;
  // The age is turned into a date when the entry is built, so a row made right after it shows the
  // same age: 90 seconds reads as "1m, 30s".
  j["Date"] = engine::DateTime::UtcNow().AddSeconds(-b.secondsAgo).ToInvariantString();
  j["spentSoldiers"] = b.spent;
  j["goldCount"] = b.gold;
  j["elixirCount"] = b.elixir;
  j["starCount"] = b.stars;
  j["totalBuildingPercent"] = b.percent;
  return j;
}

// Keeps the given order, and the stored order is oldest first, so the last battle in the braces is
// the newest.
std::string History(const std::vector<Battle>& battles) {
  Json list = Json::array();
  for (const Battle& b : battles) list.push_back(ToJson(b));
  return list.dump();
}

WarHistoryConverter::Entry EntryOf(const Battle& b) { return WarHistoryConverter::EntryFromJson(ToJson(b)); }

class WarHistoryTest : public VillageFixture {
 protected:
  // Builds the panel, gives the manager its login and its name lookup, and only then steps,
  // because that step runs the manager's start.
  void SetUp() override {
    VillageFixture::SetUp();
    engine::GameObject* canvas = engine::ui::CreateUIObject("canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    panel = Scenes::VillageWarHistoryPanel::CreateOn(canvas);
    // Kept inactive: it would listen to the application's backend client.
    engine::GameObject* holder = engine::GameObject::Create("login");
    holder->SetActive(false);
    login = holder->AddComponent<PlayFabSystems::Login::PlayFabLoginManager>();
    engine::backend::LoginResult result;
    result.PlayFabId = kMe;
    login->result = result;
    panel.manager->Construct(nullptr, login);
    panel.manager->nameLookup = names;
    // Its start finds no backend data here and only logs that.
    engine::ConsoleCapture quiet;
    app.Step();
  }

  // The task is forgotten, so a failure shows only in the console. One step is enough for the rows
  // when names answer at once; with deferred names it leaves the builds waiting at their first
  // lookup.
  void Load(const std::optional<std::string>& text) {
    panel.manager->LoadHistory(text).Forget();
    app.Step();
  }

  // Rows in child order, which is the order on screen. A child without the controller would give a
  // null entry, so the containers may hold nothing but rows.
  static std::vector<UIWarHistoryElementController*> Rows(engine::Transform* container) {
    std::vector<UIWarHistoryElementController*> rows;
    for (size_t i = 0; i < container->childCount(); ++i)
      rows.push_back(container->GetChild(i)->gameObject()->GetComponent<UIWarHistoryElementController>());
    return rows;
  }
  std::vector<UIWarHistoryElementController*> Attacks() const { return Rows(panel.manager->containerAttackList); }
  std::vector<UIWarHistoryElementController*> Defences() const { return Rows(panel.manager->containerDefenceList); }
  static std::vector<std::string> Names(const std::vector<UIWarHistoryElementController*>& rows) {
    std::vector<std::string> out;
    for (auto* row : rows) out.push_back(row->nameText->text);
    return out;
  }
  bool DefenceTabShown() const { return panel.manager->defenceList->activeSelf(); }

  // Shared with the manager, which holds it as its lookup; created with the fixture, so it exists
  // before SetUp hands it over.
  std::shared_ptr<FakeNames> names = std::make_shared<FakeNames>();
  Scenes::VillageWarHistoryPanel panel;
  PlayFabSystems::Login::PlayFabLoginManager* login = nullptr;
};

}  // namespace

// An integer counts only if the whole text is one that fits 32 bits: "12abc" and "1.5" give 0
// instead of their leading digits, and 2147483648, one past the largest, gives 0 instead of
// wrapping. A bad count leaves the other members intact.
TEST(WarHistoryConverterTest, ReadsEveryMemberAndZeroForIntegersThatDoNotParse) {
  struct Case {
    const char* name;
    std::string gold;
    int expected;
  };
  const std::vector<Case> cases = {
      {"decimal", "120", 120},
      {"negative", "-5", -5},
      {"words", "lots", 0},
      {"empty", "", 0},
      {"fraction", "1.5", 0},
      {"trailing text", "12abc", 0},
      {"past 32 bits", "2147483648", 0},
      {"largest", "2147483647", 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Battle b{"p1", "p2"};
    b.gold = c.gold;
    // Mixes both spellings: a kind by name or by number, a count as number or as text. The result
    // is ordered by kind, so the Barbarian, kind 0, comes before the Giant.
    b.spent = R"([{"Key":"Giant","Value":2},{"Key":0,"Value":"7"}])";
    WarHistoryConverter converter;
    converter.ConvertData(EntryOf(b));
    EXPECT_EQ(converter.GoldCount(), c.expected);
    EXPECT_EQ(converter.PlayerID(), "p1");
    EXPECT_EQ(converter.OpponentID(), "p2");
    EXPECT_EQ(converter.ElixirCount(), 45);
    EXPECT_EQ(converter.StarCount(), 3);
    EXPECT_EQ(converter.Percent(), 57);
    const std::map<BarracksSoldier, int> spent{{BarracksSoldier::Barbarian, 7}, {BarracksSoldier::Giant, 2}};
    EXPECT_EQ(converter.SpentSoldier(), spent);
  }
}

// The date is read month first and its clock time is kept as UTC without a shift. A member the
// converter does not know is ignored, even when its value is an object.
TEST(WarHistoryConverterTest, NumbersAndBooleansReadAsTheirTextAndDatesAsUtc) {
  const Json stored = Json::parse(R"({"playerID":7,"opponentID":true,"Date":"12/27/2026 08:00:00",
      "spentSoldiers":"[]","goldCount":120,"elixirCount":"3","starCount":2,"totalBuildingPercent":57,"extra":{}})");
  WarHistoryConverter converter;
  converter.ConvertData(WarHistoryConverter::EntryFromJson(stored));
  EXPECT_EQ(converter.PlayerID(), "7");
  EXPECT_EQ(converter.OpponentID(), "true");
  EXPECT_EQ(converter.GoldCount(), 120);
  EXPECT_EQ(converter.Percent(), 57);
  EXPECT_TRUE(converter.SpentSoldier().empty());
  EXPECT_EQ(converter.WarDateTime().Kind(), engine::DateTimeKind::Utc);
  EXPECT_EQ(converter.WarDateTime(), engine::DateTime::FromParts(2026, 12, 27, 8, 0, 0, engine::DateTimeKind::Utc));
}

// Unlike a count that does not parse, which becomes 0, these faults leave no usable battle and
// throw. The last part covers the spent list, where 2 and "Giant" are the same kind and so count
// as a repeat.
TEST(WarHistoryConverterTest, RefusesAMissingMemberABadDateABadListAndAKindTwice) {
  for (const char* member : {"playerID", "opponentID", "Date", "spentSoldiers", "goldCount", "elixirCount", "starCount",
                             "totalBuildingPercent"}) {
    SCOPED_TRACE(member);
    // Starts from a complete entry each time, so the one erased member is the only possible cause
    // of the throw.
    WarHistoryConverter::Entry entry = EntryOf({"p1", "p2"});
    entry.erase(member);
    EXPECT_THROW(WarHistoryConverter().ConvertData(entry), engine::ParseError);
  }
  struct Case {
    const char* name;
    const char* member;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"date", "Date", "yesterday"},
      {"list not JSON", "spentSoldiers", "[{"},
      {"list not a list", "spentSoldiers", R"({"Key":2})"},
      {"kind twice", "spentSoldiers", R"([{"Key":2,"Value":1},{"Key":"Giant","Value":3}])"},
      {"unknown kind", "spentSoldiers", R"([{"Key":99,"Value":1}])"},
      {"pair without a count", "spentSoldiers", R"([{"Key":2}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WarHistoryConverter::Entry entry = EntryOf({"p1", "p2"});
    entry[c.member] = c.value;
    EXPECT_THROW(WarHistoryConverter().ConvertData(entry), engine::ParseError);
  }
}

// The player of a battle is its attacker. Reading from the end gives C, B, A: C and A go to the
// defences in that order, and B is the only attack.
TEST_F(WarHistoryTest, SplitsByTheAttackerNewestFirstWithRevengeOnDefencesOnly) {
  names->names = {{"a", "Alder"}, {"b", "Birch"}, {"c", "Cedar"}};
  // Stored oldest first: A attacked me, I attacked B, C attacked me.
  Load(History({{"a", kMe}, {kMe, "b"}, {"c", kMe}}));
  EXPECT_EQ(Names(Attacks()), (std::vector<std::string>{"Birch"}));
  EXPECT_EQ(Names(Defences()), (std::vector<std::string>{"Cedar", "Alder"}));
  EXPECT_FALSE(Attacks()[0]->revengeButton->gameObject()->activeSelf());
  for (auto* row : Defences()) EXPECT_TRUE(row->revengeButton->gameObject()->activeSelf());
  EXPECT_TRUE(DefenceTabShown());
  EXPECT_FALSE(panel.manager->attackList->activeSelf());
}

TEST_F(WarHistoryTest, RowsShowStarsPercentLootSpentSoldiersAndTimeSince) {
  struct Case {
    const char* name;
    Battle battle;
    std::vector<bool> whiteStars;
    std::string percent, gold, time;
    std::vector<std::string> spent;
  };
  // Starts from an attack by the logged-in account and changes only what the case is about.
  auto with = [](auto change) {
    Battle b{kMe, "b"};
    change(b);
    return b;
  };
  // Stars are lit for a matching count and not by a threshold alone: 4 lights none of the three
  // instead of all. Spent soldiers come out in kind order, so the Barbarian precedes the Archer
  // although the last case stores him second.
  const std::vector<Case> cases = {
      {"three stars",
       with([](Battle& b) { b.secondsAgo = 90; }),
       {true, true, true},
       "57%",
       "120",
       "1m, 30s",
       {"Giant", "x2"}},
      {"one star", with([](Battle& b) { b.stars = "1"; }), {true, false, false}, "57%", "120", "1m", {"Giant", "x2"}},
      {"four stars",
       with([](Battle& b) { b.stars = "4"; }),
       {false, false, false},
       "57%",
       "120",
       "1m",
       {"Giant", "x2"}},
      {"no stars, gold not a number",
       with([](Battle& b) {
         b.stars = "0";
         // Not a number, so the row shows "0" and is still built.
         b.gold = "much";
         b.percent = "100";
         // 3600 + 120 + 5 seconds, which uses all three units of the timer text.
         b.secondsAgo = 3725;
         b.spent = R"([{"Key":"Archer","Value":5},{"Key":0,"Value":1}])";
       }),
       {false, false, false},
       "100%",
       "0",
       "1h, 2m, 5s",
       {"Barbarian", "x1", "Archer", "x5"}},
  };
  names->names = {{"b", "Birch"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's row at once and not at the end of a frame, so the count below
    // sees this case alone. Attacks returns a copied list, so destroying rows does not disturb the
    // loop.
    for (auto* row : Attacks()) engine::GameObject::DestroyImmediate(row->gameObject());
    Load(History({c.battle}));
    ASSERT_EQ(Attacks().size(), 1u);
    UIWarHistoryElementController* row = Attacks()[0];
    std::vector<bool> white;
    // A star counts as lit only at full white; any other tint reads as unlit.
    for (engine::ui::Image* star : row->stars) white.push_back(star->color == engine::Color(1, 1, 1, 1));
    EXPECT_EQ(white, c.whiteStars);
    EXPECT_EQ(row->percentText->text, c.percent);
    EXPECT_EQ(row->goldCountText->text, c.gold);
    EXPECT_EQ(row->elixirCountText->text, "45");
    EXPECT_EQ(row->timerText->text, c.time);
    std::vector<std::string> spent;
    // Each spent kind has an area of its own under the container, holding a name text and a count
    // text. Children without a text are passed over, which leaves pairs such as "Giant", "x2".
    for (size_t i = 0; i < row->spentContainer->childCount(); ++i) {
      engine::Transform* area = row->spentContainer->GetChild(i);
      for (size_t j = 0; j < area->childCount(); ++j)
        if (auto* text = area->GetChild(j)->gameObject()->GetComponent<engine::ui::Text>()) spent.push_back(text->text);
    }
    EXPECT_EQ(spent, c.spent);
  }
}

// With 1200 battles the newest is d1199, and 999 looks end at 1200 - 999 = d201. The nameless ones
// use up looks too, so they do not make the manager reach further back; d200 has a name and is
// still never asked for.
TEST_F(WarHistoryTest, LooksAtTheLast999OfALongListAndSkipsNamelessAccounts) {
  std::vector<Battle> battles;
  for (int i = 0; i < 1200; ++i) battles.push_back({"d" + std::to_string(i), kMe});
  // Only a few accounts still have a name; the others are looked up and skipped.
  names->names = {{"d1199", "Newest"}, {"d201", "Oldest looked at"}, {"d200", "Too old"}};
  Load(History(battles));
  ASSERT_EQ(names->asked.size(), 999u);
  EXPECT_EQ(names->asked.front(), "d1199");
  EXPECT_EQ(names->asked.back(), "d201");
  EXPECT_EQ(Names(Defences()), (std::vector<std::string>{"Newest", "Oldest looked at"}));
}

TEST_F(WarHistoryTest, NothingStoredBuildsNoRowsAndLeavesTheTabs) {
  for (const std::optional<std::string>& text :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("null"),
        std::optional<std::string>("[]")}) {
    SCOPED_TRACE(text.value_or("(none)"));
    // Starts on the attacks tab, because a finished load opens the defences and an unwanted switch
    // would not be seen from there.
    panel.manager->AttackHistoryClick();
    engine::ConsoleCapture console;
    Load(text);
    EXPECT_TRUE(Attacks().empty());
    EXPECT_TRUE(Defences().empty());
    EXPECT_FALSE(DefenceTabShown());
    EXPECT_EQ(console.Count(engine::LogType::Error), 0u);
  }
}

TEST_F(WarHistoryTest, AFailureStopsItsOwnListOnlyAndKeepsTheTabs) {
  names->names = {{"a", "Alder"}, {"b", "Birch"}, {"c", "Cedar"}, {"d", "Dogwood"}};
  Battle broken{kMe, "c"};
  // The same kind twice makes the converter throw, while the battle's text is otherwise valid.
  broken.spent = R"([{"Key":2,"Value":1},{"Key":2,"Value":1}])";
  panel.manager->AttackHistoryClick();
  engine::ConsoleCapture console;
  // Newest first: the attack on B is listed, then the broken one stops the attacks.
  Load(History({{kMe, "d"}, broken, {kMe, "b"}, {"a", kMe}}));
  // Dogwood is missing because that attack is older than the broken one and the list stopped
  // there. The defences are built separately and still get their row.
  EXPECT_EQ(Names(Attacks()), (std::vector<std::string>{"Birch"}));
  EXPECT_EQ(Names(Defences()), (std::vector<std::string>{"Alder"}));
  EXPECT_FALSE(DefenceTabShown());
  EXPECT_EQ(console.Count(engine::LogType::Error), 1u);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "An unexpected error occurred: "));
}

TEST_F(WarHistoryTest, WithoutALoginOrWithBrokenTextNoListIsBuilt) {
  names->names = {{"a", "Alder"}};
  // Would list one defence under a login, so in the first case the empty list comes from the
  // missing login.
  const std::string good = History({{"a", kMe}});
  struct Case {
    const char* name;
    std::string text;
    bool loggedIn;
  };
  for (const Case& c : std::vector<Case>{{"no login", good, false},
                                         {"not JSON", "[{", true},
                                         {"not a list", R"({"playerID":"a"})", true},
                                         {"an entry not an object", "[1]", true}}) {
    SCOPED_TRACE(c.name);
    if (!c.loggedIn) login->result.reset();
    engine::ConsoleCapture console;
    Load(c.text);
    EXPECT_TRUE(Defences().empty());
    EXPECT_TRUE(names->asked.empty());
    EXPECT_TRUE(console.Contains(engine::LogType::Error, "An unexpected error occurred: "));
  }
}

// Both builds are suspended at the same time and resumed in reverse order. Gold of 900 against 7
// would show up in the wrong row if they shared the data of one battle.
TEST_F(WarHistoryTest, InterleavedListsEachFillTheirRowsFromTheirOwnBattle) {
  names->deferred = true;
  names->names = {{"a", "Alder"}, {"b", "Birch"}};
  Battle attack{kMe, "b"};
  attack.gold = "900";
  attack.stars = "1";
  Battle defence{"a", kMe};
  defence.gold = "7";
  defence.percent = "12";
  Load(History({defence, attack}));
  // One lookup from each list: index 0 is the attack's and index 1 the defence's.
  ASSERT_EQ(names->pending.size(), 2u);
  // The defence's name comes back first, then the attack's.
  names->Answer(1);
  names->Answer(0);
  app.Step();
  ASSERT_EQ(Attacks().size(), 1u);
  ASSERT_EQ(Defences().size(), 1u);
  EXPECT_EQ(Attacks()[0]->nameText->text, "Birch");
  EXPECT_EQ(Attacks()[0]->goldCountText->text, "900");
  EXPECT_EQ(Defences()[0]->nameText->text, "Alder");
  EXPECT_EQ(Defences()[0]->goldCountText->text, "7");
  EXPECT_EQ(Defences()[0]->percentText->text, "12%");
  EXPECT_TRUE(DefenceTabShown());
}

TEST_F(WarHistoryTest, DestroyingTheManagerCancelsTheBuildsQuietly) {
  names->deferred = true;
  names->names = {{"a", "Alder"}};
  // Kept aside because the manager is gone when the container is checked.
  engine::Transform* defences = panel.manager->containerDefenceList;
  Load(History({{"a", kMe}, {"a", kMe}}));
  // Two defences but one request: a list waits for each name before it asks for the next.
  ASSERT_EQ(names->pending.size(), 1u);
  engine::ConsoleCapture console;
  engine::GameObject::Destroy(panel.manager);
  app.Step();
  // Answers a lookup whose manager no longer exists; the resumed build must end there without
  // adding a row or logging.
  names->Answer(0);
  app.Step();
  EXPECT_EQ(defences->childCount(), 0u);
  // Still one, so the build did not go on to its second battle.
  EXPECT_EQ(names->pending.size(), 1u);
  EXPECT_EQ(console.Count(engine::LogType::Error), 0u);
}

TEST_F(WarHistoryTest, RevengeCompletesAtOnceAndChangesNothing) {
  names->names = {{"a", "Alder"}};
  Load(History({{"a", kMe}}));
  ASSERT_EQ(Defences().size(), 1u);
  UIWarHistoryElementController* row = Defences()[0];
  engine::Task<> revenge = row->Revenge();
  EXPECT_TRUE(revenge.IsCompletedSuccessfully());
  const std::string scene = engine::SceneManager::GetActiveScene()->name();
  engine::ConsoleCapture console;
  row->revengeButton->onClick.Invoke();
  // Gives anything the click might have started a few frames to show itself before the scene,
  // lookups and rows are compared.
  app.StepFrames(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), scene);
  EXPECT_EQ(names->asked.size(), 1u);
  EXPECT_EQ(Defences().size(), 1u);
  EXPECT_TRUE(console.entries().empty());
}

TEST_F(WarHistoryTest, TheButtonsOpenTheTabsAndClose) {
  EXPECT_FALSE(panel.manager->IsOpen());
  panel.openButton->onClick.Invoke();
  EXPECT_TRUE(panel.manager->IsOpen());
  panel.attacksTab->onClick.Invoke();
  EXPECT_TRUE(panel.manager->attackList->activeSelf());
  EXPECT_TRUE(panel.manager->activeAttackImage->activeSelf());
  EXPECT_FALSE(panel.manager->activeDefenceImage->activeSelf());
  EXPECT_FALSE(DefenceTabShown());
  panel.defencesTab->onClick.Invoke();
  EXPECT_TRUE(DefenceTabShown());
  EXPECT_FALSE(panel.manager->attackList->activeSelf());
  panel.closeButton->onClick.Invoke();
  EXPECT_FALSE(panel.manager->IsOpen());
}

// Being offline is a normal state for the start and logs no error, whereas LoadHistory without a
// login does log one.
TEST_F(WarHistoryTest, OfflineTheStartAsksNothingAndReportsNoError) {
  login->result.reset();
  // Begins after SetUp, so only what this Initialize logs is counted.
  engine::ConsoleCapture console;
  panel.manager->Initialize().Forget();
  app.StepFrames(2);
  EXPECT_EQ(console.Count(engine::LogType::Error), 0u);
  EXPECT_TRUE(Defences().empty());
  EXPECT_TRUE(names->asked.empty());
}
