// The building panel's picture: an orthographic camera looking at a few
// render objects of its own layer, one per footprint size, and drawing into
// the panel's RawImage. On every panel opening it shows the object of the
// kind's footprint with the kind's sprite (or animator) of the building's
// level, frames it with that object's camera size, and shows the turret of a
// cannon or archer tower. The objects and camera sizes are authored in
// data/Village/BuildingInfoRenderData.json.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/Assets.h"
#include "game/data/container/GameDataContainer.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIBuildingPanelType.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class SpriteRenderer;
class Transform;
namespace render {
class RenderTexture;
}
namespace ui {
class RawImage;
}
}  // namespace engine

namespace InVillage::Buildings {
class BuildingSharedData;
}

namespace InGameUI {

// The authored render objects: the footprint each serves, the camera size
// that frames it and the world size of its picture.
class BuildingInfoRenderData final : public engine::ScriptableObject {
 public:
  struct Entry {
    int scale = 1;
    int orthographicSize = 1;
    float objectSize = 1;
    void FromJson(const engine::Json& json);
  };
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<Entry> renderObjects;
  float turretSize = 1;
  static constexpr const char* kPath = "Village/BuildingInfoRenderData";
};

struct BuildingInfoRenderObject {
  engine::GameObject* object = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::SpriteRenderer* shadowSpriteRenderer = nullptr;
  engine::Animator* animator = nullptr;
  int orthographicSize = 1;
  int scale = 1;

  void SetActive(bool active);
};

class UIBuildingInfoRenderImageController : public engine::MonoBehaviour {
 public:
  // The layer the picture's objects sit on; the picture camera sees only it.
  static constexpr int kPictureLayer = 30;

  void Construct(Global::Data::GameDataContainer* gameDataContainer,
                 InVillage::UIBuildingButtonActionManager* uiBuildingButtonActionManager);

  // Builds the camera and render objects (away from the village, on the
  // picture layer) and points `image` at the camera's picture.
  static UIBuildingInfoRenderImageController* CreateOn(engine::GameObject* owner, engine::ui::RawImage* image);

  // The object shown for the last opening; nullptr when no footprint matched.
  const BuildingInfoRenderObject* Shown() const;

  engine::Camera* renderCamera = nullptr;
  std::vector<BuildingInfoRenderObject> renderObjects;
  engine::GameObject* archerTowerTurret = nullptr;
  engine::GameObject* cannonTurret = nullptr;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnOpenBuildingInfoPanelHandler(InVillage::Buildings::BuildingSharedData* sharedData);

  engine::Subscription _subscription;
  int _shown = -1;
  // The camera and objects, a scene root of their own; they go with the controller.
  engine::WeakRef<engine::GameObject> _pictureRoot;
};

}  // namespace InGameUI
