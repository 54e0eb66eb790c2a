/*
 * Maps a typed particle kind to a pool and fetches an object from it. Read fills the lists from
 * the asset's JSON and has to run before Initialize, which goes through them to create the pools.
 * GetParticle searches its list without waiting and passes the pool to FetchFrom, which takes the
 * permit, awaits the pool and looks up the particle component. A new kind family needs a line in
 * ForEachList, ListFor and Read, as well as an alternative in ParticleKind.
 */
#include "game/core/particles/DefaultParticleFactory.h"

#include <exception>
#include <string>
#include <type_traits>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Json.h"
#include "game/core/particles/IParticleObject.h"
#include "game/core/pools/IPoolObject.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManagerProvider.h"

namespace EcsParticleSystem {

namespace {

// Fills a local list first and moves it into out at the end, so an error part way leaves out as it
// was. A missing or null field also leaves out alone, while an empty list clears it.
template <class Entry>
void ReadEntries(const engine::Json& json, const char* key, engine::AssetReader& reader, std::vector<Entry>& out) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return;
  if (!it->is_array()) throw engine::ParseError(std::string("Field '") + key + "' must be a list");
  std::vector<Entry> entries;
  for (size_t i = 0; i < it->size(); ++i) {
    const engine::Json& item = (*it)[i];
    Entry entry;
    try {
      engine::json::Read(item, "Type", entry.Type);
    } catch (const engine::json::FieldError& e) {
      // Rethrown with the position in front, so a bad Type in the third entry is reported as
      // "_particlesNormal[2].Type".
      throw engine::json::FieldError(std::string(key) + "[" + std::to_string(i) + "]." + e.field(), e.problem());
    }
    // Optional: without this field the entry is still added, with a null pool.
    if (auto pool = item.find("ParticlePool"); pool != item.end())
      entry.ParticlePool = reader.Ref<Zarn::PoolSystem::Pool>(*pool);
    entries.push_back(entry);
  }
  out = std::move(entries);
}

}  // namespace

// The lists have different entry types, so fn has to be generic, such as a lambda with an auto
// parameter.
template <class Fn>
void DefaultParticleFactory::ForEachList(Fn&& fn) {
  fn(_particlesNormal);
  fn(_particlesCharacterProjectileDamage);
  fn(_beforeProjectileDamage);
  fn(_villageParticleObjectData);
  fn(_warZoneParticleObjectData);
  fn(_buildingDamageObjectData);
  fn(_characterMeleeObjectData);
}

// The list is chosen at compile time. The condition in the final assert depends on E, so it fails
// only when an unlisted type is really asked for.
template <class E>
auto& DefaultParticleFactory::ListFor() {
  if constexpr (std::is_same_v<E, ParticleTestType>)
    return _particlesNormal;
  else if constexpr (std::is_same_v<E, ProjectileDamageParticleType>)
    return _particlesCharacterProjectileDamage;
  else if constexpr (std::is_same_v<E, BeforeProjectileParticleType>)
    return _beforeProjectileDamage;
  else if constexpr (std::is_same_v<E, VillageParticleType>)
    return _villageParticleObjectData;
  else if constexpr (std::is_same_v<E, WarZoneParticleType>)
    return _warZoneParticleObjectData;
  else if constexpr (std::is_same_v<E, BuildingDamageType>)
    return _buildingDamageObjectData;
  else if constexpr (std::is_same_v<E, CharacterMeleeDamageType>)
    return _characterMeleeObjectData;
  else
    static_assert(sizeof(E) == 0, "Invalid particle data type");
}

void DefaultParticleFactory::Initialize() {
  auto& provider = Brisvald::PoolManagerProvider::PoolProvider();
  ForEachList([&](auto& list) {
    for (auto& entry : list) provider.InitializePool(entry.ParticlePool, {});
  });
}

void DefaultParticleFactory::Destructor() {
  auto& provider = Brisvald::PoolManagerProvider::PoolProvider();
  ForEachList([&](auto& list) {
    for (auto& entry : list) provider.DestroyPool(entry.ParticlePool, true);
  });
}

engine::Task<IParticleObject*> DefaultParticleFactory::GetParticle(ParticleKind type, engine::Vector3 spawnPosition,
                                                                   engine::Quaternion spawnRotation, bool isMove) {
  (void)spawnPosition;
  (void)spawnRotation;
  (void)isMove;
  // The error travels in the returned task, so the caller meets it on awaiting, not at the call.
  if (std::holds_alternative<int32_t>(type))
    return engine::Task<IParticleObject*>::FromException(
        std::make_exception_ptr(engine::ArgumentError("Unsupported particle type")));
  Zarn::PoolSystem::Pool* pool = nullptr;
  // Kept apart from pool, because a matching entry may hold a null pool and still counts as found.
  bool found = false;
  std::visit(
      [&](auto kind) {
        using E = decltype(kind);
        // The visitor is compiled for every alternative, int32_t too, and without this test
        // ListFor would hit its assert.
        if constexpr (!std::is_same_v<E, int32_t>) {
          // The first entry of the kind; later ones are never used.
          for (auto& entry : ListFor<E>())
            if (entry.Type == kind) {
              pool = entry.ParticlePool;
              found = true;
              return;
            }
        }
      },
      type);
  // A kind with no entry gives a finished task holding nullptr and never waits for the permit.
  if (!found) return engine::Task<IParticleObject*>::FromResult(nullptr);
  return FetchFrom(pool);
}

engine::Task<IParticleObject*> DefaultParticleFactory::FetchFrom(Zarn::PoolSystem::Pool* pool) {
  // Stays outside the try block: if the wait itself throws, no permit was taken and none may be
  // released.
  co_await _semaphore.WaitAsync();
  // Released by hand on every path: a guard in this frame would run again
  // if the frame were freed unresumed at shutdown.
  IParticleObject* result = nullptr;
  try {
    Zarn::PoolSystem::IPoolObject* object = co_await Brisvald::PoolManagerProvider::PoolProvider().GetObject(pool, {});
    // The result stays nullptr when the pool gives no object, the object has no usable scene
    // object, or that one lacks the component.
    if (object)
      if (engine::GameObject* go = object->GetSceneObject()) result = go->GetComponent<IParticleObject>();
  } catch (...) {
    // The permit goes back before the error moves on; otherwise every later fetch would wait
    // forever.
    _semaphore.Release();
    throw;
  }
  _semaphore.Release();
  co_return result;
}

// The lists are replaced one after another, so an error in a later field leaves the earlier ones
// already updated.
void DefaultParticleFactory::Read(const engine::Json& json, engine::AssetReader& reader) {
  ReadEntries(json, "_particlesNormal", reader, _particlesNormal);
  ReadEntries(json, "_particlesCharacterProjectileDamage", reader, _particlesCharacterProjectileDamage);
  ReadEntries(json, "_beforeProjectileDamage", reader, _beforeProjectileDamage);
  ReadEntries(json, "_villageParticleObjectData", reader, _villageParticleObjectData);
  ReadEntries(json, "_warZoneParticleObjectData", reader, _warZoneParticleObjectData);
  ReadEntries(json, "_buildingDamageObjectData", reader, _buildingDamageObjectData);
  ReadEntries(json, "_characterMeleeObjectData", reader, _characterMeleeObjectData);
}

}  // namespace EcsParticleSystem
