// The army-camp panel, as an army camp sees it: each camp keeps it (by
// injection). The interface implements it.
#pragma once

namespace InGameUI {

class IArmyCampPanel {
 public:
  virtual ~IArmyCampPanel() = default;
};

}  // namespace InGameUI
