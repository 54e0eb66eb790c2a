// The lookup hints of the UI components the per-frame walks (and other
// walks of whole templates) look for
// (Component::AddLookupHints, GameObject::MayHold).
#pragma once

#include <cstdint>

namespace engine::ui {

inline constexpr uint8_t kCanvasHint = 1 << 0;
inline constexpr uint8_t kCanvasGroupHint = 1 << 1;
inline constexpr uint8_t kGraphicHint = 1 << 2;
inline constexpr uint8_t kRectMaskHint = 1 << 3;
// Walks that look for buttons (the click sounds a template's buttons get).
inline constexpr uint8_t kButtonHint = 1 << 4;

}  // namespace engine::ui
