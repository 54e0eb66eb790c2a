// Work handed to the main thread from anywhere: a worker thread posts a
// function and the Tasks phase of a later frame runs it. A post made on the
// main thread waits for the next frame's drain at the earliest, so a reply
// never arrives inside the call that sent its request.
//
// Posters keep only a weak hold: once the Application (and its dispatcher)
// is gone, posting does nothing and what was waiting is dropped unrun.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Event.h"

namespace engine {

class MainThreadDispatcher final : public ApplicationService {
 public:
  struct State;
  // A thread-safe handle to post through; it may outlive the dispatcher.
  class Poster {
   public:
    Poster() = default;
    explicit Poster(std::weak_ptr<State> state) : state_(std::move(state)) {}
    // False when the dispatcher is gone (the function is dropped).
    bool Post(std::function<void()> fn) const;

   private:
    std::weak_ptr<State> state_;
  };

  MainThreadDispatcher();
  ~MainThreadDispatcher() override;

  static MainThreadDispatcher& Current();

  // From any thread. A post from the main thread runs in a later frame.
  void Post(std::function<void()> fn);
  Poster poster() const { return Poster(state_); }

  // Runs what is due now, in posting order; the Tasks phase calls it. With
  // `all`, also what the main thread posted this frame (a blocking flush at
  // quit, when no further frame comes).
  void Drain(bool all = false);
  bool empty() const;

 private:
  std::shared_ptr<State> state_;
  Subscription hook_;
};

struct MainThreadDispatcher::State {
  struct Item {
    std::function<void()> fn;
    int64_t notBeforeFrame = 0;
  };
  mutable std::mutex mutex;
  std::vector<Item> items;
  std::thread::id mainThread;
  bool closed = false;
};

}  // namespace engine
