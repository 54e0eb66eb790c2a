/*
 * Checks grouped toggles and the slider through pointer input and direct calls. ToggleGroupTest
 * lines up three toggles with the first one on and logs value changes as "t0-" or "t1+", so that
 * the order of events can be compared. The slider tests take clamping and rounding from a table,
 * then check which calls report a change and how a drag maps to a value.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace uitest;

namespace {
class ToggleGroupTest : public UiTest {
 protected:
  void SetUp() override {
    canvas = MakeCanvas();
    group = canvas->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      Toggle* t =
          MakeBox(canvas, {static_cast<float>(i) * 100, 0, 90, 90}, "t" + std::to_string(i))->AddComponent<Toggle>();
      listeners.push_back(
          t->onValueChanged.Add([this, i](bool on) { log.push_back("t" + std::to_string(i) + (on ? "+" : "-")); }));
      toggles.push_back(t);
    }
    // Turned on before the toggles join the group, which logs "t0+"; the log is emptied afterwards
    // so that tests see only their own events.
    toggles[0]->setIsOn(true);
    for (Toggle* t : toggles) t->setGroup(group);
    log.clear();
  }
  GameObject* canvas = nullptr;
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
};
}  // namespace

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOff) {
  Click({150, 50});
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[0]->isOn());
  // The click at x = 150 lands on the second box, which spans 100 to 190. The old toggle reports
  // off before the new one reports on.
  EXPECT_EQ(log, (std::vector<std::string>{"t0-", "t1+"}));
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
}

TEST_F(ToggleGroupTest, LastToggleOnStaysOnUnlessSwitchOffIsAllowed) {
  Click({50, 50});
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_TRUE(log.empty());
  group->allowSwitchOff = true;
  Click({50, 50});
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(log, (std::vector<std::string>{"t0-"}));
}

TEST_F(ToggleGroupTest, JoiningOnTurnsTheOthersOffAndWithoutNotifyIsSilent) {
  Toggle* extra = MakeBox(canvas, {400, 0, 90, 90}, "extra")->AddComponent<Toggle>();
  extra->SetIsOnWithoutNotify(true);
  extra->setGroup(group);
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"t0-"}));
  log.clear();
  // Here the silence also covers the toggle that the group turns off.
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_FALSE(extra->isOn());
  EXPECT_TRUE(log.empty());
}

TEST_F(ToggleGroupTest, GroupAndTogglesMayGoInAnyOrder) {
  GameObject::DestroyImmediate(toggles[1]->gameObject());
  EXPECT_EQ(group->toggles().size(), 2u);
  // Removes the component only; the remaining toggles must forget it, or the next setIsOn would
  // reach a destroyed group.
  GameObject::DestroyImmediate(group);
  EXPECT_EQ(toggles[0]->group(), nullptr);
  toggles[2]->setIsOn(true);
  EXPECT_TRUE(toggles[0]->isOn()) << "no group any more";
}

namespace {
struct SliderCase {
  const char* name;
  float min, max;
  bool whole;
  float set;
  float expected;
};
class SliderValues : public UiTest, public ::testing::WithParamInterface<SliderCase> {};
// The NaN row uses a minimum of 2, so that falling back to 0 would show.
const SliderCase kSliderCases[] = {
    {"inside", 0, 10, false, 3.25f, 3.25f},  {"aboveMax", 0, 10, false, 15, 10},
    {"belowMin", 0, 10, false, -3, 0},       {"wholeRoundsDown", 0, 10, true, 3.4f, 3},
    {"wholeRoundsUp", 0, 10, true, 3.6f, 4}, {"nanIsMin", 2, 10, false, std::numeric_limits<float>::quiet_NaN(), 2},
    {"negativeRange", -5, -1, false, 0, -1},
};
}  // namespace

TEST_P(SliderValues, ValueIsClampedAndRounded) {
  const SliderCase& c = GetParam();
  auto* s = MakeBox(MakeCanvas(), {0, 0, 100, 20}, "s")->AddComponent<Slider>();
  s->setMinValue(c.min);
  s->setMaxValue(c.max);
  s->setWholeNumbers(c.whole);
  s->setValue(c.set);
  EXPECT_EQ(s->value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderValues, ::testing::ValuesIn(kSliderCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiTest, SliderReportsRealChangesAndReclampsOnNewBounds) {
  auto* s = MakeBox(MakeCanvas(), {0, 0, 100, 20}, "s")->AddComponent<Slider>();
  std::vector<float> seen;
  listeners.push_back(s->onValueChanged.Add([&](float v) { seen.push_back(v); }));
  s->setMaxValue(10);
  s->setValue(8);
  s->setValue(8);
  s->setMaxValue(5);
  s->SetValueWithoutNotify(1);
  // Raising the maximum to 10 reports nothing, nor does the repeated 8; the new maximum of 5 pulls
  // 8 down and reports it. The silent 1 adds no entry but counts in 1 / 5 = 0.2.
  EXPECT_EQ(seen, (std::vector<float>{8, 5}));
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.2f);
}

TEST_F(UiTest, DraggingOnTheSliderSetsTheValue) {
  auto* s = MakeBox(MakeCanvas(), {100, 100, 200, 20}, "s")->AddComponent<Slider>();
  s->setMaxValue(100);
  // The slider spans x = 100 to 300, so 150 is 50 / 200 of the way: 25 of 100.
  Press({150, 110});
  EXPECT_FLOAT_EQ(s->value(), 25);
  MouseTo({152, 110});  // follows from the first pixel
  EXPECT_FLOAT_EQ(s->value(), 26);
  MouseTo({250, 140});  // off the slider vertically: still dragging
  EXPECT_FLOAT_EQ(s->value(), 75);
  MouseTo({400, 110});
  EXPECT_FLOAT_EQ(s->value(), 100);
  Release({400, 110});
  MouseTo({150, 110});
  EXPECT_FLOAT_EQ(s->value(), 100);
  s->interactable = false;
  // An interactable slider would jump to 25 here.
  Press({150, 110});
  EXPECT_FLOAT_EQ(s->value(), 100);
}
