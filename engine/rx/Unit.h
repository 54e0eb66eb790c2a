// The value of streams and subjects that carry no value.
#pragma once

namespace engine::rx {

struct Unit {
  friend bool operator==(Unit, Unit) { return true; }
};

}  // namespace engine::rx
