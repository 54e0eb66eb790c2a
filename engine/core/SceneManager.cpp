#include "engine/core/SceneManager.h"

#include <exception>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"

namespace engine {
namespace {
struct Entry {
  std::string name;
  int buildIndex;
  SceneBuilder builder;
};
std::vector<Entry>& Registry() {
  static std::vector<Entry> registry;
  return registry;
}
const Entry* FindEntry(std::string_view name, int index) {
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
  done_ = true;
  scene_ = scene;
  completed_.Invoke();
  completed_.Clear();
}

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
  auto& r = Registry();
  for (auto& e : r)
    if (e.name == name) {
      e = Entry{std::move(name), buildIndex, std::move(builder)};
      return;
    }
  r.push_back(Entry{std::move(name), buildIndex, std::move(builder)});
}

void SceneManager::ClearRegistry() { Registry().clear(); }

bool SceneManager::IsRegistered(std::string_view name) { return FindEntry(name, -1) != nullptr; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  Rt().pendingLoads.push_back({std::string(name), -1, mode, false, nullptr, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  Rt().pendingLoads.push_back({std::string(), buildIndex, mode, false, nullptr, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  auto op = std::make_shared<AsyncOperation>();
  Rt().pendingLoads.push_back({std::string(), -1, LoadSceneMode::Additive, true, scene, op});
  return op;
}

Scene* SceneManager::GetActiveScene() { return Rt().activeScene; }

bool SceneManager::SetActiveScene(Scene* scene) {
  Runtime& rt = Rt();
  if (!scene || !scene->isLoaded() || scene == rt.dontDestroyOnLoad.get()) return false;
  Scene* old = rt.activeScene;
  rt.activeScene = scene;
  if (old != scene) rt.activeSceneChanged.Invoke(old, scene);
  return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : Rt().scenes)
    if (s->name() == name) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (auto& s : Rt().scenes)
    if (s->buildIndex() == buildIndex) return s.get();
  return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(Rt().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
  auto& s = Rt().scenes;
  return index >= 0 && index < static_cast<int>(s.size()) ? s[static_cast<size_t>(index)].get() : nullptr;
}

Scene& SceneManager::DontDestroyOnLoadScene() { return *Rt().dontDestroyOnLoad; }

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return Rt().sceneLoaded; }
Event<Scene&>& SceneManager::sceneUnloaded() { return Rt().sceneUnloaded; }
Event<Scene*, Scene*>& SceneManager::activeSceneChanged() { return Rt().activeSceneChanged; }

// ---- loading (Runtime) -----------------------------------------------------------

void Runtime::ProcessSceneLoads() {
  // Loads queued by the loads themselves wait for the next frame.
  auto batch = std::move(pendingLoads);
  pendingLoads.clear();
  for (auto& load : batch) {
    if (load.unload) {
      bool known = false;
      for (auto& s : scenes) known |= s.get() == load.unloadScene;
      if (known) UnloadScene(load.unloadScene);
      load.op->Complete(nullptr);
      continue;
    }
    LoadNow(load);
  }
}

void Runtime::LoadNow(PendingLoad& load) {
  const Entry* entry = FindEntry(load.name, load.buildIndex);
  if (!entry) {
    Debug::LogError(load.name.empty()
                        ? "Scene with build index " + std::to_string(load.buildIndex) + " is not in the build list"
                        : "Scene '" + load.name + "' is not in the build list");
    load.op->Complete(nullptr);
    return;
  }
  SceneBuilder builder = entry->builder;  // the registry may change while building
  if (load.mode == LoadSceneMode::Single) {
    while (!scenes.empty()) UnloadScene(scenes.back().get());
  }
  auto owned = std::make_unique<Scene>(entry->name, entry->buildIndex);
  Scene* scene = owned.get();
  scenes.push_back(std::move(owned));
  Scene* outerLoading = loadingScene;
  loadingScene = scene;
  {
    ConstructionScope scope(scene);
    try {
      builder(*scene);
    } catch (const std::exception& e) {
      Debug::LogError("Building scene '" + scene->name() + "' failed: " + e.what());
    }
    di::Container& project = Application::Current().projectContainer();
    try {
      auto monoInstallers = scene->FindObjectsOfType<di::MonoInstaller>(true);
      bool projectWide = !scene->projectInstallers_.empty();
      for (auto& install : scene->projectInstallers_) install(project);
      for (auto* mi : monoInstallers)
        if (mi->InstallsIntoProject()) {
          mi->InstallBindings(project);
          projectWide = true;
        }
      if (projectWide) project.ResolveRoots();
      scene->container_ = std::make_unique<di::Container>(&project, scene);
      for (auto& install : scene->installers_) install(*scene->container_);
      for (auto* mi : monoInstallers)
        if (!mi->InstallsIntoProject()) mi->InstallBindings(*scene->container_);
      scene->container_->ResolveRoots();
    } catch (const std::exception& e) {
      Debug::LogError("Installing scene '" + scene->name() + "' failed: " + e.what());
    }
    scope.Release(scene->container_ ? scene->container_.get() : &project);
  }
  loadingScene = outerLoading;
  scene->loaded_ = true;
  if (load.mode == LoadSceneMode::Single || !activeScene) {
    Scene* old = activeScene;
    activeScene = scene;
    if (old != scene) activeSceneChanged.Invoke(old, scene);
  }
  try {
    sceneLoaded.Invoke(*scene, load.mode);
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
  load.op->Complete(scene);
}

}  // namespace engine
