#pragma once

#include "engine/core/Vec.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace engine {

/// A line through `positions`, drawn as a square beam `width` metres thick so it reads the
/// same from every side without facing any one camera (the debug trace of a shot, a laser).
/// Points are world positions in metres when `useWorldSpace`, otherwise local to the object
/// (the line then moves, turns and scales with it). Colour, picture, `unlit` and `visible`
/// work as on any mesh renderer; lines are unlit by default and never merged into static
/// batches. The beam is rebuilt only in frames where the points or the width changed.
/// Main thread only.
class LineRenderer : public MeshRenderer {
public:
    LineRenderer();

    std::vector<Vec3> positions;
    /// Thickness of the beam in metres.
    float width = 0.05f;
    bool useWorldSpace = true;

    static void describe(TypeBuilder<LineRenderer>& type);
    void onEnable() override;
    void prepareDraw() override;
    Mat4 modelMatrix() const override;

private:
    void rebuild();

    std::vector<Vec3> m_builtPositions;
    float m_builtWidth = -1.0f;
    bool m_built = false;
    bool m_loggedBadPoint = false;
    bool m_loggedBadWidth = false;
};

} // namespace engine
