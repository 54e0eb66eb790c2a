#include "game/village/input/VillageHighlightGround.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/UiTweens.h"

namespace InVillage::Buildings {

// The building's ground order, once it is placed: a template is built where
// it stands, and it moves only through its movement part, which starts with
// it. Taken here, while the new building is at hand, rather than in a start
// pass over a whole village; a building lifted before it starts (a new
// purchase) takes it again then, as it always has.
void VillageHighlightGround::Awake() {
  if (sortingGroup) sortingGroup->sortingOrder = GroundOrder();
}

// The layers CompleteTransition puts back are those the sprites had when the
// part started. Only this part sets them, so they are still those until it
// first lifts the sprites: they are read then, not for every building at load.
// A lift before Start is what Start reads, as it always was.
void VillageHighlightGround::Start() {
  if (!_lifted) return;
  RecordSpriteLayers();
  if (sortingGroup) sortingGroup->sortingOrder = GroundOrder();
}

void VillageHighlightGround::RecordSpriteLayers() {
  if (_layersRecorded) return;
  _layersRecorded = true;
  for (engine::SpriteRenderer* s : sprites)
    if (s) _spriteLayers.push_back({s, s->sortingLayerName, s->sortingOrder});
}

int VillageHighlightGround::GroundOrder() const {
  const engine::Vector3 p = transform()->position();
  return 66 - static_cast<int>((p.x + p.z) * 0.5f);
}

void VillageHighlightGround::StopColorTween() {
  if (_colorTween.IsActive()) _colorTween.Kill();
}

void VillageHighlightGround::MakeParts() {
  if (!makeParts) return;
  auto make = std::move(makeParts);
  makeParts = nullptr;
  make(*this);
}

void VillageHighlightGround::OpenHighlight(bool status) {
  MakeParts();
  if (movingSpriteReference) {
    if (started()) RecordSpriteLayers();
    _lifted = true;
    const std::string& layer = movingSpriteReference->sortingLayerName;
    if (sortingGroup) {
      sortingGroup->sortingLayerName = layer;
      sortingGroup->sortingOrder = 10;
    }
    for (size_t i = 0; i < sprites.size(); ++i)
      if (sprites[i]) {
        sprites[i]->sortingLayerName = layer;
        sprites[i]->sortingOrder = static_cast<int>(i);
      }
  }
  if (!_isOpen && spriteRenderer) spriteRenderer->gameObject()->SetActive(true);
  _isOpen = true;
  if (status == _lastStatus) return;
  _lastStatus = status;
  _currentColor = status ? trueColor : falseColor;
  StopColorTween();
  if (spriteRenderer) _colorTween = engine::tween::ColorTo(spriteRenderer, _currentColor, kColorSeconds);
}

void VillageHighlightGround::CloseHighlight() {
  StopColorTween();
  if (spriteRenderer) {
    spriteRenderer->gameObject()->SetActive(false);
    spriteRenderer->color = engine::Color(0, 0, 0, 0);
  }
  _isOpen = false;
  _currentColor = engine::Color(0, 0, 0, 0);
  _lastStatus = false;
}

void VillageHighlightGround::CloseHighlightIfCanBuildable() {
  if (_lastStatus) CloseHighlight();
}

void VillageHighlightGround::CompleteTransition() {
  MakeParts();
  if (!defaultSortingGroup) return;
  if (started()) RecordSpriteLayers();
  const std::string& layer = defaultSortingGroup->sortingLayerName;
  if (sortingGroup) {
    sortingGroup->sortingLayerName = layer;
    sortingGroup->sortingOrder = GroundOrder();
  }
  for (const SpriteLayer& s : _spriteLayers) {
    s.renderer->sortingLayerName = layer;
    s.renderer->sortingOrder = s.order;
  }
}

}  // namespace InVillage::Buildings
