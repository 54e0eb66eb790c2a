// A debug component, made only while the map-data debugger is switched on:
// Space raises its three values (1, 0.1, 'B') and A resets them (0, 0, 'A'),
// each then writing the serialised values; S reads the last text back; D
// writes how many quests of each type the registry holds. Its quests'
// updates are written to the console.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/online/data/BaseDataScriptable.h"
#include "game/online/data/IDataProvider.h"
#include "game/onboarding/quests/BaseQuest.h"
#include "game/onboarding/quests/QuestManager.h"

namespace Common::Test {

class QuestTester final : public engine::MonoBehaviour {
 public:
  // Injection method: the registry, and the provider's serializer.
  void Construct(QuestSystem::IQuestManager* questManager, DataSystem::IDataProvider* dataProvider);

  DataSystem::BaseDataScriptable<int32_t>* integerQuestData = nullptr;
  QuestSystem::BaseQuest<int32_t>* integerQuest = nullptr;
  DataSystem::BaseDataScriptable<float>* floatQuestData = nullptr;
  QuestSystem::BaseQuest<float>* floatQuest = nullptr;
  DataSystem::BaseDataScriptable<char16_t>* charQuestData = nullptr;
  QuestSystem::BaseQuest<char16_t>* charQuest = nullptr;
  DataSystem::IDataSerializer* dataSerializer = nullptr;
  std::string JsonData;

 protected:
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Serialize();
  template <class T>
  engine::Subscription Follow(QuestSystem::BaseQuest<T>* quest);

  QuestSystem::IQuestManager* _questManager = nullptr;
  engine::Subscription _integerUpdated;
  engine::Subscription _floatUpdated;
  engine::Subscription _charUpdated;
};

}  // namespace Common::Test
