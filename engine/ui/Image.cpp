/*
 * Draws a sprite or a region of a texture as one tinted quad. Each draw stops if screenQuad finds
 * nothing to show, then works out texture coordinates and adds the quad to the context's list.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine::ui {

void Image::describe(TypeBuilder<Image>& type) {
    describeGraphic(type);
    type.field("sprite", &Image::sprite);
}

void Image::draw(const DrawContext& context) {
    std::array<Vec2, 4> quad;
    if (!screenQuad(context, quad)) return;
    const std::shared_ptr<Sprite>& s = activeSprite();
    DrawList2D::Rect uv{0, 0, 1, 1};
    const Texture* texture = nullptr;
    // An unset or zero-sized texture leaves a plain coloured rectangle, which also avoids dividing
    // by zero below.
    if (s && s->texture && s->texture->width() > 0 && s->texture->height() > 0) {
        texture = s->texture.get();
        const auto w = static_cast<float>(texture->width());
        const auto h = static_cast<float>(texture->height());
        // A sprite at x 64, 32 wide, in a texture 256 wide gives u 0.25 and width 0.125.
        uv = {s->x / w, s->y / h, s->width / w, s->height / h};
    }
    context.list.addQuad(quad.data(), uv, drawColor(), texture);
}

void RawImage::describe(TypeBuilder<RawImage>& type) {
    describeGraphic(type);
    type.field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect);
}

void RawImage::draw(const DrawContext& context) {
    std::array<Vec2, 4> quad;
    if (!screenQuad(context, quad)) return;
    const Vec4 r = uvRect;
    const bool finite = std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z) && std::isfinite(r.w);
    // One non-finite component discards the whole uvRect in favour of the full texture.
    const DrawList2D::Rect uv = finite ? DrawList2D::Rect{r.x, r.y, r.z, r.w} : DrawList2D::Rect{0, 0, 1, 1};
    context.list.addQuad(quad.data(), uv, drawColor(), texture.get());
}

} // namespace engine::ui
