/*
 * Tests the on-screen messages and the fill bar by stepping the app on a manual clock. A sender
 * hands each message to the next of its texts in a ring, shows it fully for three seconds and
 * fades it over one. Most tests send messages, step to a moment near a limit and read the text's
 * alpha. The rest disable or destroy the sender or its texts at awkward moments, to show that
 * running fades cope with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/core/notifications/UIImageFiller.h"
#include "tests/support/SteppedAppTest.h"

using Core::StaticNotificationSender;
using engine::ui::Text;

namespace {

constexpr float kFrame = 1.0f / 64;  // exact in binary: 3 s and 4 s land on frames

class NotificationTest : public SteppedAppTest {
 protected:
  // A sender with `count` texts under one parent, authored before it awakes.
  StaticNotificationSender* MakeSender(int count, bool textsUnderSender = false) {
    senderObject = engine::ui::CreateUIObject("notifications");
    // Kept inactive until its list is filled, so that the sender finds all its texts when it
    // awakes.
    senderObject->SetActive(false);
    engine::Transform* parent =
        textsUnderSender ? senderObject->transform() : engine::ui::CreateUIObject("texts")->transform();
    auto* sender = senderObject->AddComponent<StaticNotificationSender>();
    for (int i = 0; i < count; ++i) {
      auto* text = engine::ui::CreateUIObject("text" + std::to_string(i), parent)->AddComponent<Text>();
      // Starts transparent, with three distinct colour values, so a test can tell that a fade
      // changes the alpha alone.
      text->color = engine::Color(0.2f, 0.3f, 0.4f, 0);
      // Adds to what earlier calls left, so a test that makes a second sender clears the vector
      // first.
      texts.push_back(text);
      sender->notificationTexts.push_back(text);
    }
    senderObject->SetActive(true);
    return sender;
  }

  static void Send(const std::string& message) { StaticNotificationSender::Instance()->MessageSender(message); }

  // Takes a time on the clock, not a duration. It stops at the first frame at or after that time;
  // the small tolerance keeps a rounding error from adding a frame.
  void StepTo(double seconds) {
    while (clock.RealSeconds() + 1e-9 < seconds) app.Step(kFrame);
  }
  float Alpha(size_t i) const { return texts[i]->color.a; }
  engine::GameObject* senderObject = nullptr;
  std::vector<Text*> texts;
};

}  // namespace

TEST(ConstNotificationMessages, TextsAreTheOnesShownToThePlayer) {
  using Notification::ConstNotificationMessages;
  EXPECT_EQ(ConstNotificationMessages::YOU_HAVE_NOT_ENOUGH_MONEY_FOR_BUILD, "You have not enough money");
  EXPECT_EQ(ConstNotificationMessages::HAVE_NOT_SOLIDER, "Have not soldier!");
  EXPECT_EQ(ConstNotificationMessages::YOU_CANNOT_BUILD_MORE_THAN_THIS_BUILD, "You can't build more than this build");
  EXPECT_EQ(ConstNotificationMessages::YOU_HAVE_TO_UPGRADE_TOWN_HALL,
            "You have to upgrade your TownHall for the building this build");
  EXPECT_EQ(ConstNotificationMessages::COULD_NOT_BE_COLLECTED_P2, "because the storage is full.");
}

// With three texts, A, B and C take 0, 1 and 2, and D comes round to 0. It was sent at 1 s, so it
// holds until 4 s and is gone at 5 s.
TEST_F(NotificationTest, MessagesTakeTheRingInTurnAndTheNewestIsDrawnOnTop) {
  MakeSender(3);
  Send("A");
  Send("B");
  Send("C");
  StepTo(1);
  Send("D");
  EXPECT_EQ(texts[0]->text, "D");
  EXPECT_EQ(texts[1]->text, "B");
  EXPECT_EQ(texts[2]->text, "C");
  // Index 2 is the last of three siblings, and later siblings are drawn over earlier ones.
  EXPECT_EQ(texts[0]->transform()->GetSiblingIndex(), 2);
  EXPECT_TRUE(texts[0]->gameObject()->activeSelf());

  // A's hold ends at 3 s but D owns the text: it stays up until D's own fade.
  StepTo(4 - kFrame);
  // B and C were sent at 0 s, so their fades come to an end here, one frame before 4 s.
  EXPECT_EQ(Alpha(1), 0.0f);
  EXPECT_EQ(Alpha(2), 0.0f);
  EXPECT_EQ(Alpha(0), 1.0f);
  StepTo(5 - 2 * kFrame);
  EXPECT_GT(Alpha(0), 0.0f);
  StepTo(5);
  EXPECT_EQ(Alpha(0), 0.0f);
}

TEST_F(NotificationTest, MessageHoldsThreeSecondsThenFadesOverOne) {
  MakeSender(1);
  Send(Notification::ConstNotificationMessages::CAPACITY_FULL);
  EXPECT_EQ(texts[0]->text, "Capacity full!");
  EXPECT_EQ(Alpha(0), 1.0f);

  StepTo(3 - kFrame);
  EXPECT_EQ(Alpha(0), 1.0f);
  StepTo(3);
  // One frame of fading takes 1/64, about 0.016, from the alpha; the tolerance allows for one such
  // step.
  EXPECT_NEAR(Alpha(0), 1.0f, 0.02f);
  StepTo(3.5);
  EXPECT_NEAR(Alpha(0), 0.5f, 0.03f);
  StepTo(4 - 2 * kFrame);
  EXPECT_GT(Alpha(0), 0.0f);
  StepTo(4);
  EXPECT_EQ(Alpha(0), 0.0f);
  EXPECT_FLOAT_EQ(texts[0]->color.r, 0.2f);
  EXPECT_FLOAT_EQ(texts[0]->color.b, 0.4f);
  // A finished message is only transparent; its object stays active.
  EXPECT_TRUE(texts[0]->gameObject()->activeSelf());
}

TEST_F(NotificationTest, MessageDuringTheFadeShowsAgainForAFullHold) {
  MakeSender(1);
  Send("first");
  StepTo(3.5);
  // Half way through the first fade. The new hold runs from here to 6.5 s and its fade to 7.5 s.
  Send("second");
  EXPECT_EQ(Alpha(0), 1.0f);
  app.Step(kFrame);
  EXPECT_EQ(Alpha(0), 1.0f);  // the old fade stopped at its next frame
  StepTo(6.5 - kFrame);
  EXPECT_EQ(Alpha(0), 1.0f);
  StepTo(7.5);
  EXPECT_EQ(Alpha(0), 0.0f);
}

// The old fade's last step must not hide a message that took the text over
// after its final frame.
TEST_F(NotificationTest, MessageJustBeforeTheLastFadeStepStaysVisible) {
  MakeSender(1);
  Send("first");
  StepTo(4 - kFrame);
  // The alpha is already 0, but the first fade has one more step to run at 4 s. That step must
  // notice that the text has a new message and leave it alone.
  EXPECT_EQ(Alpha(0), 0.0f);
  Send("second");
  StepTo(4 + kFrame);
  EXPECT_EQ(Alpha(0), 1.0f);
  StepTo(7 - 2 * kFrame);
  EXPECT_EQ(Alpha(0), 1.0f);
  StepTo(8);
  EXPECT_EQ(Alpha(0), 0.0f);
}

TEST_F(NotificationTest, DisablingFreezesFadesAndEnablingAgainWorksAsNew) {
  auto* sender = MakeSender(2);
  Send("A");
  StepTo(3.5);
  sender->setEnabled(false);
  const float frozen = Alpha(0);
  EXPECT_NEAR(frozen, 0.5f, 0.03f);
  StepTo(6);
  // Nothing finishes or hides the message while the sender is disabled: its text keeps the alpha
  // it had.
  EXPECT_EQ(Alpha(0), frozen);

  sender->setEnabled(true);
  // The ring goes on where it stopped: A had text 0, so B takes 1 and C takes 0. Both are sent at
  // 6 s and are gone at 10 s.
  Send("B");
  Send("C");  // back on the first text
  EXPECT_EQ(texts[0]->text, "C");
  StepTo(6 + 4 - 2 * kFrame);
  EXPECT_GT(Alpha(0), 0.0f);
  StepTo(10);
  EXPECT_EQ(Alpha(0), 0.0f);
  EXPECT_EQ(Alpha(1), 0.0f);

  // Twice more, to reuse nothing that the first disable released.
  sender->setEnabled(false);
  sender->setEnabled(true);
  Send("D");
  StepTo(14);
  EXPECT_EQ(texts[1]->text, "D");
  EXPECT_EQ(Alpha(1), 0.0f);
}

// The texts hang under another parent here and survive the sender. With nobody left to run the
// fade, the message stays fully visible.
TEST_F(NotificationTest, SenderDestroyedDuringAHoldLeavesItsTextAlone) {
  MakeSender(1);
  Send("A");
  StepTo(1);
  engine::GameObject::Destroy(senderObject);
  StepTo(6);
  EXPECT_EQ(StaticNotificationSender::Instance(), nullptr);
  EXPECT_EQ(Alpha(0), 1.0f);
}

TEST_F(NotificationTest, SenderDestroyedWithItsTextsMidFadeOrMidHoldIsSafe) {
  // One second falls within the hold, 3.5 seconds within the fade.
  for (double destroyAt : {1.0, 3.5}) {
    SCOPED_TRACE(destroyAt);
    texts.clear();
    // The clock runs on from one pass to the next, so the times of each pass count from its own
    // start.
    const double begin = clock.RealSeconds();
    MakeSender(2, /*textsUnderSender=*/true);
    Send("A");
    Send("B");
    StepTo(begin + destroyAt);
    engine::GameObject::Destroy(senderObject);
    StepTo(begin + 6);
    EXPECT_EQ(StaticNotificationSender::Instance(), nullptr);
  }
}

TEST_F(NotificationTest, DestroyedTextsAreSkippedAndNoTextsDropMessages) {
  MakeSender(0);
  Send("nowhere");  // no texts: dropped

  texts.clear();
  // Removed at once, so the first sender is gone before the next one is made.
  engine::GameObject::DestroyImmediate(senderObject);
  auto* sender = MakeSender(3);
  engine::GameObject::DestroyImmediate(texts[1]->gameObject());
  Send("A");
  Send("B");  // its slot is gone
  // B used up the turn of the destroyed text and is lost, which is why C lands on text 2.
  Send("C");
  EXPECT_EQ(texts[0]->text, "A");
  EXPECT_EQ(texts[2]->text, "C");

  StepTo(3.5);
  engine::GameObject::DestroyImmediate(texts[0]->gameObject());  // in the middle of its fade
  StepTo(5);
  EXPECT_EQ(Alpha(2), 0.0f);

  sender->setEnabled(false);
  sender->setEnabled(true);
  Send("D");  // both dead slots come round again
  Send("E");
  Send("F");
  EXPECT_EQ(texts[2]->text, "F");
  // D and E went to the two destroyed texts; F was sent at 5 s, so it is gone at 9 s.
  StepTo(9);
  EXPECT_EQ(Alpha(2), 0.0f);
}

TEST_F(NotificationTest, FillBarClampsAndResizesOneAxis) {
  using Core::UIImageFiller;
  struct Case {
    UIImageFiller::Type type;
    engine::Vector2 range;
    float fill;
    float expectedSize;
    float expectedFill;
  };
  // The fill is clamped to 0 to 1 and then picks a point in the range: 0.5 of 10 to 110 gives 10 +
  // 0.5 x 100 = 60, and 1.5 counts as 1 and gives the upper end, 120.
  const Case cases[] = {
      {UIImageFiller::Type::Horizontal, {0, 200}, 0.25f, 50, 0.25f},
      {UIImageFiller::Type::Horizontal, {20, 120}, 1.5f, 120, 1},
      {UIImageFiller::Type::Vertical, {20, 120}, -0.2f, 20, 0},
      {UIImageFiller::Type::Vertical, {10, 110}, 0.5f, 60, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    auto* bar = engine::ui::CreateUIObject("bar");
    auto* image = bar->AddComponent<engine::ui::Image>();
    auto* rect = image->rectTransform();
    // Known starting sizes, so that the axis the bar does not fill can be checked to stay at 300
    // or 40.
    rect->setSizeDelta({300, 40});
    auto* filler = bar->AddComponent<UIImageFiller>();
    filler->image = image;
    filler->type = c.type;
    filler->range = c.range;

    filler->FillAmount(c.fill);
    EXPECT_EQ(filler->FillAmount(), c.expectedFill);
    EXPECT_EQ(filler->value, c.expectedFill);
    const bool horizontal = c.type == UIImageFiller::Type::Horizontal;
    EXPECT_FLOAT_EQ(horizontal ? rect->rect().width : rect->rect().height, c.expectedSize);
    EXPECT_FLOAT_EQ(horizontal ? rect->rect().height : rect->rect().width, horizontal ? 40 : 300);
  }

  auto* loose = engine::ui::CreateUIObject("no image")->AddComponent<UIImageFiller>();
  loose->OnValueChangeListener(0.7f);  // no image: the value is kept all the same
  EXPECT_EQ(loose->FillAmount(), 0.7f);
}
