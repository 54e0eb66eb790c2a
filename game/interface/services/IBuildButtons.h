// The accept and cancel widget of a newly bought building, as the village's
// movement part sees it: it only opens the widget. The interface implements it.
#pragma once

namespace InGameUI {

class IBuildButtons {
 public:
  virtual ~IBuildButtons() = default;
  virtual void OpenEditPanel() = 0;
};

}  // namespace InGameUI
