// The clan creation panel's create button: builds a clan record from the
// name and description fields and the pickers and asks the clan manager to
// make the group. Badge, location, language and war log stay fixed; the
// trophies and town-hall pickers give the number they show, not their
// position. A name or description holding "#" or "/" (the clan text's
// delimiters, which nothing escapes) is refused with a notification and
// nothing is sent.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/online/clans/ClanData.h"
#include "game/online/clans/ClanDataSerializer.h"
#include "game/online/clans/panels/BaseUIElement.h"

namespace engine::ui {
class InputField;
}

namespace ClanSystem {

class ClanManager;

class IClanPanelManager {
 public:
  virtual ~IClanPanelManager() = default;
  virtual void CreateClanButton() = 0;
};

class ClanPanelManager final : public engine::MonoBehaviour, public IClanPanelManager {
 public:
  static constexpr const char* kDelimiterRefusal = "Clan name and description cannot contain # or /";

  // Authored.
  engine::ui::InputField* ClanNameInputField = nullptr;
  engine::ui::InputField* ClanDescriptionInputField = nullptr;
  BaseUIElement<int>* ClanTypeSegment = nullptr;
  BaseUIElement<int>* WarFrequencySegment = nullptr;
  BaseUIElement<int>* MinimumTrophiesSegment = nullptr;
  BaseUIElement<int>* MinimumTownHallSegment = nullptr;
  BaseUIElement<int>* BadgeChangeSegment = nullptr;
  std::string _TestJsonString;
  // Set by the scene; none skips the creation (the console lines still come).
  ClanManager* _groupManager = nullptr;

  void CreateClanButton() override;
  // Reads _TestJsonString and writes its summary; throws ClanFormatError
  // when it does not read as a clan record.
  void TestJsonConvert();

  // The record the create button sends, from the fields as they are now.
  ClanData BuildClanData() const;
  // The console summary of a record.
  static std::string Summary(const ClanData& data);

 private:
  ClanDataSplitSerializer _DataSerializer;
};

}  // namespace ClanSystem
