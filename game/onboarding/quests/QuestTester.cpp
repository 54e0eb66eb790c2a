/*
 * Drives the quest system from the keyboard and reports the results on the console. Construct
 * supplies the registry and serializer, Update turns key presses into value changes, and the
 * subscriptions made in OnEnable print what the quests raise in response.
 */
#include "game/onboarding/quests/QuestTester.h"

#include <sstream>

#include "engine/core/Console.h"
#include "engine/input/Input.h"
#include "game/online/data/IDataProvider.h"
#include "game/online/data/IDataSerializer.h"
#include "game/onboarding/quests/QuestManager.h"

namespace Common::Test {

namespace {

template <class T>
std::string Text(T value) {
  return QuestSystem::detail::GoalText(value);
}

template <class T>
size_t CountOf(const QuestSystem::IQuestManager* manager) {
  // No registry and an unsupported type both count as 0. Null list entries are not counted, since
  // GetAllQuestsByType leaves them out.
  if (!manager) return 0;
  const auto quests = manager->GetAllQuestsByType<T>();
  return quests ? quests->size() : 0;
}

}  // namespace

void QuestTester::Construct(QuestSystem::IQuestManager* questManager, DataSystem::IDataProvider* dataProvider) {
  _questManager = questManager;
  // The serializer may stay null; the keys that need it then log an error and the value changes
  // still happen.
  dataSerializer = dataProvider ? dataProvider->GetSerializer() : nullptr;
}

void QuestTester::Update() {
  using engine::Input;
  using engine::KeyCode;
  // The keys are tested separately, so several pressed in one frame all act, in the order Space,
  // A, S, D.
  if (Input::GetKeyDown(KeyCode::Space)) {
    if (integerQuestData) integerQuestData->Increase(1);
    if (floatQuestData) floatQuestData->Increase(0.1f);
    if (charQuestData) charQuestData->Increase(u'B');
    Serialize();
  }
  if (Input::GetKeyDown(KeyCode::A)) {
    if (integerQuestData) integerQuestData->Set(0);
    if (floatQuestData) floatQuestData->Set(0);
    if (charQuestData) charQuestData->Set(u'A');
    Serialize();
  }
  if (Input::GetKeyDown(KeyCode::S)) {
    if (dataSerializer)
      dataSerializer->Deserialize(JsonData);
    else
      engine::Debug::LogError("QuestTester: no serializer to read the values back with");
  }
  if (Input::GetKeyDown(KeyCode::D)) {
    engine::Debug::LogError("Get Int Quests: " + std::to_string(CountOf<int32_t>(_questManager)));
    engine::Debug::LogError("Get float Quests: " + std::to_string(CountOf<float>(_questManager)));
    engine::Debug::LogError("Get char Quests: " + std::to_string(CountOf<char16_t>(_questManager)));
  }
}

void QuestTester::Serialize() {
  if (!dataSerializer) {
    engine::Debug::LogError("QuestTester: no serializer to write the values with");
    return;
  }
  // Each call replaces the text, so S goes back to the values as they stood after the last Space
  // or A.
  JsonData = dataSerializer->Serialize();
  engine::Debug::Log("Json: " + JsonData);
}

template <class T>
engine::Subscription QuestTester::Follow(QuestSystem::BaseQuest<T>* quest) {
  // An empty subscription lets OnEnable and OnDisable treat a missing quest like the others.
  if (!quest) return {};
  // The handler keeps the bare quest pointer, so the quest must outlive the subscription.
  return quest->OnQuestDataUpdated().Add([quest](T goal, T current, bool completed) {
    const auto [title, description] = quest->GetUIVariables();
    // The goal is the active one, which moves on as soon as it is met. With integer goals 5 and
    // 10, a value of 5 prints goal 10 and False; a value of 10 prints goal 10 and True, as no
    // later goal is left.
    engine::Debug::Log("Goal: " + Text(goal) + " / Current: " + Text(current) +
                       " \nIsCompleted: " + (completed ? "True" : "False") + " \nQuest UI Variables: (" + title + ", " +
                       description + ") \n \n");
  });
}

void QuestTester::OnEnable() {
  _integerUpdated = Follow(integerQuest);
  _floatUpdated = Follow(floatQuest);
  _charUpdated = Follow(charQuest);
}

void QuestTester::OnDisable() {
  _integerUpdated.Reset();
  _floatUpdated.Reset();
  _charUpdated.Reset();
}

}  // namespace Common::Test
