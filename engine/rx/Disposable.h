// The handle of one subscription: move-only, disposed when destroyed (so a
// subscription lives exactly as long as its handle; keep it in a field, or
// hand it to AddTo). Dispose() is idempotent. A subscriber disposed in the
// middle of an emission is not called again, not even later in that same
// emission.
#pragma once

#include <functional>
#include <utility>

namespace engine {
class Component;
}

namespace engine::rx {

class CompositeDisposable;

class [[nodiscard]] Disposable {
 public:
  Disposable() = default;
  explicit Disposable(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
  Disposable(Disposable&& other) noexcept : dispose_(std::exchange(other.dispose_, nullptr)) {}
  Disposable& operator=(Disposable&& other) noexcept {
    if (this != &other) {
      Dispose();
      dispose_ = std::exchange(other.dispose_, nullptr);
    }
    return *this;
  }
  Disposable(const Disposable&) = delete;
  Disposable& operator=(const Disposable&) = delete;
  ~Disposable() { Dispose(); }

  void Dispose() {
    auto dispose = std::exchange(dispose_, nullptr);
    if (dispose) dispose();
  }
  // True while it holds a subscription that it has not disposed.
  explicit operator bool() const { return static_cast<bool>(dispose_); }

  // Disposed when the component is destroyed (or freed).
  void AddTo(Component* component) &&;
  void AddTo(CompositeDisposable& composite) &&;

 private:
  std::function<void()> dispose_;
};

}  // namespace engine::rx
