// The two ways a soldier drives its parts: news of its fight, and the start
// with the soldier's shared data.
#pragma once

namespace WarZone {

class ITarget;
class WarZoneSoldierSharedData;

class IWarZoneSoldierComponent {
 public:
  virtual ~IWarZoneSoldierComponent() = default;
  virtual void OnAttack() = 0;
  virtual void OnMoveStart() = 0;
  virtual void OnChangeTarget(ITarget* newTarget) = 0;
  virtual void OnDeath() = 0;
  virtual void OnEndWar() = 0;
};

class IWarZoneSoldierInitialize {
 public:
  virtual ~IWarZoneSoldierInitialize() = default;
  // Returns whether the part took the data. (It returns a value so that the
  // container does not take it for an injection method.)
  virtual bool Initialize(WarZoneSoldierSharedData* sharedData) = 0;
};

}  // namespace WarZone
