// The badge preview: takes the colour of the swatch the carousel rests
// nearest to (Events::ClanPatternColorChange), while it is enabled.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/events/ClanEvents.h"
#include "game/core/events/GenericEventHandler.h"

namespace engine::ui {
class Image;
}

namespace ClanSystem {

class ClanPanelCreatePreviewController final : public engine::MonoBehaviour {
 public:
  // Authored: the swatches, in page order, and the preview's coloured parts.
  std::vector<engine::ui::Image*> _Contents;
  std::vector<engine::ui::Image*> PatternImages;
  // The swatches' colours, taken when the scene starts.
  std::vector<engine::Color> _colors;

  // Recolours the preview; an index outside the palette changes nothing.
  void OnColorChange(Events::ClanPatternColorChange& e);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unique_ptr<Events::GenericEventHandler<Events::ClanPatternColorChange>> colorChange_;
};

}  // namespace ClanSystem
