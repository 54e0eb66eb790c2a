// The clan panel's value pickers: a value and the text that shows it.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace ClanSystem {

template <class T>
class IElementInput {
 public:
  virtual ~IElementInput() = default;
  virtual T GetValue() = 0;
  virtual void SetValue(T value) = 0;
};

template <class T>
class IUIElement {
 public:
  virtual ~IUIElement() = default;
  virtual void CanvasUpdate() = 0;
};

namespace detail {
inline std::string ValueText(const std::string& value) { return value; }
template <class T>
std::string ValueText(const T& value) {
  return std::to_string(value);
}
}  // namespace detail

template <class T>
class BaseUIElement : public engine::MonoBehaviour, public IElementInput<T>, public IUIElement<T> {
 public:
  // Authored: where the value is shown; none shows nothing.
  engine::ui::Text* PanelValueText = nullptr;
  T Value{};

  T GetValue() override { return Value; }
  void SetValue(T value) override {
    Value = std::move(value);
    CanvasUpdate();
  }
  void CanvasUpdate() override {
    if (PanelValueText) PanelValueText->text = detail::ValueText(Value);
  }
};

}  // namespace ClanSystem
