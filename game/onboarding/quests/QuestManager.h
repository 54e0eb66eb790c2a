// The quest registry: every quest, one list per value type, offered to the
// game as IQuestManager by the project container (QuestManagerInstaller).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/di/Container.h"
#include "engine/platform/Assets.h"
#include "game/onboarding/quests/BaseQuest.h"

namespace QuestSystem {

class IQuestManager {
 public:
  virtual ~IQuestManager() = default;

  // A new list of the quests of T's list; none (with a console error) for a
  // type without one.
  template <class T>
  std::optional<std::vector<IQuest<T>*>> GetAllQuestsByType() const {
    if constexpr (std::is_same_v<T, int32_t>) {
      return Viewed<T>(IntegerQuests());
    } else if constexpr (std::is_same_v<T, float>) {
      return Viewed<T>(FloatQuests());
    } else if constexpr (std::is_same_v<T, char16_t>) {
      return Viewed<T>(CharQuests());
    } else {
      LogUnsupported(typeid(T));
      return std::nullopt;
    }
  }

 protected:
  virtual const std::vector<BaseQuest<int32_t>*>& IntegerQuests() const = 0;
  virtual const std::vector<BaseQuest<float>*>& FloatQuests() const = 0;
  virtual const std::vector<BaseQuest<char16_t>*>& CharQuests() const = 0;

 private:
  template <class T>
  static std::vector<IQuest<T>*> Viewed(const std::vector<BaseQuest<T>*>& list) {
    std::vector<IQuest<T>*> out;
    for (BaseQuest<T>* quest : list)
      if (quest) out.push_back(quest);
    return out;
  }
  static void LogUnsupported(const std::type_info& type);
};

class QuestManager final : public engine::ScriptableObject, public IQuestManager {
 public:
  // "integerQuestList", "floatQuestList", "charQuestList": quest paths.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<BaseQuest<int32_t>*> integerQuestList;
  std::vector<BaseQuest<float>*> floatQuestList;
  std::vector<BaseQuest<char16_t>*> charQuestList;

 protected:
  const std::vector<BaseQuest<int32_t>*>& IntegerQuests() const override { return integerQuestList; }
  const std::vector<BaseQuest<float>*>& FloatQuests() const override { return floatQuestList; }
  const std::vector<BaseQuest<char16_t>*>& CharQuests() const override { return charQuestList; }
};

// Binds IQuestManager to its registry asset, one instance for the project.
class QuestManagerInstaller final : public engine::ScriptableObject {
 public:
  void InstallBindings(engine::di::Container& container);
  // "_questManager": the registry's path.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  QuestManager* _questManager = nullptr;
};

}  // namespace QuestSystem
