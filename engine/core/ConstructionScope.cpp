#include "engine/core/ConstructionScope.h"

#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"

namespace engine {

ConstructionScope::ConstructionScope(Scene* target) {
  Runtime& rt = Application::Current().runtime();
  outer_ = rt.constructionScope();
  target_ = target ? target : (outer_ ? outer_->target_ : nullptr);
  // Room for a template's components: a village instantiates thousands.
  recorded_.reserve(16);
  rt.SetConstructionScope(this);
}

ConstructionScope::~ConstructionScope() {
  if (!released_) Release(nullptr);
}

void ConstructionScope::Release(di::Container* container) {
  if (released_) return;
  released_ = true;
  Runtime& rt = Application::Current().runtime();
  rt.SetConstructionScope(outer_);
  if (outer_) {
    // The outer scope injects and awakes everything together.
    for (auto& w : recorded_) outer_->recorded_.push_back(w);
    recorded_.clear();
    return;
  }
  if (container) {
    for (auto& w : recorded_)
      if (Component* c = w.get()) {
        try {
          c->InjectOnce(*container);
        } catch (const std::exception& e) {
          Debug::LogException(e, c);
        }
      }
  }
  for (auto& w : recorded_)
    if (Component* c = w.get()) Lifecycle::ReleaseDeferred(c);
}

}  // namespace engine
