#include "engine/rx/CompositeDisposable.h"

#include <utility>

namespace engine::rx {

void CompositeDisposable::Add(Disposable item) {
  if (disposed_) {
    item.Dispose();
    return;
  }
  items_.push_back(std::move(item));
}

void CompositeDisposable::Dispose() {
  disposed_ = true;
  Clear();
}

void CompositeDisposable::Clear() {
  // Disposing one may add to or clear this group.
  auto items = std::move(items_);
  items_.clear();
  for (auto& item : items) item.Dispose();
}

}  // namespace engine::rx
