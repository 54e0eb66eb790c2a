/*
 * Loads the quest registry from its asset and binds it in the container, so that users ask for
 * IQuestManager and not for the asset. It also reports value types that have no quest list.
 */
#include "game/onboarding/quests/QuestManager.h"

#include "engine/core/Console.h"
#include "engine/di/Inject.h"
#include "engine/platform/Json.h"

namespace QuestSystem {

void IQuestManager::LogUnsupported(const std::type_info& type) {
  std::string name;
  // These two get fixed names; other types take theirs from the container's type naming.
  if (type == typeid(int64_t))
    name = "Int64";
  else if (type == typeid(double))
    name = "Double";
  else
    name = engine::di::TypeName(type);
  engine::Debug::LogError("Quest type " + name + " is not supported.");
}

void QuestManager::Read(const engine::Json& json, engine::AssetReader& reader) {
  // Each key is optional: a list whose key is absent keeps its present content.
  if (auto it = json.find("integerQuestList"); it != json.end())
    integerQuestList = reader.RefList<BaseQuest<int32_t>>(*it);
  if (auto it = json.find("floatQuestList"); it != json.end()) floatQuestList = reader.RefList<BaseQuest<float>>(*it);
  if (auto it = json.find("charQuestList"); it != json.end()) charQuestList = reader.RefList<BaseQuest<char16_t>>(*it);
}

void QuestManagerInstaller::InstallBindings(engine::di::Container& container) {
  if (!_questManager) {
    engine::Debug::LogError("QuestManagerInstaller: no quest manager to bind");
    return;
  }
  // QuestManager has two bases, so the cast selects its IQuestManager part as the bound instance.
  container.Bind<IQuestManager>().FromInstance(static_cast<IQuestManager*>(_questManager)).AsSingle();
}

void QuestManagerInstaller::Read(const engine::Json& json, engine::AssetReader& reader) {
  if (auto it = json.find("_questManager"); it != json.end()) _questManager = reader.Ref<QuestManager>(*it);
}

}  // namespace QuestSystem
