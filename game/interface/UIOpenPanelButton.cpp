/*
 * Turns a click on a UI button into a panel-open broadcast followed by an analytics event. AddTo
 * attaches the component and fills its fields, but the click is heard only after Construct.
 */
#include "game/interface/UIOpenPanelButton.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/online/analytics/AnalyticsManager.h"
#include "game/village/hubs/UIButtonActionManager.h"

namespace InGameUI {

void UIOpenPanelButton::Construct(InVillage::UIButtonActionManager* actionManager) {
  _actionManager = actionManager;
  // Needs `button` set beforehand. Assigning the new subscription replaces the one from an earlier
  // Construct.
  _click = button ? button->onClick.Add([this] { ButtonOnClick(); }) : engine::Subscription();
}

void UIOpenPanelButton::ButtonOnClick() {
  if (_actionManager && !_actionManager->OnPanelOpenButtonClick.empty())
    _actionManager->OnPanelOpenButtonClick.Invoke(panelType);
  std::string name = engine::EnumName(panelType);
  // The unsigned char parameter matters: tolower is undefined for negative char values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  AnalyticsManager::AnalyticsManager::SendMenuClick(name);
}

UIOpenPanelButton* UIOpenPanelButton::AddTo(engine::ui::Button* button, InVillage::UIPanelEnum panelType) {
  auto* opener = button->gameObject()->AddComponent<UIOpenPanelButton>();
  opener->panelType = panelType;
  opener->button = button;
  return opener;
}

}  // namespace InGameUI
