/*
 * Holds the parts of the quest assets that do not depend on the value type: ids, logging, JSON
 * reading and goal text. The Read template in the header calls ReadTexts, then ReadGoals, and
 * casts the numbers to its own type.
 */
#include "game/onboarding/quests/BaseQuest.h"

#include <sstream>

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"
#include "game/core/logging/LogSystem.h"

namespace QuestSystem::detail {

int NextQuestID() {
  // Ids start at 1 and follow construction order, so they tell quests apart only within one run.
  static int next = 0;
  return ++next;
}

void LogQuest(const std::string& message) { Core::LogSystem::Log("Quest", message); }

void ReadTexts(const engine::Json& json, std::string& title, std::string& description) {
  engine::json::Read(json, "Title", title);
  engine::json::Read(json, "Description", description);
}

void ReadGoals(const engine::Json& json, engine::AssetReader& reader, std::vector<double>& goals,
               std::vector<std::vector<QuestRewardBase*>>& rewards) {
  auto it = json.find("_questGoal");
  if (it == json.end()) return;
  if (!it->is_array()) throw engine::ParseError("_questGoal: not a list");
  for (const engine::Json& goal : *it) {
    if (!goal.is_object() || !goal.contains("QuestGoal") || !goal["QuestGoal"].is_number())
      throw engine::ParseError("_questGoal: a goal without a number QuestGoal");
    goals.push_back(goal["QuestGoal"].get<double>());
    // Both lists grow together, since Read pairs them by index: a goal without "Rewards" still
    // adds an empty list.
    rewards.push_back(goal.contains("Rewards") ? reader.RefList<QuestRewardBase>(goal["Rewards"])
                                               : std::vector<QuestRewardBase*>{});
  }
}

std::string GoalText(int32_t goal) { return std::to_string(goal); }

std::string GoalText(float goal) {
  std::ostringstream out;
  out << goal;
  return out.str();
}

std::string GoalText(char16_t goal) {
  // Printable ASCII shows as itself, other code units as a number: u'B' gives "B", a line feed
  // "10".
  if (goal >= 0x20 && goal < 0x7f) return std::string(1, static_cast<char>(goal));
  return std::to_string(static_cast<int>(goal));
}

}  // namespace QuestSystem::detail
