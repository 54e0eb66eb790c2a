/*
 * Keeps a process-wide list of scene registrations and passes the other requests to the current
 * Application's Runtime. A load or unload call makes an AsyncOperation, queues it with the runtime
 * and returns the shared handle without doing the work itself. Queries and events go through Rt()
 * on each call, so they need a current Application; the registry functions do not. An operation
 * ends through Complete, which runs the handlers gathered by OnCompleted.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
std::vector<SceneRegistration>& Registry() {
  static std::vector<SceneRegistration> registry;
  return registry;
}
// A non-empty name decides alone: ("Menu", 2) ignores the 2, while ("", 2) matches by index. The
// pointer goes into the vector, so it holds only until the registry next changes.
const SceneRegistration* FindEntry(std::string_view name, int index) {
  for (auto& e : Registry())
    if ((!name.empty() && e.name == name) || (name.empty() && e.buildIndex == index)) return &e;
  return nullptr;
}
Runtime& Rt() { return Application::Current().runtime(); }
}  // namespace

void AsyncOperation::OnCompleted(std::function<void()> fn) {
  if (done_) {
    fn();
    return;
  }
  // The operation owns its continuations; they run once and go with it.
  completed_.Add(std::move(fn)).Release();
}

void AsyncOperation::Complete(Scene* scene) {
  if (done_) return;
  // State is set before the handlers run, so they can read scene(), and one that calls OnCompleted
  // again runs its function at once.
  done_ = true;
  scene_ = scene;
  completed_.Invoke();
  completed_.Clear();
}

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
  auto& r = Registry();
  for (auto& e : r)
    if (e.name == name) {
      // Replacing in place keeps names unique. Build indexes are not checked: the first entry with
      // a given index wins.
      e = SceneRegistration{std::move(name), buildIndex, std::move(builder)};
      return;
    }
  r.push_back(SceneRegistration{std::move(name), buildIndex, std::move(builder)});
}

void SceneManager::ClearRegistry() { Registry().clear(); }

bool SceneManager::IsRegistered(std::string_view name) { return FindEntry(name, -1) != nullptr; }

std::optional<SceneRegistration> SceneManager::FindRegistration(std::string_view name, int buildIndex) {
  const SceneRegistration* e = FindEntry(name, buildIndex);
  if (!e) return std::nullopt;
  // A copy outlives later changes to the registry.
  return *e;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  // The view may be gone by the time the queued load runs, so the name is copied.
  Rt().QueueLoad(std::string(name), -1, mode, op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  Rt().QueueLoad(std::string(), buildIndex, mode, op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  auto op = std::make_shared<AsyncOperation>();
  Rt().QueueUnload(scene, op);
  return op;
}

Scene* SceneManager::GetActiveScene() { return Rt().activeScene(); }

bool SceneManager::SetActiveScene(Scene* scene) { return Rt().SetActiveScene(scene); }

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : Rt().scenes())
    if (s->name() == name) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (auto& s : Rt().scenes())
    if (s->buildIndex() == buildIndex) return s.get();
  return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(Rt().scenes().size()); }

Scene* SceneManager::GetSceneAt(int index) {
  auto& s = Rt().scenes();
  return index >= 0 && index < static_cast<int>(s.size()) ? s[static_cast<size_t>(index)].get() : nullptr;
}

Scene& SceneManager::DontDestroyOnLoadScene() { return Rt().dontDestroyOnLoadScene(); }

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return Rt().sceneLoaded(); }
Event<Scene&>& SceneManager::sceneUnloaded() { return Rt().sceneUnloaded(); }
Event<Scene*, Scene*>& SceneManager::activeSceneChanged() { return Rt().activeSceneChanged(); }

}  // namespace engine
