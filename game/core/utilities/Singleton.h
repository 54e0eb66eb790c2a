// The singleton base of plain classes: Instance() creates the one T (with its
// parameterless constructor) under a per-type lock on first use. A T with a
// private constructor befriends Singleton<T>.
#pragma once

#include <memory>
#include <mutex>

#include "engine/core/ProcessState.h"

namespace Core {

template <class T>
class Singleton {
 public:
  static T* Instance() {
    std::lock_guard<std::mutex> lock(lockObject_);
    if (!instance_) {
      static const bool resetRegistered = [] {
        engine::ProcessState::RegisterReset([] {
          std::lock_guard<std::mutex> resetLock(lockObject_);
          instance_.reset();
        });
        return true;
      }();
      (void)resetRegistered;
      instance_.reset(new T());
    }
    return instance_.get();
  }

 protected:
  Singleton() = default;

 private:
  inline static std::unique_ptr<T> instance_;
  inline static std::mutex lockObject_;
};

}  // namespace Core
