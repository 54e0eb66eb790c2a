// The project-wide service that turns the battle's health displays toward
// the camera: one every-frame subscription for all registered displays,
// running while at least one is registered and ending by itself on the
// first frame that finds the set empty.
#pragma once

#include <set>

#include "engine/rx/Disposable.h"

namespace WarZone {

class HealthCanvasLookCamera;

class HealthCanvasLookManager {
 public:
  HealthCanvasLookManager() = default;
  HealthCanvasLookManager(const HealthCanvasLookManager&) = delete;
  HealthCanvasLookManager& operator=(const HealthCanvasLookManager&) = delete;
  ~HealthCanvasLookManager();

  void AssignSoldierCanvas(HealthCanvasLookCamera* canvas);
  void UnAssignSoldierCanvas(HealthCanvasLookCamera* canvas);
  // Subscribes the every-frame work anew.
  void ProcessLookCamera();
  void CancelTimer();

  bool IsRunning() const { return static_cast<bool>(_disposable); }
  bool Contains(const HealthCanvasLookCamera* canvas) const;
  size_t Count() const { return _healthCanvases.size(); }

 private:
  void OnFrame();

  std::set<HealthCanvasLookCamera*> _healthCanvases;
  engine::rx::Disposable _disposable;
};

}  // namespace WarZone
