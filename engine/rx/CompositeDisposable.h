// A group of subscriptions disposed together. After Dispose() anything added
// is disposed at once; Clear() disposes what it holds and stays usable.
// Destroying the group disposes it.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/rx/Disposable.h"

namespace engine::rx {

class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;
  ~CompositeDisposable() { Dispose(); }

  void Add(Disposable item);
  void Dispose();
  void Clear();
  bool IsDisposed() const { return disposed_; }
  size_t Count() const { return items_.size(); }

 private:
  std::vector<Disposable> items_;
  bool disposed_ = false;
};

}  // namespace engine::rx
