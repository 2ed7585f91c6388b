/*
 * Draws the camera passes of a frame plan and the 2D overlay with OpenGL, in the context current
 * on the calling thread. After `create` has built the shared programs and buffers, `drawFrame`
 * hands each pass to `drawPass`, which packs the instances and has `drawBatches` upload meshes,
 * textures and shader variants as they are first met. Uploads are cached by id and version, and a
 * changed version sends the data again. Each use stamps the entry with the frame counter, by which
 * `collectGarbage` finds stale ones. `drawOverlay` draws over what the passes left, so it follows
 * `drawFrame`.
 */
#include "engine/render/internal/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/GlShaders.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

namespace {

// Uploads not drawn for this many frames are freed.
constexpr std::uint64_t kKeepFrames = 300;

// Returns 0 after logging the driver's message when the compile fails. `defines` goes between the
// version line and the body because GLSL wants #version first, so `body` must not bring a version
// line of its own.
unsigned compile(GLenum kind, const char* body, bool desktop, const char* what, const std::string& defines) {
    const std::string source = std::string(desktop ? "#version 330 core\n" : "#version 300 es\n") + defines + body;
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {0};
        glGetShaderInfoLog(shader, sizeof info - 1, nullptr, info);
        log::error(cat("renderer: the ", what, " shader does not compile: ", info));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Both stages get the same `defines`, so the two halves of a variant agree on what is switched on.
// Returns 0 when a compile or the link fails.
unsigned link(const char* vertex, const char* fragment, bool desktop, const char* what, const std::string& defines = {}) {
    const unsigned vs = compile(GL_VERTEX_SHADER, vertex, desktop, what, defines);
    const unsigned fs = compile(GL_FRAGMENT_SHADER, fragment, desktop, what, defines);
    if (!vs || !fs) return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {0};
        glGetProgramInfoLog(program, sizeof info - 1, nullptr, info);
        log::error(cat("renderer: the ", what, " shaders do not link: ", info));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Uploads the smaller levels of the bound texture, each the 2 x 2 average of the one above.
// Made here rather than by the driver: a software driver builds its mipmaps with shaders of its
// own, compiled at megabytes apiece, for a job a loop does as fast.
void uploadMipmaps(const Texture& texture) {
    int w = texture.width(), h = texture.height();
    const std::uint8_t* above = texture.pixels().data();
    std::vector<std::uint8_t> from, to;
    // Runs until both sides are 1, since a mipmapped filter needs the full chain: 5 x 2 gives 2 x
    // 1, then 1 x 1.
    for (int level = 1; w > 1 || h > 1; ++level) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        to.resize(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh) * 4);
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x) {
                // The clamps matter once a side is down to 1: both samples then read column 0. On
                // an odd side the last column goes unread: with w = 5, x = 1 reads columns 2 and
                // 3, not 4.
                const int x0 = std::min(x * 2, w - 1), x1 = std::min(x * 2 + 1, w - 1);
                const int y0 = std::min(y * 2, h - 1), y1 = std::min(y * 2 + 1, h - 1);
                const auto at = [&](int px, int py) {
                    return above + (static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)) * 4;
                };
                const std::uint8_t *a = at(x0, y0), *b = at(x1, y0), *c = at(x0, y1), *d = at(x1, y1);
                std::uint8_t* out = &to[(static_cast<std::size_t>(y) * static_cast<std::size_t>(nw) + static_cast<std::size_t>(x)) * 4];
                // Adding 2 before the division rounds to nearest: 10, 10, 11 and 11 sum to 42 and
                // give 11, not 10.
                for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
            }
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, to.data());
        // Keeps the level just made in `from` while the next is written to `to`; otherwise the
        // loop would overwrite the pixels it is averaging.
        from.swap(to);
        above = from.data();
        w = nw;
        h = nh;
    }
}

// Instance attributes follow the mesh's four (position, normal, uv, colour).
constexpr unsigned kFirstInstanceAttribute = 4;
constexpr unsigned kInstanceAttributes = 5;

} // namespace

// Asks GL once per name and remembers the answer, -1 included. GL ignores writes to location -1,
// so setPassUniforms can send the same set to variants that lack some uniforms.
int GlBackend::Program::at(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    const int loc = glGetUniformLocation(id, name);
    uniforms.emplace(name, loc);
    return loc;
}

std::unique_ptr<GlBackend> GlBackend::create(unsigned framebuffer) {
    auto backend = std::unique_ptr<GlBackend>(new GlBackend());
    if (!backend->init(framebuffer)) return nullptr;
    return backend;
}

bool GlBackend::init(unsigned framebuffer) {
    m_framebuffer = framebuffer;
    m_desktop = epoxy_is_desktop_gl();
    // epoxy_gl_version gives ten times the major version plus the minor, so 3.3 is 33 and ES 3.0
    // is 30.
    if (epoxy_gl_version() < (m_desktop ? 33 : 30)) {
        log::error(cat("renderer: OpenGL ", m_desktop ? "3.3" : "ES 3.0", " or newer is needed, this context has ",
                       epoxy_gl_version() / 10, ".", epoxy_gl_version() % 10));
        return false;
    }
    // The plainest mesh variant proves the mesh shaders build here; the others are built when
    // first drawn with (see meshProgram).
    if (!meshProgram(0)) return false;
    m_sky.id = link(shaders::kSkyVertex, shaders::kSkyFragment, m_desktop, "sky");
    m_overlay.id = link(shaders::kOverlayVertex, shaders::kOverlayFragment, m_desktop, "overlay");
    if (!m_sky.id || !m_overlay.id) return false;

    glGenVertexArrays(1, &m_emptyVao);
    glGenBuffers(1, &m_instanceBuffer);
    glGenBuffers(1, &m_whiteColors);
    glGenVertexArrays(1, &m_overlayVao);
    glGenBuffers(1, &m_overlayVertices);
    glGenBuffers(1, &m_overlayIndices);
    // The vertex array records the attribute layout and the index buffer bound along with it, so
    // drawOverlay only refills the two buffers. Unbinding the index buffer before the vertex array
    // would lose that link.
    glBindVertexArray(m_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_overlayVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_overlayIndices);
    const auto stride = static_cast<GLsizei>(sizeof(DrawList2D::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawList2D::Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawList2D::Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(DrawList2D::Vertex, rgba)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glUseProgram(m_overlay.id);
    glUniform1i(m_overlay.at("uTexture"), 0);
    glUseProgram(0);
    return true;
}

// Needs the context of the uploads to be current. The delete calls ignore the name 0, which
// `colorBuffer` holds for a mesh drawn in white.
GlBackend::~GlBackend() {
    for (auto& [id, m] : m_meshes) {
        glDeleteVertexArrays(1, &m.vao);
        const unsigned buffers[3] = {m.vertexBuffer, m.colorBuffer, m.indexBuffer};
        glDeleteBuffers(3, buffers);
    }
    for (auto& [id, t] : m_textures) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &m_white);
    glDeleteVertexArrays(1, &m_emptyVao);
    glDeleteBuffers(1, &m_instanceBuffer);
    glDeleteBuffers(1, &m_whiteColors);
    glDeleteVertexArrays(1, &m_overlayVao);
    glDeleteBuffers(1, &m_overlayVertices);
    glDeleteBuffers(1, &m_overlayIndices);
    for (Program& program : m_mesh) glDeleteProgram(program.id);
    glDeleteProgram(m_sky.id);
    glDeleteProgram(m_overlay.id);
}

// `variant` is a bit set from 0 to 3: 1 for a picture, 2 for spot or point lights. It is built on
// first request. A failure is remembered and gives null from then on, or each batch would compile
// it again and log the same error. A build leaves the new program in use, so callers bind the one
// they want afterwards.
GlBackend::Program* GlBackend::meshProgram(int variant) {
    Program& program = m_mesh[variant];
    if (!program.id && !m_meshFailed[variant]) {
        // Each variant costs the software driver megabytes of compiled code, and a scene without
        // spot or point lights never needs half of them.
        const std::string defines = std::string(variant & 1 ? "#define TEXTURED\n" : "") + (variant & 2 ? "#define LOCAL_LIGHTS\n" : "");
        program.id = link(shaders::kMeshVertex, shaders::kMeshFragment, m_desktop, "mesh", defines);
        if (!program.id) {
            m_meshFailed[variant] = true;
            return nullptr;
        }
        glUseProgram(program.id);
        glUniform1i(program.at("uTexture"), 0);
    }
    return program.id ? &program : nullptr;
}

int GlBackend::meshVariantsBuilt() const {
    return static_cast<int>(
        std::count_if(std::begin(m_mesh), std::end(m_mesh), [](const Program& p) { return p.id != 0; }));
}

// Sends the data when the mesh is new or its version differs, so an edit without a new version
// leaves the old shape on the GPU. An unchanged mesh returns before its vertex array is bound, so
// the caller has to bind it before drawing.
GlBackend::GpuMesh& GlBackend::upload(const Mesh& mesh) {
    GpuMesh& gpu = m_meshes[mesh.id()];
    gpu.lastUsed = m_frame;
    if (gpu.vao && gpu.version == mesh.version()) return gpu;
    const bool fresh = !gpu.vao;
    if (fresh) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vao);
    if (fresh)
        for (unsigned a = 0; a < kInstanceAttributes; ++a) {
            glEnableVertexAttribArray(kFirstInstanceAttribute + a);
            glVertexAttribDivisor(kFirstInstanceAttribute + a, 1);
        }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Mesh::Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Mesh::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Mesh::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Mesh::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Mesh::Vertex, uv)));
    // Vertex colours always come from an array, white when the mesh has none: the driver builds
    // its vertex code per attribute layout, and a second layout would be a second build to wait for.
    if (mesh.colors.size() == mesh.vertices.size() && !mesh.colors.empty()) {
        if (!gpu.colorBuffer) glGenBuffers(1, &gpu.colorBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.colorBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.colors.size() * 4), mesh.colors.data(),
                     GL_STATIC_DRAW);
    } else {
        // A mesh without one colour per vertex gives up its own buffer and reads the shared white
        // store. That store must hold at least as many entries as the mesh has vertices, or the
        // draw would read past its end.
        if (gpu.colorBuffer) glDeleteBuffers(1, &gpu.colorBuffer);
        gpu.colorBuffer = 0;
        whiteColors(mesh.vertices.size());
        glBindBuffer(GL_ARRAY_BUFFER, m_whiteColors);
    }
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 4, nullptr);
    // This binding is stored in the vertex array still bound from above, which is why drawBatches
    // needs no index buffer bind.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * 4), mesh.indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    gpu.version = mesh.version();
    return gpu;
}

// After a store of 1000, a request for 1200 makes max(1200, 2000) = 2000, so small increases do
// not resend it each time. The buffer keeps its name, so vertex arrays set up earlier stay valid.
void GlBackend::whiteColors(std::size_t count) {
    if (count <= m_whiteCount) return;
    // Grown in steps, each store white throughout; meshes already pointing at it read the new one.
    m_whiteCount = std::max<std::size_t>(count, m_whiteCount * 2);
    const std::vector<std::uint32_t> white(m_whiteCount, 0xffffffffu);
    glBindBuffer(GL_ARRAY_BUFFER, m_whiteColors);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(white.size() * 4), white.data(), GL_STATIC_DRAW);
}

// Binds to the active texture unit, uploading what is missing, and returns the GL name. A null or
// zero-sized texture becomes the white pixel. A smooth picture first used by the overlay gains its
// mipmaps when a mesh later draws with it.
unsigned GlBackend::bind(const Texture* texture, bool forMeshes) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        glBindTexture(GL_TEXTURE_2D, m_white);
        return m_white;
    }
    GpuTexture& gpu = m_textures[texture->id()];
    gpu.lastUsed = m_frame;
    const bool fresh = !gpu.id;
    if (fresh) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    bool changed = fresh || gpu.version != texture->version();
    if (changed) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gpu.version = texture->version();
        // A new level 0 makes the smaller levels stale. Clearing the flag has them rebuilt for
        // meshes, and otherwise the filter chosen below stops using them.
        gpu.mipmapped = false;
    }
    // Pictures on meshes are seen shrunk far away: they get mipmaps (and repeat). Overlay
    // pictures are drawn near their own size and may change every frame (the glyph atlas),
    // so they skip the cost.
    if (forMeshes && !gpu.mipmapped && texture->smooth) {
        uploadMipmaps(*texture);
        gpu.mipmapped = true;
        changed = true;
    }
    if (changed || gpu.smooth != texture->smooth) {
        gpu.smooth = texture->smooth;
        const GLint mag = texture->smooth ? GL_LINEAR : GL_NEAREST;
        // Until the smaller levels exist the filter must not ask for them: GL treats a texture
        // with missing levels as incomplete.
        const GLint min = gpu.mipmapped ? GL_LINEAR_MIPMAP_LINEAR : mag;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        const GLint wrap = gpu.mipmapped ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    return gpu.id;
}

void GlBackend::drawFrame(const FramePlan& plan, int width, int height) {
    ++m_frame;
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // glClear obeys the scissor box and the depth mask, so both are reset before it.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1.0f);
    // A first camera that covers the whole screen and fills its colour (sky or solid) clears it
    // itself; only otherwise is the frame cleared here, so no pixel is cleared twice. One that
    // keeps the colour (a rifle view left on alone) would show the picture of an older frame.
    const bool firstCovers = !plan.passes.empty() &&
                             (plan.passes[0].clear == CameraClear::Skybox || plan.passes[0].clear == CameraClear::SolidColor) &&
                             plan.passes[0].viewport.x <= 0 && plan.passes[0].viewport.y <= 0 &&
                             plan.passes[0].viewport.z >= static_cast<float>(width) &&
                             plan.passes[0].viewport.w >= static_cast<float>(height);
    if (!firstCovers) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (std::size_t i = 0; i < plan.passes.size(); ++i)
        drawPass(plan.passes[i], plan.environment, width, height, i == 0 && firstCovers);
}

// Draws one camera in a fixed order: clear, opaque items, sky, blended items. The sky relies on
// the depth the opaque items wrote, and blended items need both behind them to mix with.
void GlBackend::drawPass(const CameraPass& pass, const EnvironmentData& env, int width, int height, bool first) {
    const int x = static_cast<int>(std::lround(pass.viewport.x)), y = static_cast<int>(std::lround(pass.viewport.y));
    // Position and size are rounded separately, so the size is cut to what is left of the screen.
    // On a screen 1281 wide, x = 640.5 and width 640.5 both round to 641, and the width is cut to
    // 640.
    const int w = std::min(static_cast<int>(std::lround(pass.viewport.z)), width - x);
    const int h = std::min(static_cast<int>(std::lround(pass.viewport.w)), height - y);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    const bool partial = x > 0 || y > 0 || w < width || h < height;
    // glViewport does not limit glClear, so without the scissor a camera on part of the screen
    // would clear the rest as well.
    if (partial) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
    }
    glDepthMask(GL_TRUE);
    switch (pass.clear) {
    case CameraClear::Skybox:
        // The sky covers every pixel no object does, so the colour needs no clearing.
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::SolidColor:
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClear::Nothing:
        if (first) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }

    glEnable(GL_DEPTH_TEST);
    // LEQUAL rather than LESS, because the sky's depth at the far plane equals the cleared value
    // of 1.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    const bool localLights = !pass.local.empty();
    // drawBatches reads these two when it first meets a variant in the pass. They point at the
    // caller's objects and hold good only during this call.
    m_pass = &pass;
    m_environment = &env;
    // A program keeps its uniforms between passes, so each variant must take this pass's camera
    // and lights before its first draw. Opaque and blended batches share the flags, so that
    // happens once per variant.
    for (bool& ready : m_passUniformsSet) ready = false;
    glActiveTexture(GL_TEXTURE0);
    fillInstances(pass);
    drawBatches(pass.opaque, pass.opaqueBatches, 0, localLights);

    // The sky fills what no opaque object covered, at the far plane, so it costs one pass over
    // the empty pixels only.
    if (pass.clear == CameraClear::Skybox) {
        glDepthMask(GL_FALSE);
        glUseProgram(m_sky.id);
        const Mat4 inv = pass.viewProjection.inverse();
        glUniformMatrix4fv(m_sky.at("uInverseViewProjection"), 1, GL_FALSE, inv.m);
        const Color horizon = env.fogMode ? env.fogColor : env.skyHorizon;
        glUniform3f(m_sky.at("uTop"), env.skyTop.r, env.skyTop.g, env.skyTop.b);
        glUniform3f(m_sky.at("uHorizon"), horizon.r, horizon.g, horizon.b);
        // The triangle has no vertex data, but a core profile refuses to draw without a vertex
        // array, so an empty one is bound.
        glBindVertexArray(m_emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++m_drawCalls;
        glDepthMask(GL_TRUE);
    }

    if (!pass.blended.empty()) {
        glEnable(GL_BLEND);
        // Alpha takes the factor ONE so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
        // 1 x 0.5 = 1, where SRC_ALPHA would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended items are still tested against the opaque depth but write none, so one does not
        // hide another.
        glDepthMask(GL_FALSE);
        drawBatches(pass.blended, pass.blendedBatches, pass.opaque.size(), localLights);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    if (partial) glDisable(GL_SCISSOR_TEST);
}

void GlBackend::setPassUniforms(Program& program, const CameraPass& pass, const EnvironmentData& env) {
    glUseProgram(program.id);
    glUniformMatrix4fv(program.at("uViewProjection"), 1, GL_FALSE, pass.viewProjection.m);
    glUniform3f(program.at("uAmbient"), env.ambient.r, env.ambient.g, env.ambient.b);
    glUniform3f(program.at("uCameraPosition"), pass.position.x, pass.position.y, pass.position.z);
    float dirs[12] = {0}, dirColors[12] = {0};
    const int nd = static_cast<int>(std::min<std::size_t>(pass.directional.size(), 4));
    for (int i = 0; i < nd; ++i) {
        const LightData& l = pass.directional[static_cast<std::size_t>(i)];
        dirs[i * 3] = l.direction.x, dirs[i * 3 + 1] = l.direction.y, dirs[i * 3 + 2] = l.direction.z;
        dirColors[i * 3] = l.color.x, dirColors[i * 3 + 1] = l.color.y, dirColors[i * 3 + 2] = l.color.z;
    }
    glUniform1i(program.at("uDirectionalCount"), nd);
    glUniform3fv(program.at("uDirectionalDirection"), 4, dirs);
    glUniform3fv(program.at("uDirectionalColor"), 4, dirColors);
    float pos[32] = {0}, dir[32] = {0}, col[32] = {0};
    const int nl = static_cast<int>(std::min<std::size_t>(pass.local.size(), 8));
    for (int i = 0; i < nl; ++i) {
        const LightData& l = pass.local[static_cast<std::size_t>(i)];
        float* p = pos + i * 4;
        float* d = dir + i * 4;
        float* c = col + i * 4;
        // Each light fills one vec4 in each of the three arrays, with its range and the two cone
        // cosines in the spare fourth floats. Light 2 starts at float 8.
        p[0] = l.position.x, p[1] = l.position.y, p[2] = l.position.z, p[3] = l.range;
        d[0] = l.direction.x, d[1] = l.direction.y, d[2] = l.direction.z, d[3] = l.cosOuter;
        c[0] = l.color.x, c[1] = l.color.y, c[2] = l.color.z, c[3] = l.cosInner;
    }
    glUniform1i(program.at("uLocalCount"), nl);
    glUniform4fv(program.at("uLocalPosition"), 8, pos);
    glUniform4fv(program.at("uLocalDirection"), 8, dir);
    glUniform4fv(program.at("uLocalColor"), 8, col);
    glUniform4f(program.at("uFogColor"), env.fogColor.r, env.fogColor.g, env.fogColor.b, 1);
    glUniform4f(program.at("uFog"), static_cast<float>(env.fogMode), env.fogDensity, env.fogStart, env.fogEnd);
}

// Lays out the instances of the whole pass, opaque items first, so blended item i sits at
// opaque.size() + i. drawPass gives drawBatches that same offset, so the two must change together.
void GlBackend::fillInstances(const CameraPass& pass) {
    m_instances.resize(pass.opaque.size() + pass.blended.size());
    Instance* out = m_instances.data();
    for (const std::vector<DrawItem>* list : {&pass.opaque, &pass.blended})
        for (const DrawItem& item : *list) {
            std::copy(item.model.m, item.model.m + 16, out->model);
            for (int c = 0; c < 3; ++c) {
                const float* col = item.model.m + c * 4;
                // In an affine matrix the fourth float of these three columns is 0, so it can
                // carry 1 / squared length. An axis scaled by 2 has sq = 4 and factor 0.25; the
                // column times 0.25 has length 0.5, the inverse scale that normals need.
                const float sq = col[0] * col[0] + col[1] * col[1] + col[2] * col[2];
                // A flattened object has no sensible normals; any finite factor will do.
                out->model[c * 4 + 3] = sq > 1e-20f && std::isfinite(sq) ? 1.0f / sq : 1.0f;
            }
            out->tint[0] = item.color.r, out->tint[1] = item.color.g, out->tint[2] = item.color.b, out->tint[3] = item.color.a;
            ++out;
        }
}

// Runs after fillInstances for the same pass; `firstInstance` is where this list starts in
// m_instances. With 10 opaque items, a blended batch whose `first` is 3 reads from instance 13. A
// batch is skipped when it is empty, reaches past the list, has no indices or has no working
// program.
void GlBackend::drawBatches(const std::vector<DrawItem>& items, const std::vector<DrawBatch>& batches, std::size_t firstInstance,
                            bool localLights) {
    Program* current = nullptr;
    for (const DrawBatch& batch : batches) {
        if (batch.count == 0 || batch.first + batch.count > items.size()) continue;
        const DrawItem& item = items[batch.first];
        GpuMesh& gpu = upload(*item.mesh);
        if (gpu.indexCount == 0) continue;
        // A textured, lit item in a pass with local lights gives 1 | 2 = 3; the same item unlit
        // gives 1.
        const int variant = (item.texture ? 1 : 0) | (localLights && !item.unlit ? 2 : 0);
        Program* program = meshProgram(variant);
        if (!program) continue;
        if (program != current) {
            glUseProgram(program->id);
            current = program;
            if (!m_passUniformsSet[variant]) {
                setPassUniforms(*program, *m_pass, *m_environment);
                m_passUniformsSet[variant] = true;
            }
        }
        // Set per batch because a variant does not settle it: without local lights, lit and unlit
        // items share a program.
        glUniform1i(program->at("uUnlit"), item.unlit ? 1 : 0);
        if (item.texture) bind(item.texture, true);
        // The pointers set below are recorded in the bound vertex array, so this mesh's must be
        // bound before them.
        glBindVertexArray(gpu.vao);
        // Each batch's instances in a store of their own, read from its start. Pointing into one
        // buffer for the whole pass instead puts the batch's offset into the attribute layout,
        // and the software driver builds vertex code for every layout it meets: every new
        // offset, a new build of a tenth of a second or more in the middle of play.
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.count * sizeof(Instance)),
                     m_instances.data() + firstInstance + batch.first, GL_STREAM_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        // Byte offsets 0, 16, 32 and 48 are the matrix columns, 64 the tint.
        for (unsigned a = 0; a < kInstanceAttributes; ++a)
            glVertexAttribPointer(kFirstInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(a * 4 * sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
        ++m_drawCalls;
    }
}

// Sends the vertices and indices once for the whole list, then draws each batch from its own range
// of indices. There is no depth test, so a later batch covers an earlier one.
void GlBackend::drawOverlay(const DrawList2D& overlay, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    if (overlay.empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_overlay.id);
    glUniform2f(m_overlay.at("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(m_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_overlayVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.vertices().size() * sizeof(DrawList2D::Vertex)),
                 overlay.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_overlayIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.indices().size() * 4), overlay.indices().data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawList2D::Batch& batch : overlay.batches()) {
        if (batch.clip.width > 0 && batch.clip.height > 0) {
            glEnable(GL_SCISSOR_TEST);
            const int cx = static_cast<int>(std::floor(batch.clip.x));
            // The clip counts y down from the top, GL's scissor up from the bottom: on a screen
            // 720 high, a clip at y = 100 and 50 high starts at 720 - 100 - 50 = 570.
            const int cy = static_cast<int>(std::floor(static_cast<float>(height) - batch.clip.y - batch.clip.height));
            glScissor(cx, cy, static_cast<int>(std::ceil(batch.clip.width)), static_cast<int>(std::ceil(batch.clip.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        bind(batch.texture, false);
        // The last argument is a byte offset into the bound index buffer: firstIndex 6 is byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.firstIndex) * 4));
        ++m_drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// `out` must hold width x height x 4 bytes. GL counts x and y from the bottom-left corner and
// returns the bottom row first. The call waits for pending drawing to finish.
void GlBackend::read(int x, int y, int width, int height, std::uint8_t* out) const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

int GlBackend::pictureKind(const Texture& texture) {
    // A power of two has a single bit set, which n & (n - 1) clears: 256 & 255 is 0, while 100 &
    // 99 is 96.
    const auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    return (texture.smooth ? kSmooth : 0) | (powerOfTwo(texture.width()) ? kWidePowerOfTwo : 0) |
           (powerOfTwo(texture.height()) ? kHighPowerOfTwo : 0);
}

// Draws throwaway items so that the driver builds its code now rather than in the middle of play.
// It can be called again: kinds and the overlay already warmed are skipped, so a later call costs
// only what is new.
void GlBackend::warmShaders(const std::vector<const Texture*>& meshPictures, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The scene's own pictures go up now too (with their mipmaps), rather than in its first frame.
    std::vector<int> meshPictureKinds;
    for (const Texture* picture : meshPictures)
        if (picture) {
            meshPictureKinds.push_back(pictureKind(*picture));
            bind(picture, true);
        }
    // One triangle beyond the far plane: clipped away whole, yet each draw makes the driver
    // build the code for the state it is drawn in.
    Mesh mesh;
    mesh.vertices = {{{0, 0, 2}, {0, 0, 1}, {0, 0}}, {{1, 0, 2}, {0, 0, 1}, {1, 0}}, {{0, 1, 2}, {0, 0, 1}, {0, 1}}};
    mesh.indices = {0, 1, 2};
    mesh.touch();
    // Pictures of each kind asked for: the driver's code differs by filtering and by whether
    // the sides are powers of two, not by the picture.
    std::vector<std::unique_ptr<Texture>> pictures;
    // Makes a small white picture, with side 4 where a power of two is wanted and 3 where not.
    // `pictures` owns it until the call ends, because the draw items keep only a plain pointer.
    const auto pictureOf = [&pictures](int kind) {
        const int w = kind & kWidePowerOfTwo ? 4 : 3, h = kind & kHighPowerOfTwo ? 4 : 3;
        auto picture = std::make_unique<Texture>("warming", w, h,
                                                 std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255));
        picture->smooth = (kind & kSmooth) != 0;
        pictures.push_back(std::move(picture));
        return pictures.back().get();
    };
    std::vector<int> kinds = meshPictureKinds;
    // -1 stands for no picture, which warms untextured drawing too. The sort must come before
    // std::unique, which drops only equal neighbours: 3, 7, 3 and -1 become -1, 3, 7.
    kinds.push_back(-1);
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    std::vector<const Texture*> warming;
    for (int kind : kinds) {
        if (std::find(m_warmedKinds.begin(), m_warmedKinds.end(), kind) != m_warmedKinds.end()) continue;
        m_warmedKinds.push_back(kind);
        warming.push_back(kind < 0 ? nullptr : pictureOf(kind));
    }
    if (warming.empty() && m_overlayWarmed) return;

    CameraPass pass;
    pass.viewport = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    pass.clear = CameraClear::DepthOnly;
    for (const Texture* picture : warming) {
        DrawItem item;
        item.mesh = &mesh;
        item.texture = picture;
        // The size is read before the item is added, so it is that item's index. One batch per
        // picture gives each kind its own draw, both opaque and blended because the blend state
        // differs.
        pass.opaqueBatches.push_back({static_cast<std::uint32_t>(pass.opaque.size()), 1});
        pass.opaque.push_back(item);
        pass.blendedBatches.push_back({static_cast<std::uint32_t>(pass.blended.size()), 1});
        pass.blended.push_back(item);
    }
    if (!pass.opaque.empty()) {
        const EnvironmentData environment;
        // With no local light, the null picture takes mesh variant 0 and the others 1; the second
        // call takes 2 and 3.
        drawPass(pass, environment, width, height, false);
        // Again with a point light in the pass: the variants lit by spot and point lights.
        pass.local.push_back(LightData{LightType::Point, {}, {0, 0, 1}, {1, 1, 1}, 1.0f, -2.0f, -2.0f});
        drawPass(pass, environment, width, height, false);
    }

    // The overlay: untextured quads (drawn with the white picture), and smooth pictures with
    // sides of powers of two (the glyph pages, most of the HUD) and without (advert pictures).
    if (!m_overlayWarmed) {
        DrawList2D overlay;
        // The quad spans -8 to -4 on both axes, outside the screen's top-left corner, so nothing
        // shows.
        const DrawList2D::Rect away{-8, -8, 4, 4}, whole{0, 0, 1, 1};
        overlay.addQuad(away, whole, Color::white(), nullptr);
        overlay.addQuad(away, whole, Color::white(), pictureOf(kSmooth | kWidePowerOfTwo | kHighPowerOfTwo));
        overlay.addQuad(away, whole, Color::white(), pictureOf(kSmooth));
        drawOverlay(overlay, width, height);
        m_overlayWarmed = true;
    }

    // Nothing else draws these; free them now rather than in a few seconds.
    if (auto it = m_meshes.find(mesh.id()); it != m_meshes.end()) {
        glDeleteVertexArrays(1, &it->second.vao);
        const unsigned buffers[3] = {it->second.vertexBuffer, it->second.colorBuffer, it->second.indexBuffer};
        glDeleteBuffers(3, buffers);
        m_meshes.erase(it);
    }
    // This list holds the warm-up's own pictures; the scene's pictures, bound at the start, stay
    // uploaded.
    for (const auto& picture : pictures)
        if (auto it = m_textures.find(picture->id()); it != m_textures.end()) {
            glDeleteTextures(1, &it->second.id);
            m_textures.erase(it);
        }
}

// An upload last used in frame 100 is kept through frame 400 and can go from 401 on. Only
// drawFrame advances that count. The mesh or texture itself is not touched, and one drawn again
// later is uploaded anew.
void GlBackend::collectGarbage() {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (m_frame - it->second.lastUsed > kKeepFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            const unsigned buffers[3] = {it->second.vertexBuffer, it->second.colorBuffer, it->second.indexBuffer};
            glDeleteBuffers(3, buffers);
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (m_frame - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.id);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
