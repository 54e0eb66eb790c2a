/*
 * Binds the shared collector logic to elixir; the base reads the level values and publishes the
 * effect chosen here.
 */
#include "game/village/economy/VillageElixirCollector.h"

namespace InVillage::Buildings {

void VillageElixirCollector::OnInitializeValues() {
  SetCurrencyType(Global::Data::CurrencyType::Elixir);
  ReadLevelValues();
}

void VillageElixirCollector::OnCollected() {
  PublishCollectEffect(EcsParticleSystem::VillageParticleType::ElixirCollect);
}

}  // namespace InVillage::Buildings
