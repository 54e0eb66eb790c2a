/*
 * Sets up what the world scenes share: a fixed orthographic camera aimed at the map's middle, a
 * ground sprite centred on that same point, and, by a separate call, the particle object. The
 * camera and the ground both follow from the layout's map size, so a change of size moves them
 * together.
 */
#include "game/scenes/world/WorldScene.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/platform/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/particles/DefaultParticleFactory.h"
#include "game/core/particles/ParticleSystemManager.h"

namespace Scenes {

namespace {
// The view from the south-west corner, tilted down by 30 degrees.
constexpr float kCameraPitch = 30;
constexpr float kCameraYaw = 45;
// In an orthographic view the distance does not change how large things look; it sets how far back
// the camera stands, here 100 x sin 30 = 50 units above the ground.
constexpr float kCameraDistance = 100;
constexpr float kOrthographicSize = 20;
const engine::Color kSky{0.16f, 0.22f, 0.3f, 1};
const engine::Color kGrass{0.36f, 0.6f, 0.28f, 1};
constexpr const char* kParticleFactoryPath = "Particles/SkillParticleFactory";
}  // namespace

void BuildWorldScene(engine::Scene& scene, const WorldSceneLayout& layout) {
  // Cells are centred on whole numbers: the map runs from -0.5 to size - 0.5.
  const float centre = (static_cast<float>(layout.mapSize) - 1) / 2;
  // For 66 cells the centre is (66 - 1) / 2 = 32.5, halfway between -0.5 and 65.5; the cast to
  // float beforehand keeps the half.
  const engine::Vector3 target{centre, 0, centre};

  engine::GameObject* cameraObject = engine::GameObject::CreateIn(scene, "Main Camera");
  cameraObject->tag = "MainCamera";
  const engine::Quaternion view = engine::Quaternion::Euler(kCameraPitch, kCameraYaw, 0);
  cameraObject->transform()->setRotation(view);
  // Steps back from the target against the view direction, which keeps the target in the middle of
  // the picture. For 66 cells the camera ends near (-28.7, 50, -28.7).
  cameraObject->transform()->setPosition(target - (view * engine::Vector3::forward()) * kCameraDistance);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = kOrthographicSize;
  camera->backgroundColor = kSky;

  engine::GameObject* ground = engine::GameObject::CreateIn(scene, "Ground");
  ground->transform()->setPosition(target);
  // A sprite lies in its local x/y plane; turned by 90 degrees about x it lies on the ground.
  ground->transform()->setRotation(engine::Quaternion::Euler(90, 0, 0));
  auto* renderer = ground->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = engine::Sprite::Get(layout.groundSprite);
  const float side = static_cast<float>(layout.mapSize);
  // A cell is one unit wide, so 66 cells need a 66 by 66 sprite. The size is written to the sprite
  // itself, not to the renderer.
  renderer->sprite->size = {side, side};
  renderer->color = kGrass;
  // The low order draws the ground beneath sprites with a higher one.
  renderer->sortingOrder = -100;
}

void AddParticleSystem(engine::Scene& scene) {
  engine::GameObject* go = engine::GameObject::CreateIn(scene, "ParticleSystem");
  auto* system = go->AddComponent<EcsParticleSystem::ParticleSystemManager>();
  system->_particleFactory = engine::Resources::Load<EcsParticleSystem::DefaultParticleFactory>(kParticleFactoryPath);
  // A factory that fails to load is logged and not thrown, so the scene's building goes on.
  if (!system->_particleFactory)
    engine::Debug::LogError(std::string("Particle factory missing: ") + kParticleFactoryPath);
}

}  // namespace Scenes
