// The spotlight's mask shapes, made in memory (there are no art files): a
// soft circle and a rounded rectangle, each an alpha picture that is opaque
// inside the shape and fades to clear over its rim. The sprites and their
// pictures live for the whole process, as sprites do.
#pragma once

namespace engine {
class Sprite;
}
namespace engine::render {
class Texture;
}

namespace Global::Tutorial {

// Alpha 1 out to 0.75 of the radius, then fading to 0 at the picture's edge.
engine::Sprite* SoftCircleMask();
// Alpha 1 inside a rectangle with corners rounded by a quarter of the short
// side, fading to 0 over the outer eighth.
engine::Sprite* RoundedRectangleMask();

// Fill a picture of any size with the shape, stretched over it.
void FillSoftCircle(engine::render::Texture& texture);
void FillRoundedRectangle(engine::render::Texture& texture);

}  // namespace Global::Tutorial
