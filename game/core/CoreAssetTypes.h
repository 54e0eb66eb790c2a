// Registers the core framework's data-asset classes (state machines and
// conditions) under their type names, for assets loaded from data/.
#pragma once

namespace Core {

void RegisterCoreAssetTypes();

}  // namespace Core
