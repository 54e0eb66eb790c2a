// The particle templates: one prefab "Fx/<Kind>" per particle kind that the
// pool assets under data/Pools name, each a DefaultParticleItem that returns
// to its pool asset, a particle system and a small labelled sprite.
#pragma once

namespace Scenes {

void RegisterFxPrefabs();

}  // namespace Scenes
