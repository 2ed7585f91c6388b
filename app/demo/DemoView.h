#pragma once

namespace engine {
class Scene;
}

namespace demo {
/// A scene with nothing to look at (the demo scene is all behaviour) gets a camera, a sun and a
/// few shapes, so a window or a screenshot shows that drawing works.
void addViewIfEmpty(engine::Scene& scene);
}
