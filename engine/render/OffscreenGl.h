#pragma once

#include <memory>

namespace engine {

/// An OpenGL 3.3 core context without any window (EGL on Mesa's surfaceless platform), drawing
/// into its own framebuffer of colour and depth. For screenshots, tests and benchmarks on
/// machines without a display. The context is current on the creating thread while the object
/// lives. Main thread only.
class OffscreenGl {
public:
    /// Null, with the reason logged, when no context can be made.
    static std::unique_ptr<OffscreenGl> create(int width, int height);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    /// The framebuffer to draw into (give it to RenderSystem::createGl).
    unsigned framebuffer() const { return m_framebuffer; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Waits until every command given so far has been carried out.
    void finish() const;

private:
    OffscreenGl() = default;
    bool init(int width, int height);

    void* m_display = nullptr;
    void* m_context = nullptr;
    unsigned m_framebuffer = 0;
    unsigned m_color = 0;
    unsigned m_depth = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace engine
