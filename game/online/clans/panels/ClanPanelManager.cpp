/*
 * Gathers the panel's inputs into a ClanData, checks the free text and hands the record to the
 * clan manager. CreateClanButton takes one snapshot through BuildClanData and uses it for the
 * check, the serialised log line, the creation and the Summary, so all four describe the same
 * values. TestJsonConvert goes the other way, from text to a record, and ends in the same Summary.
 */
#include "game/online/clans/panels/ClanPanelManager.h"

#include "engine/core/Console.h"
#include "engine/ui/InputField.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/online/clans/ClanManager.h"
#include "game/online/clans/panels/ClanEnumNames.h"
#include "game/online/clans/panels/ClanPanelSegmentControllers.h"

namespace ClanSystem {

namespace {

// An unassigned picker counts as position 0, so a record can still be built.
int PositionOf(BaseUIElement<int>* segment) { return segment ? segment->GetValue() : 0; }

// The number a picker shows: the listed one for a list picker.
int NumberOf(BaseUIElement<int>* segment) {
  // With a list of 0, 200, 400 at position 2 this gives 400, not 2. A null segment fails the cast
  // and falls through to PositionOf, which gives 0.
  if (auto* listed = dynamic_cast<ClanPanelArraySegmentController*>(segment)) return listed->ListedValue();
  return PositionOf(segment);
}

std::string TextOf(const engine::ui::InputField* field) { return field ? field->text() : std::string(); }

bool HoldsDelimiter(const std::string& text) { return text.find_first_of("#/") != std::string::npos; }

}  // namespace

ClanData ClanPanelManager::BuildClanData() const {
  ClanData data;
  data.WritableDatas.Name = TextOf(ClanNameInputField);
  data.WritableDatas.Description = TextOf(ClanDescriptionInputField);
  data.JoiningRequirements.MinimumTrophiesToJoin = NumberOf(MinimumTrophiesSegment);
  data.JoiningRequirements.MinimumTownHallLevel = NumberOf(MinimumTownHallSegment);
  data.Location = Countries::Türkiye;
  data.Language = Languages::Türkçe;
  // The position becomes the enumerator with that numeric value, so the picker has to list its
  // names in value order. The same holds for the war frequency below.
  data.Type = static_cast<ClanType>(PositionOf(ClanTypeSegment));
  data.WarDatas.Frequency = static_cast<WarFrequency>(PositionOf(WarFrequencySegment));
  data.WarDatas.PublicWarLog = false;
  data.IconData = {0, 0};
  return data;
}

void ClanPanelManager::CreateClanButton() {
  const ClanData data = BuildClanData();
  if (HoldsDelimiter(data.WritableDatas.Name) || HoldsDelimiter(data.WritableDatas.Description)) {
    // The notification needs a live sender; the console warning after it is written either way.
    if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(kDelimiterRefusal);
    engine::Debug::LogWarning(kDelimiterRefusal, this);
    return;
  }
  engine::Debug::LogError("json: " + _DataSerializer.Serialize(data), this);
  if (_groupManager) _groupManager->CreateGroup(data);
  engine::Debug::Log(Summary(data), this);
}

void ClanPanelManager::TestJsonConvert() {
  engine::Debug::Log(Summary(_DataSerializer.Deserialize(_TestJsonString)), this);
}

std::string ClanPanelManager::Summary(const ClanData& data) {
  std::string out = "Clan Create Button Clicked: \nClanName: " + data.WritableDatas.Name +
                    " \nClanDescription: " + data.WritableDatas.Description + " \n";
  out += "Min Trophies: " + std::to_string(data.JoiningRequirements.MinimumTrophiesToJoin) + " \n";
  out += "Min Town Hall: " + std::to_string(data.JoiningRequirements.MinimumTownHallLevel) + " \n";
  out += "War Frequency: " + NameOf(data.WarDatas.Frequency) + " \n";
  out += "Clan Type: " + NameOf(data.Type) + " \n";
  out += "Location: " + NameOf(data.Location) + " \n";
  out += "Language: " + NameOf(data.Language) + " \n";
  out += "Badge Pattern: " + std::to_string(data.IconData.Pattern) + " \n";
  out += "Badge Background: " + std::to_string(data.IconData.Background) + " \n";
  return out;
}

}  // namespace ClanSystem
