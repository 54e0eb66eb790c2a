/*
 * Gives each text one cancellation source, found by the text's address, and lets a detached
 * coroutine do the hold and the fade. MessageSender cancels the source of the text it reuses and
 * puts a new one in its place before it starts the next fade, so only the latest fade holds a live
 * token. The coroutine has no access to members and rechecks its token, the sender and the text
 * after waiting, since any of them may have gone in the meantime.
 */
#include "game/core/notifications/StaticNotificationSender.h"

#include <algorithm>

#include "engine/async/DestroyToken.h"
#include "engine/async/LoopAwaiter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Core {

namespace {
void SetAlpha(engine::ui::Text& text, float alpha) { text.color.a = alpha; }
}  // namespace

void StaticNotificationSender::MessageSender(const std::string& message) {
  if (notificationTexts.empty()) return;
  const int32_t count = static_cast<int32_t>(notificationTexts.size());
  // Wraps the ring and also covers a list that has become shorter: with 3 texts the index runs 0,
  // 1, 2, and the 3 left behind becomes 0.
  if (_textIndex < 0 || _textIndex >= count) _textIndex = 0;
  const engine::WeakRef<engine::ui::Text> slot = notificationTexts[static_cast<size_t>(_textIndex)];
  // Advanced before the slot is checked, so a destroyed text costs one message and does not block
  // the ring.
  ++_textIndex;
  engine::ui::Text* text = slot.get();
  if (!text) return;

  text->gameObject()->SetActive(true);
  // Drawn over the older messages.
  text->transform()->SetSiblingIndex(count - 1);
  text->text = message;

  // The lookup creates an entry for a text not seen before, so the same steps serve first use and
  // reuse.
  engine::CancellationTokenSource& source = _cancellationTokens[text];
  source.Cancel();
  source.Dispose();
  source = engine::CancellationTokenSource();

  DoFade_Zarn(slot, 3, 1, 0, source.Token(), engine::WeakRef<StaticNotificationSender>(this),
              engine::GetCancellationTokenOnDestroy(this))
      .Forget();
}

void StaticNotificationSender::OnEnable() {
  // Fresh sources only where there are none or they were released on disable.
  for (const auto& slot : notificationTexts) {
    const engine::ui::Text* text = slot.get();
    if (!text) continue;
    engine::CancellationTokenSource& source = _cancellationTokens[text];
    if (source.IsDisposed()) source = engine::CancellationTokenSource();
  }
}

void StaticNotificationSender::OnDisable() {
  // The entries stay in the map in their disposed state, which is what OnEnable looks for.
  for (auto& [text, source] : _cancellationTokens) {
    source.Cancel();
    source.Dispose();
  }
}

engine::Task<> StaticNotificationSender::DoFade_Zarn(engine::WeakRef<engine::ui::Text> text, float firstDuration,
                                                     float duration, float targetAlpha, engine::CancellationToken token,
                                                     engine::WeakRef<StaticNotificationSender> sender,
                                                     engine::CancellationToken lifetime) {
  if (engine::ui::Text* t = text.get()) SetAlpha(*t, 1);

  // The hold ignores the text's own token: a newer message only takes over once it is over.
  co_await engine::DelayRealtime(static_cast<int>(firstDuration * 1000), lifetime);
  if (token.IsCancellationRequested() || !sender.alive()) co_return;

  float elapsed = 0;
  while (elapsed < duration) {
    if (token.IsCancellationRequested() || !sender.alive()) co_return;
    engine::ui::Text* t = text.get();
    if (!t) co_return;
    elapsed += engine::Time::deltaTime();
    // With a target of 0 and a duration of 1, an elapsed time of 0.25 gives 1 + (0 - 1) * 0.25 =
    // 0.75.
    SetAlpha(*t, 1 + (targetAlpha - 1) * std::clamp(elapsed / duration, 0.0f, 1.0f));
    co_await engine::Yield(lifetime);
  }
  // A message that arrived since the last step owns the text now; hiding it would lose it.
  if (token.IsCancellationRequested() || !sender.alive()) co_return;
  // Sets the exact end value, also when a duration of 0 skipped the loop.
  if (engine::ui::Text* t = text.get()) SetAlpha(*t, targetAlpha);
}

}  // namespace Core
