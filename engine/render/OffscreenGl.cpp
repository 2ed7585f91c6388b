/*
 * Builds a windowless OpenGL context and a framebuffer of fixed size to draw into. create() hands
 * the work to init(), which goes step by step from display to configuration, context and
 * framebuffer, and stops at the first failure with a logged reason. Each handle goes into its
 * member as soon as it exists, so when create() drops a half-built object the destructor can
 * release what was made. The new context stays current on the calling thread, which the
 * framebuffer calls, finish() and the destructor rely on.
 */
#include "engine/render/OffscreenGl.h"

#include "engine/core/Log.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

std::unique_ptr<OffscreenGl> OffscreenGl::create(int width, int height) {
    auto gl = std::unique_ptr<OffscreenGl>(new OffscreenGl());
    if (!gl->init(width, height)) return nullptr;
    return gl;
}

bool OffscreenGl::init(int width, int height) {
    // Out-of-range sizes are adjusted, not refused: 0 becomes 1 and 10000 becomes 8192. Callers
    // should read the real size from width() and height().
    m_width = std::clamp(width, 1, 8192);
    m_height = std::clamp(height, 1, 8192);
    EGLDisplay display = EGL_NO_DISPLAY;
    // Asking with EGL_NO_DISPLAY queries the client extensions, which can be read before a display
    // exists.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        log::error("off-screen drawing: EGL has no surfaceless platform (Mesa's EGL_MESA_platform_surfaceless)");
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        log::error("off-screen drawing: eglInitialize failed");
        return false;
    }
    m_display = display;
    // The bound API decides what eglCreateContext makes, and EGL starts out with OpenGL ES, so
    // this must come first.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        log::error("off-screen drawing: EGL cannot make desktop OpenGL contexts");
        return false;
    }
    // Without EGL_SURFACE_TYPE, EGL would look for configurations that can draw to windows.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count needs its own test.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        log::error("off-screen drawing: no EGL configuration for OpenGL");
        return false;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        log::error("off-screen drawing: no OpenGL 3.3 core context");
        return false;
    }
    // Stored before the framebuffer is built, so that a failure there still lets the destructor
    // destroy the context.
    m_context = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        log::error("off-screen drawing: the context cannot be made current without a surface");
        return false;
    }
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glGenRenderbuffers(1, &m_color);
    glBindRenderbuffer(GL_RENDERBUFFER, m_color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, m_width, m_height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, m_width, m_height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::error("off-screen drawing: the framebuffer is incomplete");
        return false;
    }
    return true;
}

OffscreenGl::~OffscreenGl() {
    if (m_context) {
        // These deletions need the context to be current, so they come before it is released.
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteRenderbuffers(1, &m_color);
        glDeleteRenderbuffers(1, &m_depth);
        // A context that is still current would only be marked for destruction, so it is released
        // first.
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
    }
    // The display stays initialised for the life of the process: the next context reuses it
    // instead of reloading the driver, and the driver's own start-up allocations are not
    // orphaned by unloading it (which the leak checker reports).
}

void OffscreenGl::finish() const { glFinish(); }

} // namespace engine
