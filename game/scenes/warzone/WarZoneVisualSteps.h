// The battle's guided step, on its onboarding panel, as laid out in
// data/Onboarding/WarZoneVisualSteps.json: a bubble and a pointer on the
// Barbarian's deploy button until it is pressed. The file's target:
// "DeployBar" (the battle's deploy buttons).
#pragma once

namespace engine {
class GameObject;
}

namespace Scenes {

// Built on the panel of AddWarZoneOnboarding, after the battle canvas.
void AddWarZoneVisualSteps(engine::GameObject* panel, engine::GameObject* warZoneCanvas);

}  // namespace Scenes
