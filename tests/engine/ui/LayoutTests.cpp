/*
 * Compares the rects that horizontal, vertical and grid layout groups give their children with
 * exact screen rects. The fixture makes one 400x200 group; a test adds a layout component and
 * children to it and reads the children's screen rects. A new arrangement is read either after a
 * frame or straight after SetDirty, with no frame between. Screen y grows upwards, so layouts fill
 * from the top edge at 300 downwards.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace uitest;

namespace {
class LayoutTest : public UiTest {
 protected:
  void SetUp() override {
    canvas = MakeCanvas();
    // Group rect: x 100..500, y 100..300 (top edge at 300).
    group = MakeBox(canvas, {100, 100, 400, 200}, "group", false);
  }
  GameObject* Child(const std::string& name, Vector2 size) {
    GameObject* c = CreateUIObject(name, group->transform());
    RT(c)->setSizeDelta(size);
    return c;
  }
  Rect At(GameObject* c) { return RT(c)->ScreenRect(); }
  GameObject* canvas = nullptr;
  GameObject* group = nullptr;
};
}  // namespace

// The first padding value insets the left edge and the third the top: a sits at x 100 + 10 and y
// 300 - 5 - 20 = 275. The inactive child takes neither width nor spacing, so b starts at 110 + 50
// + 5 = 165; once shown, it pushes b on to 165 + 70 + 5 = 240.
TEST_F(LayoutTest, HorizontalRowSkipsInactiveChildren) {
  auto* h = group->AddComponent<HorizontalLayoutGroup>();
  h->padding = {10, 0, 5, 0};
  h->spacing = 5;
  GameObject* a = Child("a", {50, 20});
  GameObject* hidden = Child("hidden", {70, 20});
  hidden->SetActive(false);
  GameObject* b = Child("b", {60, 30});
  app.Step();
  ExpectRect(At(a), {110, 275, 50, 20});
  ExpectRect(At(b), {165, 265, 60, 30});
  hidden->SetActive(true);
  app.Step();
  ExpectRect(At(hidden), {165, 275, 70, 20});
  ExpectRect(At(b), {240, 265, 60, 30});
}

TEST_F(LayoutTest, HorizontalAlignmentAndForceExpand) {
  auto* h = group->AddComponent<HorizontalLayoutGroup>();
  h->childAlignment = TextAnchor::MiddleCenter;
  GameObject* a = Child("a", {100, 20});
  GameObject* b = Child("b", {100, 40});
  h->SetDirty();
  // 200 px of children centred in 400; each centred vertically.
  ExpectRect(At(a), {200, 190, 100, 20});
  ExpectRect(At(b), {300, 180, 100, 40});
  h->childForceExpandWidth = true;
  h->SetDirty();
  // Two 200 px slots, each child centred in its slot.
  ExpectRect(At(a), {150, 190, 100, 20});
  ExpectRect(At(b), {350, 180, 100, 40});
}

// Going down from 300 with gaps of 10, b's bottom is 280 - 10 - 60 = 210, because preferredHeight
// replaces its own 20. The ignored child lies between b and c in order but adds no gap: c is at
// 210 - 10 - 20 = 180.
TEST_F(LayoutTest, VerticalColumnUsesLayoutElements) {
  auto* v = group->AddComponent<VerticalLayoutGroup>();
  v->spacing = 10;
  v->childAlignment = TextAnchor::UpperRight;
  GameObject* a = Child("a", {50, 20});
  GameObject* b = Child("b", {50, 20});
  b->AddComponent<LayoutElement>()->preferredHeight = 60;
  GameObject* free = Child("free", {10, 10});
  free->AddComponent<LayoutElement>()->ignoreLayout = true;
  RT(free)->setAnchoredPosition({-7, -7});
  GameObject* c = Child("c", {80, 20});
  v->SetDirty();
  ExpectRect(At(a), {450, 280, 50, 20});
  ExpectRect(At(b), {450, 210, 50, 60});
  ExpectRect(At(c), {420, 180, 80, 20});
  EXPECT_EQ(RT(free)->anchoredPosition(), Vector2(-7, -7));
}

// Slots go to active children only, so cells[2] takes the second column at 100 + 50 + 10 = 160 and
// cells[4] opens the next row at 260 - 5 - 40 = 215.
TEST_F(LayoutTest, GridFillsRowsAndSkipsInactiveChildren) {
  auto* g = group->AddComponent<GridLayoutGroup>();
  g->cellSize = {50, 40};
  g->spacing = {10, 5};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  std::vector<GameObject*> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(Child("c" + std::to_string(i), {5, 5}));
  cells[1]->SetActive(false);
  g->SetDirty();
  ExpectRect(At(cells[0]), {100, 260, 50, 40});
  ExpectRect(At(cells[2]), {160, 260, 50, 40});
  ExpectRect(At(cells[3]), {220, 260, 50, 40});
  ExpectRect(At(cells[4]), {100, 215, 50, 40});
  ExpectRect(At(cells[5]), {160, 215, 50, 40});
}

// Three columns fit with nothing to spare: 3 * 50 + 2 * 10 = 170. The lone cell in the second row
// stays at the left edge, since the block of columns is centred and not each row.
TEST_F(LayoutTest, FlexibleGridFitsAsManyColumnsAsTheWidthAllows) {
  RT(group)->setSizeDelta({170, 200});
  auto* g = group->AddComponent<GridLayoutGroup>();
  g->cellSize = {50, 50};
  g->spacing = {10, 10};
  g->childAlignment = TextAnchor::UpperCenter;
  std::vector<GameObject*> cells;
  for (int i = 0; i < 4; ++i) cells.push_back(Child("c" + std::to_string(i), {5, 5}));
  app.Step();
  ExpectRect(At(cells[2]), {220, 250, 50, 50});
  ExpectRect(At(cells[3]), {100, 190, 50, 50});
  // One child: the single cell is centred.
  for (int i = 1; i < 4; ++i) cells[static_cast<size_t>(i)]->SetActive(false);
  app.Step();
  // Only the one column in use counts for centring: 100 + (170 - 50) / 2 = 160.
  ExpectRect(At(cells[0]), {160, 250, 50, 50});
}
