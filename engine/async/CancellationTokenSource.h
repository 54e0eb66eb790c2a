// Owns a cancellation state and hands out tokens for it. Cancel() runs every
// registered callback synchronously and resumes, inside the call, every await
// that holds one of its tokens (each throws OperationCanceledException at its
// await point). Dispose() lets the state go: Cancel() and Token() then do
// nothing and give the never-cancelled token; tokens handed out before stay
// valid. Destroying a source disposes it without cancelling. Move-only.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/CancellationToken.h"

namespace engine {

class CancellationTokenSource {
 public:
  CancellationTokenSource();
  CancellationTokenSource(CancellationTokenSource&& other) noexcept;
  CancellationTokenSource& operator=(CancellationTokenSource&& other) noexcept;
  CancellationTokenSource(const CancellationTokenSource&) = delete;
  CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
  ~CancellationTokenSource() { Dispose(); }

  CancellationToken Token() const;
  bool IsCancellationRequested() const { return state_ ? state_->canceled : canceled_; }
  void Cancel();
  void Dispose();
  bool IsDisposed() const { return !state_; }

 private:
  friend CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& a, const CancellationToken& b);

  std::shared_ptr<detail::CancellationState> state_;
  std::vector<CancellationTokenRegistration> links_;  // on the tokens a linked source follows
  bool canceled_ = false;                             // what IsCancellationRequested says once disposed
};

// A source that is cancelled as soon as either token is (at once if one already is).
CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& a, const CancellationToken& b);

}  // namespace engine
