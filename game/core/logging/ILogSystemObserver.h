// An observer of the tagged log. Nothing implements it; the facade keeps an
// (empty) list of them.
#pragma once

namespace Core {

class ILogSystemObserver {
 public:
  virtual ~ILogSystemObserver() = default;
};

}  // namespace Core
