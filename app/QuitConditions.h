// The tests the game registers to say it has finished quitting (for example
// "the save writer has stopped"). The runner polls them after NotifyQuit.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace app {

class QuitConditions {
 public:
  uint64_t Add(std::function<bool()> isDone);
  void Remove(uint64_t id);
  void Clear() { conditions_.clear(); }
  size_t size() const { return conditions_.size(); }

  // Polls every condition; true when all say done (or there are none). A
  // condition that throws is written to the console and dropped, so that a
  // broken test cannot hold the quit back.
  bool AllDone();

 private:
  uint64_t lastId_ = 0;
  std::map<uint64_t, std::function<bool()>> conditions_;
};

}  // namespace app
