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
  recorded_.swap(spare_);
  if (recorded_.capacity() < 16) recorded_.reserve(16);
  rt.SetConstructionScope(this);
  enclosing_ = innermost_;
  innermost_ = this;
}

ConstructionScope::~ConstructionScope() {
  if (!released_) Release(nullptr);
  innermost_ = enclosing_;
  // A list grown by a whole scene is not kept.
  constexpr size_t kKeptCapacity = 256;
  if (recorded_.capacity() <= kKeptCapacity && recorded_.capacity() > spare_.capacity()) {
    recorded_.clear();
    spare_.swap(recorded_);
  }
}

void ConstructionScope::Forget(const Component* c) {
  for (ConstructionScope* s = innermost_; s; s = s->enclosing_)
    for (auto it = s->recorded_.rbegin(); it != s->recorded_.rend(); ++it)
      if (*it == c) {
        *it = nullptr;
        return;
      }
}

void ConstructionScope::Release(di::Container* container) {
  if (released_) return;
  released_ = true;
  Runtime& rt = Application::Current().runtime();
  rt.SetConstructionScope(outer_);
  if (outer_) {
    // The outer scope injects and awakes everything together.
    for (Component* c : recorded_) outer_->recorded_.push_back(c);
    recorded_.clear();
    return;
  }
  if (container) {
    // By index: a hook may free a later component (its slot is cleared).
    for (size_t i = 0; i < recorded_.size(); ++i)
      if (Component* c = recorded_[i]) {
        try {
          c->InjectOnce(*container);
        } catch (const std::exception& e) {
          Debug::LogException(e, c);
        }
      }
  }
  for (size_t i = 0; i < recorded_.size(); ++i)
    if (Component* c = recorded_[i]) Lifecycle::ReleaseDeferred(c);
}

}  // namespace engine
