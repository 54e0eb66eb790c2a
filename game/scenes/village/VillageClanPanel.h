// The village's clan creation: the "Clan" button on the village canvas and
// its panel: name and description fields, "<" ">" around each picker (type,
// war frequency, minimum trophies, town hall, badge), the badge colour
// carousel (dragged by the mouse) with the preview it recolours, "Create",
// "Close", and a status line with the player's clan.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class InputField;
class ScrollRect;
class Text;
class Image;
}  // namespace ui
}  // namespace engine

namespace ClanSystem {
class ClanManager;
class ClanPanelManager;
class ClanPanelArraySegmentController;
class ClanPanelEnumSegmentController;
class ClanPanelCenterOnScrollController;
class ClanPanelCreatePreviewController;
}  // namespace ClanSystem

namespace InGameUI {
class UIPanelActivateController;
}

namespace Scenes {

// Hands the project's clan manager to the panel and shows the player's clan
// ("Clan: none" until one is loaded or made).
class ClanPanelStatus final : public engine::MonoBehaviour {
 public:
  static constexpr const char* kNoClan = "Clan: none";

  ClanSystem::ClanPanelManager* panel = nullptr;
  engine::ui::Text* statusText = nullptr;
  ClanSystem::ClanManager* clanManager = nullptr;

 protected:
  void Start() override;
  void Update() override;
};

struct VillageClanPanel {
  InGameUI::UIPanelActivateController* controller = nullptr;
  ClanSystem::ClanPanelManager* manager = nullptr;
  ClanPanelStatus* status = nullptr;
  engine::ui::Button* openButton = nullptr;
  engine::ui::Button* closeButton = nullptr;
  engine::ui::Button* createButton = nullptr;
  engine::ui::InputField* nameField = nullptr;
  engine::ui::InputField* descriptionField = nullptr;
  ClanSystem::ClanPanelEnumSegmentController* typePicker = nullptr;
  ClanSystem::ClanPanelEnumSegmentController* frequencyPicker = nullptr;
  ClanSystem::ClanPanelArraySegmentController* trophiesPicker = nullptr;
  ClanSystem::ClanPanelArraySegmentController* townHallPicker = nullptr;
  ClanSystem::ClanPanelArraySegmentController* badgePicker = nullptr;
  // The "<" and ">" of the type picker.
  engine::ui::Button* typeBack = nullptr;
  engine::ui::Button* typeForward = nullptr;
  engine::ui::ScrollRect* carousel = nullptr;
  ClanSystem::ClanPanelCenterOnScrollController* centre = nullptr;
  ClanSystem::ClanPanelCreatePreviewController* preview = nullptr;
  engine::ui::Image* previewPattern = nullptr;
  engine::ui::Text* statusText = nullptr;

  // Builds the button and the hidden panel under the canvas.
  static VillageClanPanel CreateOn(engine::GameObject* canvas);
};

}  // namespace Scenes
