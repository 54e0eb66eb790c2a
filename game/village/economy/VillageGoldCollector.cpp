/*
 * Binds the shared collector logic to gold; the base reads the level values and publishes the
 * effect chosen here.
 */
#include "game/village/economy/VillageGoldCollector.h"

namespace InVillage::Buildings {

void VillageGoldCollector::OnInitializeValues() {
  SetCurrencyType(Global::Data::CurrencyType::Gold);
  ReadLevelValues();
}

void VillageGoldCollector::OnCollected() { PublishCollectEffect(EcsParticleSystem::VillageParticleType::GoldCollect); }

}  // namespace InVillage::Buildings
