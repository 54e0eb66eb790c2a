/*
 * Sets up the current application and drives its frames. Each Frame updates the time state, then
 * runs scene loads, starts, fixed steps, updates, late updates and destroys in a fixed order, with
 * the hooks of each phase in between. Step and its variants also move a manual clock. Construction
 * replaces the current application and clock and destruction puts the previous ones back, so
 * nested applications must end in reverse order.
 */
#include "engine/core/Application.h"

#include <exception>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"

namespace engine {
namespace {

// A static inside the function is built on first use, so hooks can be added even during static
// initialisation. The list is shared by every Application in the process.
std::vector<std::function<void()>>& BeforeFirstScene() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

// EndOfFrame must remain the last phase: one placed after it would index past the end of hooks_.
constexpr size_t kPhases = static_cast<size_t>(FramePhase::EndOfFrame) + 1;
}  // namespace

Application::Application(ApplicationSettings settings)
    : settings_(settings),
      clock_(settings.clock ? settings.clock : nullptr),
      manual_(nullptr),
      screenWidth_(settings.screenWidth),
      screenHeight_(settings.screenHeight) {
  previousCurrent_ = current_;
  current_ = this;
  previousClock_ = Clock::SetCurrent(clock_);
  // With no clock in the settings, the one now current is used.
  if (!clock_) clock_ = &Clock::Current();
  // Null unless the clock is a manual one; Step then leaves the clock alone.
  manual_ = dynamic_cast<ManualClock*>(clock_);
  Time::Reset();
  Time::state().realStart = clock_->RealSeconds();
  hooks_ = std::vector<Event<>>(kPhases);
  runtime_ = std::make_unique<Runtime>();
  projectContainer_ = std::make_unique<di::Container>(nullptr, nullptr);
}

Application::~Application() {
  // Scenes and the project container go while the services still exist, and current_ is restored
  // only after the services are gone, so their destructors can still reach this Application.
  runtime_->DestroyAllScenes();
  projectContainer_.reset();
  while (!serviceOrder_.empty()) {
    ApplicationService* s = serviceOrder_.back().get();
    for (auto it = services_.begin(); it != services_.end(); ++it)
      if (it->second == static_cast<void*>(s)) {
        // Removed from the lookup before it is destroyed.
        services_.erase(it);
        break;
      }
    serviceOrder_.pop_back();
  }
  runtime_.reset();
  Clock::SetCurrent(previousClock_);
  current_ = previousCurrent_;
  Time::Reset();
}

void Application::NoneRunning() { throw InvalidOperationError("No Application is running"); }

void Application::AddBeforeFirstSceneLoad(std::function<void()> hook) { BeforeFirstScene().push_back(std::move(hook)); }
void Application::ClearBeforeFirstSceneLoad() { BeforeFirstScene().clear(); }

void Application::Start(bool loadFirstScene) {
  for (auto& hook : BeforeFirstScene()) {
    try {
      hook();
    } catch (const std::exception& e) {
      // A hook that throws is logged and the remaining ones still run.
      Debug::LogException(e);
    }
  }
  if (loadFirstScene) SceneManager::LoadSceneAsync(0, LoadSceneMode::Single);
}

Subscription Application::AddFrameHook(FramePhase phase, std::function<void()> fn) {
  return hooks_[static_cast<size_t>(phase)].Add(std::move(fn));
}

void Application::RunHooks(FramePhase phase) {
  auto& hooks = hooks_[static_cast<size_t>(phase)];
  if (hooks.empty()) return;
  try {
    hooks.Invoke();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
}

void Application::Frame(float unscaledDelta) {
  auto& t = Time::state();
  if (unscaledDelta < 0) unscaledDelta = 0;
  // The cap applies before scaling: with a maximum of 0.1 and a timeScale of 2, a delta of 0.5
  // gives a deltaTime of 0.2, while unscaledTime gains the full 0.5.
  float capped = unscaledDelta > settings_.maximumDeltaTime ? settings_.maximumDeltaTime : unscaledDelta;
  t.unscaledDeltaTime = unscaledDelta;
  t.deltaTime = capped * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += unscaledDelta;
  ++t.frameCount;

  RunHooks(FramePhase::Input);
  runtime_->ProcessSceneLoads();
  RunHooks(FramePhase::SceneLoad);
  runtime_->RunStarts();
  RunHooks(FramePhase::Start);

  // Fixed steps catch up with scaled time; a long frame runs a bounded number.
  float frameDelta = t.deltaTime;
  int steps = 0;
  // From fixedTime 0 with steps of 0.02 and time at 0.05, two steps run and fixedTime ends at
  // 0.04. The small tolerance keeps rounding from delaying a step that is just due.
  while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-9 && steps < 8) {
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    runtime_->Tick(TickList::FixedUpdate);
    RunHooks(FramePhase::FixedUpdate);
    t.inFixedStep = false;
    ++steps;
  }
  // After eight steps the backlog is dropped, so one long frame does not burden the following
  // ones.
  if (steps == 8) t.fixedTime = t.time;
  // Fixed steps saw fixedDeltaTime here; Update and later phases need the frame's own delta.
  t.deltaTime = frameDelta;

  runtime_->Tick(TickList::Update);
  RunHooks(FramePhase::Update);
  RunHooks(FramePhase::Tasks);
  RunHooks(FramePhase::Tweens);
  runtime_->Tick(TickList::LateUpdate);
  RunHooks(FramePhase::LateUpdate);
  RunHooks(FramePhase::Render);
  runtime_->ProcessDestroys();
  RunHooks(FramePhase::EndOfFrame);
}

void Application::Step(float dt) {
  // The clock moves first, so code run in the frame reads the new time.
  if (manual_) manual_->Advance(dt);
  Frame(dt);
}

void Application::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void Application::StepFor(double seconds, float dt) {
  double done = 0;
  while (done + 1e-9 < seconds) {
    // The last step is shortened to fit: 0.05 seconds at 0.02 runs 0.02, 0.02 and 0.01. dt must be
    // above zero for the loop to advance.
    float step = static_cast<float>(std::min<double>(dt, seconds - done));
    Step(step);
    done += step;
  }
}

void Application::NotifyFocus(bool hasFocus) {
  runtime_->ForEachLiveComponent([&](Component* c) { Lifecycle::Focus(c, hasFocus); });
}

void Application::NotifyPause(bool paused) {
  runtime_->ForEachLiveComponent([&](Component* c) { Lifecycle::Pause(c, paused); });
}

void Application::NotifyQuit() {
  if (quitting_) return;
  // Set before the callbacks, so a quit requested from inside one returns at once.
  quitting_ = true;
  runtime_->ForEachLiveComponent([&](Component* c) { Lifecycle::Quit(c); });
  try {
    quittingEvent_.Invoke();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
}

di::Container& Application::projectContainer() { return *projectContainer_; }

int Screen::width() { return Application::Current().screenWidth(); }
int Screen::height() { return Application::Current().screenHeight(); }

}  // namespace engine
