// The village's part of the onboarding: a top canvas whose one panel holds
// the village manager, a TutorialObject with its listener per village step
// (the Shop, the barracks card, the Deck, Barbarian, the Deck's close,
// Battle) and the darkened screen edges (a Volume whose vignette an
// OnboardingPostProcessChanger eases in as the scene starts). Removing the
// panel removes all of it. The barracks' own step (accept, then the build)
// sits in the barracks template.
#pragma once

namespace engine {
class GameObject;
}

namespace Scenes {

// Built after the village canvas, whose buttons the steps point at.
engine::GameObject* AddVillageOnboarding(engine::GameObject* villageCanvas);

}  // namespace Scenes
