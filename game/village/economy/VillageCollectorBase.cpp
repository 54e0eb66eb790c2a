#include "game/village/economy/VillageCollectorBase.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/rx/FrameHub.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GameEvents.h"
#include "game/core/logging/LogSystem.h"
#include "game/core/particles/ParticleSpawnType.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/services/ICollectButton.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/economy/VillageCurrencyManager.h"

namespace InVillage::Buildings {

namespace {

Global::Data::BuildingResourcesContentDynamicData& ResourcesContent(BuildingSharedData& shared) {
  auto& record = *shared.DynamicData;
  if (!record.resourcesContent)
    record.resourcesContent = std::make_shared<Global::Data::BuildingResourcesContentDynamicData>();
  return *record.resourcesContent;
}

}  // namespace

float VillageCollectorBase::ProductionPeriodMilliseconds(int productionRate) {
  return PRODUCT_MILLISECONDS / static_cast<float>(productionRate);
}

int VillageCollectorBase::OfflineAmount(double elapsedMinutes, int productionRate, int capacity) {
  const float made = static_cast<float>(elapsedMinutes) / 60.0f * static_cast<float>(productionRate);
  // A clock set back gives a negative span: nothing was made.
  if (!(made > 0.0f)) return 0;
  if (made >= static_cast<float>(capacity)) return std::max(0, capacity);
  return static_cast<int>(made);
}

void VillageCollectorBase::Construct(VillageCurrencyManager* currencyManager) { SetCurrencyManager(currencyManager); }

void VillageCollectorBase::Inject(Global::Data::GameDataContainer* gameDataContainer) {
  _mapProvider = gameDataContainer ? gameDataContainer->userBuildingDynamicDataProvider : nullptr;
}

void VillageCollectorBase::BuildInitialize(engine::Vector2Int /*midPoint*/) {
  if (!SharedData() || !SharedData()->DynamicData) return;
  // The date its construction will end: it produces from then on.
  const engine::DateTime end = engine::DateTime::Now().AddSeconds(SharedData()->GetBuildTime());
  ResourcesContent(*SharedData()).lastCollectDate = end.ToInvariantString();
}

void VillageCollectorBase::LoadInitialize(engine::Vector2Int /*midPoint*/) {
  if (!SharedData()) return;
  if (!SharedData()->IsInBuildProcess()) {
    // Registered with its rate read, so the news of it carries its production.
    Initialize();
    if (_currencyManager && !_registered) {
      _currencyManager->AddCollector(this);
      _registered = true;
    }
    return;
  }
  SubscribeCompleteBuild();
}

void VillageCollectorBase::OnCompleteBuild() {
  if (!SharedData()) return;
  SubscribeCompleteBuild();
}

// Held for the collector's life: the end of its construction must reach it
// even if it was disabled meanwhile.
void VillageCollectorBase::SubscribeCompleteBuild() {
  _completeBuildHandler =
      SharedData()->EventData.OnCompleteBuildProcess.Add([this] { OnCompleteBuildProcessHandler(); });
}

void VillageCollectorBase::OnCompleteBuildProcessHandler() {
  SetLastCollectDate();
  Initialize();
  if (_currencyManager && !_registered) {
    _currencyManager->AddCollector(this);
    _registered = true;
  }
}

void VillageCollectorBase::Initialize() {
  SharedData()->SubscribeManufacturing(this);
  SharedData()->ManufacturingData->canCollectable = [this] { return CanCollectable(); };
  OnInitializeValues();
  UpdateCollectedAmountWithDateData();
  StartProductManufacturing();
  if (!_initialized) {
    // Once per building: the button's action, held for the collector's life
    // (the subscription is the collector's, so the handler never outlives it).
    _initialized = true;
    if (uiCollectorManager) {
      _collectButtonHandler = uiCollectorManager->AddListener([this] {
        if (auto* shared = SharedData()) shared->EventData.OnCollect();
      });
    }
  }
  SubscribeBuildingHandlers();
}

// The building's collect and upgrade-end handlers, acting while the
// collector is enabled: taken in OnEnable once initialised. A disable only
// stops them (a village unload disables every building just before its
// events go); back after one, they move to the end of their events, as if
// they had been dropped then.
void VillageCollectorBase::SubscribeBuildingHandlers() {
  if (!SharedData()) return;
  if (!_buildingHandlersOn) {
    _collectHandler.Reset();
    _upgradeEndHandler.Reset();
  }
  _buildingHandlersOn = true;
  if (!_collectHandler.active())
    _collectHandler = SharedData()->EventData.OnCollect.Add([this] {
      if (_buildingHandlersOn) OnCollectHandler();
    });
  if (!_upgradeEndHandler.active())
    _upgradeEndHandler = SharedData()->EventData.OnBuildUpgradeEnd.Add([this] {
      if (_buildingHandlersOn) OnBuildUpgradeHandler();
    });
}

void VillageCollectorBase::ReadLevelValues() {
  SetCapacity(0);
  SetProductionRate(0);
  const auto* row = SharedData() ? SharedData()->GetResourcesLevelData(this) : nullptr;
  if (!row) return;
  SetCapacity(row->capacity);
  SetProductionRate(row->productionRate);
}

void VillageCollectorBase::UpdateCollectedAmountWithDateData() {
  auto& content = ResourcesContent(*SharedData());
  const engine::DateTime now = engine::DateTime::Now();
  engine::DateTime last = now;
  auto parsed =
      content.lastCollectDate.empty() ? std::nullopt : engine::DateTime::TryParseInvariant(content.lastCollectDate);
  if (parsed) {
    last = *parsed;
  } else {
    content.lastCollectDate = now.ToInvariantString();
    SaveRecord();
  }
  SetLeftTime(Core::LeftTime(now - last));
  collectedAmount = OfflineAmount(_leftTime.TotalMinutes(), _productionRate, _capacity);
  UpdateCollectButton();
}

// One unit per period of scaled time, on the frame the period ends, in the
// frame hub's pass (the every-frame streams). The schedule is kept here
// rather than in a stream chain: a big village runs one per collector.
void VillageCollectorBase::StartProductManufacturing() {
  if (_productionRate < 1) return;
  _currentAmount.SetValue(collectedAmount);
  const float seconds = ProductionPeriodMilliseconds(_productionRate) / 1000.0f;
  _productionPeriod = std::max(0.0, static_cast<double>(seconds));
  _productionDue = engine::Time::timeAsDouble() + _productionPeriod;
  _productionSubscription = engine::rx::FrameHub::Current().Subscribe([this](int64_t) { OnProductionFrame(); });
}

void VillageCollectorBase::OnProductionFrame() {
  const double t = engine::Time::timeAsDouble();
  if (t + engine::rx::detail::kTimeSlack < _productionDue) return;
  // Keep to the schedule, but a long frame does not replay the periods it skipped.
  _productionDue += _productionPeriod;
  if (_productionDue + engine::rx::detail::kTimeSlack <= t) _productionDue = t + _productionPeriod;
  OnProductionTick();
}

void VillageCollectorBase::StopProductManufacturing() { _productionSubscription.Dispose(); }

void VillageCollectorBase::OnProductionTick() {
  if (!CanManufacturing()) {
    StopProductManufacturing();
    Core::LogSystem::Log("Building", "Production capacity reached.", this);
    return;
  }
  _currentAmount.SetValue(std::min(_currentAmount.Value() + 1, _capacity));
  collectedAmount = _currentAmount.Value();
  if (CanCollectable() && uiCollectorManager) uiCollectorManager->UpdateCollectButtonStatus(true);
}

bool VillageCollectorBase::CanManufacturing() const { return _currentAmount.Value() < _capacity; }

bool VillageCollectorBase::CanCollectable() const {
  return static_cast<float>(_capacity) * 0.1f <= static_cast<float>(collectedAmount);
}

void VillageCollectorBase::OnCollectAllSuccess() {
  if (_currentAmount.Value() == 0) return;
  _currentAmount.SetValue(0);
  collectedAmount = 0;
  SetLastCollectDate();
  UpdateCollectButton();
  OnCollect();
  if (!IsProducing()) StartProductManufacturing();
}

void VillageCollectorBase::Collect(int collectAmount) {
  if (_currentAmount.Value() == 0) return;
  _currentAmount.SetValue(std::max(0, _currentAmount.Value() - collectAmount));
  collectedAmount = _currentAmount.Value();
  SetLastCollectDate();
  UpdateCollectButton();
  OnCollect();
  if (!IsProducing()) StartProductManufacturing();
}

void VillageCollectorBase::SetLastCollectDate() {
  if (!SharedData() || !SharedData()->DynamicData) return;
  engine::DateTime date = engine::DateTime::Now();
  // Back by the time the units it keeps took, so the next load gives them back.
  if (collectedAmount >= 1 && _productionRate > 0)
    date = date.AddSeconds(-static_cast<double>(collectedAmount) * 3600.0 / static_cast<double>(_productionRate));
  ResourcesContent(*SharedData()).lastCollectDate = date.ToInvariantString();
  SaveRecord();
}

void VillageCollectorBase::SaveRecord() {
  if (auto* provider = _mapProvider.get()) provider->OnBuildingUpgrade();
}

void VillageCollectorBase::UpdateCollectButton() {
  if (uiCollectorManager) uiCollectorManager->UpdateCollectButtonStatus(CanCollectable());
}

void VillageCollectorBase::OnCollectHandler() {
  if (_currencyManager) _currencyManager->CollectFromCollector(CurrencyType());
}

void VillageCollectorBase::OnBuildUpgradeHandler() {
  StopProductManufacturing();
  OnInitializeValues();
  StartProductManufacturing();
  if (_currencyManager) _currencyManager->OnUpdateCollectors();
}

void VillageCollectorBase::PublishCollectEffect(EcsParticleSystem::VillageParticleType villageType) const {
  Events::ParticleSpawnEvent e;
  const engine::Vector3 at = (vfxPoint ? vfxPoint : transform())->position();
  e.spawnPosition = at;
  e.targetPosition = at;
  e.spawnParent = nullptr;
  e.isMove = false;
  e.ActiveParticleType = static_cast<int32_t>(EcsParticleSystem::ParticleSpawnType::VillageParticleType);
  e.villageType = static_cast<int32_t>(villageType);
  Events::EventBusProvider::Instance().Publish(e);
}

void VillageCollectorBase::OnEnable() {
  if (_initialized) SubscribeBuildingHandlers();
}

void VillageCollectorBase::OnDisable() { _buildingHandlersOn = false; }

void VillageCollectorBase::OnDestroy() {
  StopProductManufacturing();
  if (SharedData() && SharedData()->ManufacturingData && SharedData()->ManufacturingData->Collector == this)
    SharedData()->ManufacturingData->canCollectable = nullptr;
  if (_registered && _currencyManager) _currencyManager->RemoveCollector(this);
  _registered = false;
}

}  // namespace InVillage::Buildings
