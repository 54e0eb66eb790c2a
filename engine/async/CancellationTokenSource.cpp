/*
 * Drives the state its tokens share: cancelling runs that state's callbacks, disposing lets it go
 * but keeps its last answer. A linked source is an ordinary one whose state is also cancelled by
 * callbacks registered on other tokens.
 */
#include "engine/async/CancellationTokenSource.h"

namespace engine {

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&& other) noexcept
    : state_(std::move(other.state_)), links_(std::move(other.links_)), canceled_(other.canceled_) {}

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&& other) noexcept {
  if (this != &other) {
    Dispose();
    state_ = std::move(other.state_);
    links_ = std::move(other.links_);
    canceled_ = other.canceled_;
  }
  return *this;
}

CancellationToken CancellationTokenSource::Token() const {
  return state_ ? CancellationToken(state_) : CancellationToken();
}

void CancellationTokenSource::Cancel() {
  if (!state_) return;
  // Callbacks may dispose or reassign this source while it cancels.
  auto keep = state_;
  keep->Cancel();
}

void CancellationTokenSource::Dispose() {
  // Read before the state goes; a second call finds no state and keeps the saved answer.
  if (state_) canceled_ = state_->canceled;
  links_.clear();
  state_.reset();
}

CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& a, const CancellationToken& b) {
  CancellationTokenSource linked;
  // The callbacks hold the state weakly, not the source, so returning or moving the source leaves
  // them valid and they don't keep its state alive.
  std::weak_ptr<detail::CancellationState> weak = linked.state_;
  for (const CancellationToken* t : {&a, &b}) {
    if (!t->CanBeCanceled()) continue;
    if (t->IsCancellationRequested()) {
      linked.state_->Cancel();
      break;
    }
    linked.links_.push_back(t->Register([weak] {
      if (auto s = weak.lock()) s->Cancel();
    }));
  }
  return linked;
}

}  // namespace engine
