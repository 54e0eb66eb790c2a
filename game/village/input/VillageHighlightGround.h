// The tinted ground plate under a building while it is moved or placed: one
// colour while its footprint is free, another while it is blocked. While the
// plate shows, the building's sprites sort on the moving layer above the rest
// of the village; CompleteTransition puts them back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class SortingGroup;
class SpriteRenderer;
}  // namespace engine

namespace InVillage::Buildings {

class VillageHighlightGround : public engine::MonoBehaviour {
  // First, with sortingGroup below: Start reads them for every building of a
  // village, and the engine asks only for a component's first lines ahead.
  bool _layersRecorded = false;
  // OpenHighlight has put the sprites on the moving layer.
  bool _lifted = false;

 public:
  // Shows the plate on the moving layer; tints it when the state changed.
  void OpenHighlight(bool status);
  void CloseHighlight();
  // Closes only after a free footprint was shown last.
  void CloseHighlightIfCanBuildable();
  // Back to the default layer, each sprite with its recorded order.
  void CompleteTransition();

  bool IsOpen() const { return _isOpen; }
  bool LastStatus() const { return _lastStatus; }
  engine::Color CurrentColor() const { return _currentColor; }

  // Authored.
  engine::SortingGroup* sortingGroup = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::Color trueColor{0.3f, 0.9f, 0.3f, 0.6f};
  engine::Color falseColor{0.95f, 0.25f, 0.2f, 0.6f};
  std::vector<engine::SpriteRenderer*> sprites;
  engine::SortingGroup* defaultSortingGroup = nullptr;
  engine::SortingGroup* movingSpriteReference = nullptr;
  // Sets spriteRenderer (hidden), defaultSortingGroup and movingSpriteReference
  // the first time the highlight is needed; most buildings never move.
  std::function<void(VillageHighlightGround&)> makeParts;

  static constexpr float kColorSeconds = 0.35f;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void MakeParts();
  void RecordSpriteLayers();

  struct SpriteLayer {
    engine::SpriteRenderer* renderer;
    std::string layer;
    int order;
  };
  int GroundOrder() const;
  void StopColorTween();

  engine::Color _currentColor{0, 0, 0, 0};
  bool _isOpen = false;
  engine::tween::Tween _colorTween;
  bool _lastStatus = false;
  std::vector<SpriteLayer> _spriteLayers;
};

}  // namespace InVillage::Buildings
