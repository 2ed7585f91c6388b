#include "engine/render/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace engine {

namespace {

// Uploads not drawn for this many frames are freed.
constexpr std::uint64_t kKeepFrames = 300;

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

void normalMatrix(const Mat4& m, float out[9]) {
    // Inverse transpose of the upper 3x3, so scaled objects keep perpendicular normals.
    const Mat4 inv = m.inverse();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.at(c, r);
}

} // namespace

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
    if (epoxy_gl_version() < (m_desktop ? 33 : 30)) {
        log::error(cat("renderer: OpenGL ", m_desktop ? "3.3" : "ES 3.0", " or newer is needed, this context has ",
                       epoxy_gl_version() / 10, ".", epoxy_gl_version() % 10));
        return false;
    }
    for (int variant = 0; variant < 4; ++variant) {
        const std::string defines = std::string(variant & 1 ? "#define TEXTURED\n" : "") + (variant & 2 ? "#define LOCAL_LIGHTS\n" : "");
        m_mesh[variant].id = link(shaders::kMeshVertex, shaders::kMeshFragment, m_desktop, "mesh", defines);
        if (!m_mesh[variant].id) return false;
    }
    m_sky.id = link(shaders::kSkyVertex, shaders::kSkyFragment, m_desktop, "sky");
    m_overlay.id = link(shaders::kOverlayVertex, shaders::kOverlayFragment, m_desktop, "overlay");
    if (!m_sky.id || !m_overlay.id) return false;

    glGenVertexArrays(1, &m_emptyVao);
    glGenVertexArrays(1, &m_overlayVao);
    glGenBuffers(1, &m_overlayVertices);
    glGenBuffers(1, &m_overlayIndices);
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

    for (Program& program : m_mesh) {
        glUseProgram(program.id);
        glUniform1i(program.at("uTexture"), 0);
    }
    glUseProgram(m_overlay.id);
    glUniform1i(m_overlay.at("uTexture"), 0);
    glUseProgram(0);
    return true;
}

GlBackend::~GlBackend() {
    for (auto& [id, m] : m_meshes) {
        glDeleteVertexArrays(1, &m.vao);
        const unsigned buffers[3] = {m.vertexBuffer, m.colorBuffer, m.indexBuffer};
        glDeleteBuffers(3, buffers);
    }
    for (auto& [id, t] : m_textures) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &m_white);
    glDeleteVertexArrays(1, &m_emptyVao);
    glDeleteVertexArrays(1, &m_overlayVao);
    glDeleteBuffers(1, &m_overlayVertices);
    glDeleteBuffers(1, &m_overlayIndices);
    for (Program& program : m_mesh) glDeleteProgram(program.id);
    glDeleteProgram(m_sky.id);
    glDeleteProgram(m_overlay.id);
}

GlBackend::GpuMesh& GlBackend::upload(const Mesh& mesh) {
    GpuMesh& gpu = m_meshes[mesh.id()];
    gpu.lastUsed = m_frame;
    if (gpu.vao && gpu.version == mesh.version()) return gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vao);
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
    if (mesh.colors.size() == mesh.vertices.size() && !mesh.colors.empty()) {
        if (!gpu.colorBuffer) glGenBuffers(1, &gpu.colorBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.colorBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.colors.size() * 4), mesh.colors.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 4, nullptr);
    } else {
        glDisableVertexAttribArray(3);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * 4), mesh.indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    gpu.version = mesh.version();
    return gpu;
}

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
        gpu.mipmapped = false;
    }
    // Pictures on meshes are seen shrunk far away: they get mipmaps (and repeat). Overlay
    // pictures are drawn near their own size and may change every frame (the glyph atlas),
    // so they skip the cost.
    if (forMeshes && !gpu.mipmapped && texture->smooth) {
        glGenerateMipmap(GL_TEXTURE_2D);
        gpu.mipmapped = true;
        changed = true;
    }
    if (changed || gpu.smooth != texture->smooth) {
        gpu.smooth = texture->smooth;
        const GLint mag = texture->smooth ? GL_LINEAR : GL_NEAREST;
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

void GlBackend::drawPass(const CameraPass& pass, const EnvironmentData& env, int width, int height, bool first) {
    const int x = static_cast<int>(std::lround(pass.viewport.x)), y = static_cast<int>(std::lround(pass.viewport.y));
    const int w = std::min(static_cast<int>(std::lround(pass.viewport.z)), width - x);
    const int h = std::min(static_cast<int>(std::lround(pass.viewport.w)), height - y);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    const bool partial = x > 0 || y > 0 || w < width || h < height;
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
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    const bool localLights = !pass.local.empty();
    for (int variant = 0; variant < 4; ++variant)
        if (localLights || (variant & 2) == 0) setPassUniforms(m_mesh[variant], pass, env);
    glActiveTexture(GL_TEXTURE0);
    drawItems(pass.opaque, localLights);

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
        glBindVertexArray(m_emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++m_drawCalls;
        glDepthMask(GL_TRUE);
    }

    if (!pass.blended.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawItems(pass.blended, localLights);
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

void GlBackend::drawItems(const std::vector<DrawItem>& items, bool localLights) {
    Program* current = nullptr;
    for (const DrawItem& item : items) {
        GpuMesh& gpu = upload(*item.mesh);
        if (gpu.indexCount == 0) continue;
        Program& program = m_mesh[(item.texture ? 1 : 0) | (localLights && !item.unlit ? 2 : 0)];
        if (&program != current) {
            glUseProgram(program.id);
            current = &program;
        }
        float n[9];
        normalMatrix(item.model, n);
        glUniformMatrix4fv(program.at("uModel"), 1, GL_FALSE, item.model.m);
        glUniformMatrix3fv(program.at("uNormalMatrix"), 1, GL_FALSE, n);
        glUniform4f(program.at("uColor"), item.color.r, item.color.g, item.color.b, item.color.a);
        glUniform1i(program.at("uUnlit"), item.unlit ? 1 : 0);
        if (item.texture) bind(item.texture, true);
        glBindVertexArray(gpu.vao);
        if (!gpu.colorBuffer || item.mesh->colors.empty()) glVertexAttrib4f(3, 1, 1, 1, 1);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_drawCalls;
    }
}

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
            const int cy = static_cast<int>(std::floor(static_cast<float>(height) - batch.clip.y - batch.clip.height));
            glScissor(cx, cy, static_cast<int>(std::ceil(batch.clip.width)), static_cast<int>(std::ceil(batch.clip.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        bind(batch.texture, false);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.firstIndex) * 4));
        ++m_drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlBackend::read(int x, int y, int width, int height, std::uint8_t* out) const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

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
