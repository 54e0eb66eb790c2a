// Shows short messages to the player on a fixed ring of text objects. Each
// message takes the next text of the ring at once (messages are not queued),
// holds at full alpha for 3 s of real time, then fades out over 1 s of frame
// time. A newer message on the same text cancels the older fade, which stops
// at its next check.
//
// Lifetime: every fade ends with the sender (its destroy token) and with its
// text; a text destroyed while it is still listed is skipped. Disabling the
// sender stops every fade where it is; enabling it again starts from fresh
// cancellation sources, so it goes on working.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/utilities/MonoSingleton.h"

namespace Core {

class StaticNotificationSender : public MonoSingleton<StaticNotificationSender> {
 public:
  // Shows `message` unchanged; dropped when there are no texts, or when the
  // ring's next text has been destroyed.
  void MessageSender(const std::string& message);

  // Authored: the ring of message slots, siblings under one parent, each once.
  // Held weakly so that a destroyed slot is noticed instead of touched.
  std::vector<engine::WeakRef<engine::ui::Text>> notificationTexts;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Static on purpose: the routine may outlive the sender and must not reach
  // it through `this`. `lifetime` is the sender's destroy token.
  static engine::Task<> DoFade_Zarn(engine::WeakRef<engine::ui::Text> text, float firstDuration, float duration,
                                    float targetAlpha, engine::CancellationToken token,
                                    engine::WeakRef<StaticNotificationSender> sender,
                                    engine::CancellationToken lifetime);

  // Keyed by identity only; a stale key of a destroyed text is never dereferenced.
  std::unordered_map<const engine::ui::Text*, engine::CancellationTokenSource> _cancellationTokens;
  int32_t _textIndex = 0;
};

}  // namespace Core
