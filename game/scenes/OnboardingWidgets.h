// The onboarding's top canvas in a scene: one full-screen panel holding the
// spotlight overlay (its dimming image and the marker over the hole). What
// the scene's onboarding adds goes on the panel, so removing the panel
// removes all of it.
#pragma once

namespace engine {
class GameObject;
}

namespace Scenes {

// Over the scene's own canvases (15, and a placed building's widget at 20).
inline constexpr int kOnboardingSortingOrder = 40;

// The canvas and its panel; gives the panel.
engine::GameObject* MakeOnboardingPanel();

}  // namespace Scenes
