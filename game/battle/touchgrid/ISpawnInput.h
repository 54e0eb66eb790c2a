// A reader of the frame's input that asks for soldiers at screen points.
#pragma once

namespace WarZone {

class ISpawnInput {
 public:
  virtual ~ISpawnInput() = default;
  // Meant to run once per frame.
  virtual void HandleInput() = 0;
};

}  // namespace WarZone
