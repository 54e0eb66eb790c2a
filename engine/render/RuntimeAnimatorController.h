// An animation controller, known by name only: no clips are played, so the
// name is all the animator keeps of it.
#pragma once

#include <string>

namespace engine {

class RuntimeAnimatorController {
 public:
  explicit RuntimeAnimatorController(std::string name) : name_(std::move(name)) {}
  virtual ~RuntimeAnimatorController() = default;

  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace engine
