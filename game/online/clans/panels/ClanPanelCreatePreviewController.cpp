/*
 * Turns the swatch index carried by a ClanPatternColorChange event into a tint on the pattern
 * images. Start copies the swatch colours into _colors, and the handler held between OnEnable and
 * OnDisable passes events to OnColorChange, which reads that copy alone.
 */
#include "game/online/clans/panels/ClanPanelCreatePreviewController.h"

#include <cstddef>

#include "engine/ui/Image.h"

namespace ClanSystem {

void ClanPanelCreatePreviewController::OnColorChange(Events::ClanPatternColorChange& e) {
  if (_colors.empty() || e.Index < 0 || static_cast<size_t>(e.Index) >= _colors.size()) return;
  const engine::Color color = _colors[static_cast<size_t>(e.Index)];
  for (engine::ui::Image* image : PatternImages)
    if (image) image->color = color;
}

void ClanPanelCreatePreviewController::Start() {
  _colors.clear();
  // A null swatch still takes a slot, as white, so the swatches after it keep their index.
  for (engine::ui::Image* swatch : _Contents) _colors.push_back(swatch ? swatch->color : engine::Color::white());
}

void ClanPanelCreatePreviewController::OnEnable() {
  colorChange_ = std::make_unique<Events::GenericEventHandler<Events::ClanPatternColorChange>>(
      [this](Events::ClanPatternColorChange& e) { OnColorChange(e); });
}

void ClanPanelCreatePreviewController::OnDisable() { colorChange_.reset(); }

}  // namespace ClanSystem
