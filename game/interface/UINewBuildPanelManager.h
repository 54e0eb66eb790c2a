// The look of one build button by its state: for each of Open, Limited and
// Closed the objects to show and the objects to hide, and the images that
// turn grey while the kind cannot be built.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Material;
}  // namespace ui
}  // namespace engine

namespace InGameUI {

enum class UIBuildButtonPanelType { None = 0, Open = 1, Limited = 2, Closed = 3 };

class UINewBuildPanelManager final : public engine::MonoBehaviour {
 public:
  // None changes nothing.
  void SetPanel(UIBuildButtonPanelType type);
  static void PanelActivateProcess(const std::vector<engine::GameObject*>& panels, bool isActive);
  // The grey material on every image when true, the normal one when false.
  void UpdateMaterial(bool grayScale);

  UIBuildButtonPanelType PanelType() const { return _panelType; }

  // Authored.
  std::vector<engine::GameObject*> openPanelTypeObjectsForOpen;
  std::vector<engine::GameObject*> openPanelTypeObjectsForClose;
  std::vector<engine::GameObject*> limitedPanelTypeObjectsForOpen;
  std::vector<engine::GameObject*> limitedPanelTypeObjectsForClose;
  std::vector<engine::GameObject*> closedPanelTypeObjectsForOpen;
  std::vector<engine::GameObject*> closedPanelTypeObjectsForClose;
  engine::GameObject* infoPanel = nullptr;
  const engine::ui::Material* grayScaleMaterial = nullptr;
  const engine::ui::Material* normalMaterial = nullptr;
  std::vector<engine::ui::Image*> images;

 protected:
  void OnEnable() override;

 private:
  UIBuildButtonPanelType _panelType = UIBuildButtonPanelType::None;
};

}  // namespace InGameUI
