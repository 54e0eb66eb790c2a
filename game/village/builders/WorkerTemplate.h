// The builder template: a root with the WorkerController and, on a child
// that hides while the builder is at home, its navigation agent, sprite,
// animator, facing and draw order. Registered as the prefab "Village/Worker".
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace InVillage {

engine::GameObject* BuildWorker(engine::Transform* parent);
void RegisterWorkerPrefab();

}  // namespace InVillage
