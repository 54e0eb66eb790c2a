// The lookup hints of the UI components the per-frame walks look for
// (Component::AddLookupHints, GameObject::MayHold).
#pragma once

#include <cstdint>

namespace engine::ui {

inline constexpr uint8_t kCanvasHint = 1 << 0;
inline constexpr uint8_t kCanvasGroupHint = 1 << 1;
inline constexpr uint8_t kGraphicHint = 1 << 2;
inline constexpr uint8_t kRectMaskHint = 1 << 3;

}  // namespace engine::ui
