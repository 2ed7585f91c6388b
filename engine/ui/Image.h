#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/AssetFields.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine::ui {

/// A sprite stretched over the element's rectangle, tinted by its colour; without a sprite,
/// a plain rectangle of the colour. A button's picture swap shows its state pictures through
/// the override, leaving `sprite` as the normal picture.
class Image : public Graphic {
public:
    static void describe(TypeBuilder<Image>& type);

    std::shared_ptr<Sprite> sprite;

    /// Shown instead of `sprite` while set.
    void setOverrideSprite(std::shared_ptr<Sprite> s) { m_override = std::move(s); }
    const std::shared_ptr<Sprite>& overrideSprite() const { return m_override; }
    /// The picture drawn now.
    const std::shared_ptr<Sprite>& activeSprite() const { return m_override ? m_override : sprite; }

    void draw(const DrawContext& context) override;

private:
    std::shared_ptr<Sprite> m_override;
};

/// A whole texture (or the part `uvRect` selects) over the element's rectangle.
class RawImage : public Graphic {
public:
    static void describe(TypeBuilder<RawImage>& type);

    std::shared_ptr<Texture> texture;
    /// x, y, width, height in 0..1 of the texture, from its top-left corner.
    Vec4 uvRect{0, 0, 1, 1};

    void draw(const DrawContext& context) override;
};

} // namespace engine::ui
