// The battle's part of the onboarding: a top canvas whose one panel holds the
// battle manager, which puts the spotlight on the deploy bar's first soldier
// button. Removing the panel removes all of it.
#pragma once

namespace engine {
class GameObject;
}

namespace Scenes {

// Built after the battle canvas, whose deploy bar it points at.
engine::GameObject* AddWarZoneOnboarding(engine::GameObject* warZoneCanvas);

}  // namespace Scenes
