// A gold mine's or elixir collector's producing part. It holds what it made
// since its last collection, up to its level's capacity: while the village is
// open one unit per period (an hour divided by the rate), and on every load
// what the time since the saved last-collect date gives. A collect request
// from it (its button or the building's OnCollect) empties every collector
// of its currency through the currency manager.
//
// The last-collect date is the only saved state; it is written to the map at
// once whenever it changes, so a restart cannot pay the same units twice.
// Production stopped at capacity starts again once units are taken out.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/core/particles/ParticleTypes.h"
#include "game/village/buildings/VillageBuildingPart.h"
#include "game/data/container/GameDataContainer.h"
#include "game/village/economy/IVillageBuildingCollector.h"
#include "game/village/economy/VillageCurrencyManager.h"

namespace engine {
class Transform;
}
namespace Global::Data {
class BuildingDynamicDataProvider;
}
namespace InGameUI {
class ICollectButton;
}

namespace InVillage::Buildings {

class VillageCollectorBase : public VillageBuildingPart, public IVillageBuildingCollector {
 public:
  // The milliseconds of one hour.
  static constexpr float PRODUCT_MILLISECONDS = 3600000.0f;

  // Milliseconds between two units at `productionRate` per hour.
  static float ProductionPeriodMilliseconds(int productionRate);
  // Whole units made in `elapsedMinutes` at `productionRate`, within [0, capacity].
  static int OfflineAmount(double elapsedMinutes, int productionRate, int capacity);

  void BuildInitialize(engine::Vector2Int midPoint) override;
  void LoadInitialize(engine::Vector2Int midPoint) override;
  void OnCompleteBuild() override;

  int Capacity() const override { return _capacity; }
  void SetCapacity(int value) override { _capacity = value; }
  int ProductionRate() const override { return _productionRate; }
  void SetProductionRate(int value) override { _productionRate = value; }
  int CollectedAmount() const override { return collectedAmount; }
  void SetCollectedAmount(int value) override { collectedAmount = value; }
  Global::Data::CurrencyType CurrencyType() const override { return _currencyType; }
  void SetCurrencyType(Global::Data::CurrencyType value) override { _currencyType = value; }
  const Core::LeftTime& LeftTime() const override { return _leftTime; }
  void SetLeftTime(const Core::LeftTime& value) override { _leftTime = value; }
  VillageCurrencyManager* CurrencyManager() const override { return _currencyManager; }
  void SetCurrencyManager(VillageCurrencyManager* value) override { _currencyManager = value; }

  void Construct(VillageCurrencyManager* currencyManager) override;
  // The village map provider, told whenever the collect date changes.
  void Inject(Global::Data::GameDataContainer* gameDataContainer);

  // Takes `collectAmount` units out (never below 0).
  void Collect(int collectAmount) override;
  // Takes every unit out.
  void OnCollectAllSuccess();
  // Plays the collect effect.
  void CollectedFinish() { OnCollected(); }
  virtual void OnCollected() = 0;
  // Below capacity, so a tick may add a unit.
  virtual bool CanManufacturing() const;
  // Holds at least a tenth of its capacity (the collect button, the first tap).
  bool CanCollectable() const;
  bool IsProducing() const { return static_cast<bool>(_productionSubscription); }
  // Mirrors the held units while production runs.
  const engine::rx::ReactiveProperty<int>& CurrentAmount() const { return _currentAmount; }

  // Authored on the template.
  InGameUI::ICollectButton* uiCollectorManager = nullptr;
  engine::Transform* vfxPoint = nullptr;

 protected:
  // Sets the currency, then the capacity and rate of the record's level.
  virtual void OnInitializeValues() = 0;
  // After units were taken out; nothing in both collectors.
  virtual void OnCollect() {}
  // The capacity and rate of the record's level from the resource table.
  void ReadLevelValues();
  void PublishCollectEffect(EcsParticleSystem::VillageParticleType villageType) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void UpdateCollectedAmountWithDateData();
  void StartProductManufacturing();
  void StopProductManufacturing();
  void OnProductionFrame();
  void OnProductionTick();
  void SetLastCollectDate();
  void UpdateCollectButton();
  void SaveRecord();
  void OnCompleteBuildProcessHandler();
  void OnCollectHandler();
  void OnBuildUpgradeHandler();
  void SubscribeCompleteBuild();
  void SubscribeBuildingHandlers();

  int collectedAmount = 0;
  Global::Data::CurrencyType _currencyType = Global::Data::CurrencyType::Gold;
  int _capacity = 0;
  int _productionRate = 0;
  Core::LeftTime _leftTime;
  VillageCurrencyManager* _currencyManager = nullptr;
  engine::WeakRef<Global::Data::BuildingDynamicDataProvider> _mapProvider;
  engine::rx::Disposable _productionSubscription;
  // Seconds of scaled time: the period of one unit and when the next is due.
  double _productionPeriod = 0;
  double _productionDue = 0;
  engine::rx::ReactiveProperty<int> _currentAmount{0};
  engine::Subscription _completeBuildHandler;
  engine::Subscription _collectHandler;
  engine::Subscription _upgradeEndHandler;
  bool _buildingHandlersOn = false;  // the two above act
  engine::Subscription _collectButtonHandler;
  bool _registered = false;
  bool _initialized = false;
  // Its place in the currency manager's list, kept by the manager alone.
  friend class ::InVillage::VillageCurrencyManager;
  size_t _currencySlot = static_cast<size_t>(-1);
};

}  // namespace InVillage::Buildings
