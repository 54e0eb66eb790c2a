// The Application runs frames. One frame, in this order (engine/README.md):
//   1. time      advance Time (delta scaled by timeScale, capped at maximumDeltaTime)
//   2. Input     hooks (the window or a test feeds input here)
//   3. SceneLoad pending scene loads and unloads
//   4. Start     Start() of components enabled since the last frame
//   5. Fixed     FixedUpdate() and its hooks, once per elapsed fixed step
//   6. Update    Update() of every active component, then Update hooks
//   7. Tasks     task continuations, delays, routines, every-frame streams
//   8. Tweens    tween hooks
//   9. Late      LateUpdate() then LateUpdate hooks
//  10. Render    render hooks (the window draws here)
//  11. End       destroys due this frame, then EndOfFrame hooks
// An exception thrown by a component or hook is written to the console and the
// frame goes on.
//
// There is one current Application per process; tests make one per case with a
// ManualClock and step it by hand (Step advances the clock and runs a frame).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"

namespace engine {

class Scene;
class Runtime;
namespace di {
class Container;
}

enum class FramePhase { Input, SceneLoad, Start, FixedUpdate, Update, Tasks, Tweens, LateUpdate, Render, EndOfFrame };

struct ApplicationSettings {
  // The clock to run on; nullptr: the system clock.
  Clock* clock = nullptr;
  int screenWidth = 1280;
  int screenHeight = 720;
  float maximumDeltaTime = 1.0f / 3.0f;
};

// An engine service kept per Application (created on first use, destroyed
// with the Application in reverse order of creation).
class ApplicationService {
 public:
  virtual ~ApplicationService() = default;
};

class Application {
 public:
  explicit Application(ApplicationSettings settings = {});
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Inline: the object model asks for it per component.
  static Application& Current() {
    if (!current_) [[unlikely]] NoneRunning();
    return *current_;
  }
  [[nodiscard]] static Application* TryCurrent() { return current_; }

  // Runs the hooks registered to run before the first scene loads, then
  // queues the scene at build index 0 (carried out by the first frame).
  void Start(bool loadFirstScene = true);
  // One frame with the given real (unscaled) delta in seconds.
  void Frame(float unscaledDelta);
  // With a ManualClock: advance it by dt, then run one frame.
  void Step(float dt = 1.0f / 60.0f);
  void StepFrames(int frames, float dt = 1.0f / 60.0f);
  void StepFor(double seconds, float dt = 1.0f / 60.0f);
  ManualClock* manualClock() const { return manual_; }
  Clock& clock() const { return *clock_; }

  void NotifyFocus(bool hasFocus);
  void NotifyPause(bool paused);
  // Calls OnApplicationQuit on every live component and the quit hooks.
  void NotifyQuit();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  bool isQuitting() const { return quitting_; }
  Event<>& quitting() { return quittingEvent_; }

  // The hook runs in its phase of every frame while the subscription lives.
  Subscription AddFrameHook(FramePhase phase, std::function<void()> fn);

  // The container that outlives every scene.
  di::Container& projectContainer();

  template <class T>
  T& Service() {
    auto it = services_.find(typeid(T));
    if (it != services_.end()) return *static_cast<T*>(it->second);
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    services_.emplace(typeid(T), raw);
    serviceOrder_.push_back(std::move(owned));
    return *raw;
  }
  template <class T>
  [[nodiscard]] T* TryService() {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  Runtime& runtime() { return *runtime_; }

  // Hooks run by Start() before the first scene loads (process-wide list).
  static void AddBeforeFirstSceneLoad(std::function<void()> hook);
  static void ClearBeforeFirstSceneLoad();

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }

 private:
  [[noreturn]] static void NoneRunning();
  inline static Application* current_ = nullptr;
  void RunHooks(FramePhase phase);

  ApplicationSettings settings_;
  Clock* clock_;
  ManualClock* manual_;
  Clock* previousClock_;
  Application* previousCurrent_;
  int screenWidth_, screenHeight_;
  bool quitRequested_ = false;
  bool quitting_ = false;
  Event<> quittingEvent_;
  std::vector<Event<>> hooks_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<di::Container> projectContainer_;
  std::unordered_map<std::type_index, void*> services_;
  std::vector<std::unique_ptr<ApplicationService>> serviceOrder_;
};

// Screen size in pixels, as set by the window or the headless runner.
class Screen {
 public:
  static int width();
  static int height();
};

}  // namespace engine
