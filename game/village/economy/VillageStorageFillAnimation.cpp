/*
 * Swaps the tank sprite to match the storage's level, capacity and stored amount. It redraws when
 * the storage part raises OnUpdateStorageAmount, a subscription dropped while disabled, and when
 * an upgrade ends; that second subscription starts on load, or at completion for a part set up by
 * BuildInitialize.
 */
#include "game/village/economy/VillageStorageFillAnimation.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/types/ElixirStorageTankVisualData.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/economy/VillageStorageBase.h"

namespace InVillage::Buildings {

void VillageStorageFillAnimation::OnEnable() {
  if (storageBase && !_storageHandler)
    _storageHandler = storageBase->OnUpdateStorageAmount.Add([this] { OnOnUpdateStorageAmount(); });
}

void VillageStorageFillAnimation::OnDisable() { _storageHandler.Reset(); }

void VillageStorageFillAnimation::BuildInitialize(engine::Vector2Int /*midPoint*/) { _isFirstBuild = true; }

void VillageStorageFillAnimation::LoadInitialize(engine::Vector2Int /*midPoint*/) { SubscribeUpgradeEnd(); }

void VillageStorageFillAnimation::OnCompleteBuild() {
  // A part set up by LoadInitialize has already subscribed, so it needs nothing here.
  if (_isFirstBuild) SubscribeUpgradeEnd();
}

void VillageStorageFillAnimation::SubscribeUpgradeEnd() {
  if (!SharedData() || _upgradeEndHandler) return;
  _upgradeEndHandler = SharedData()->EventData.OnBuildUpgradeEnd.Add([this] { OnOnUpdateStorageAmount(); });
}

void VillageStorageFillAnimation::OnOnUpdateStorageAmount() {
  // The level comes from the record and the amounts from the storage part; with either missing,
  // the current sprite stays.
  if (!storageBase || !storageTankSpriteRenderer || !elixirStorageTankVisualData || !SharedData() ||
      !SharedData()->DynamicData)
    return;
  const int level = SharedData()->DynamicData->commonContent.level;
  storageTankSpriteRenderer->sprite = engine::Sprite::Get(elixirStorageTankVisualData->GetSprite(
      level, storageBase->Capacity(), static_cast<float>(storageBase->StoredAmount())));
}

}  // namespace InVillage::Buildings
