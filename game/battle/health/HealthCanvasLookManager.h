// The project-wide service that will turn the battle's health displays toward
// the camera every frame. Start-up only binds it; the displays come with the
// battle.
#pragma once

namespace WarZone {

class HealthCanvasLookManager {};

}  // namespace WarZone
