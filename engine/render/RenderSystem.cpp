/*
 * Turns the registered cameras, lights, environments and mesh renderers into a plan for each
 * frame, which the GL backend draws when there is one. plan() settles the static batches first,
 * then has planPass() fill one pass per camera: items are culled in addItem(), grouped into
 * instanced draws, and the lights chosen. render() has to run before present(), because planning
 * resets the statistics that present() completes. The lists hold plain pointers, so a component
 * must be removed before it is destroyed. The sorting and grouping steps share scratch buffers and
 * so run one after another.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/internal/GlBackend.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace engine {

namespace {
template <class T>
void eraseValue(std::vector<T*>& list, T* value) {
    // A value that is not in the list is ignored, so removing twice does no harm. The others keep
    // their order, which the environments rely on.
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

// The range test comes first because shifting a 32-bit value by a negative count or by 32 or more
// is undefined. A mask of 5 lets layers 0 and 2 through.
bool inMask(int mask, int layer) { return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(mask) >> layer) & 1u); }

// Items smaller on screen than this many pixels are not drawn.
constexpr float kMinPixels = 1.0f;

// Compares the same three fields as GroupKey; a new field that must split draws has to go into
// both.
bool alike(const DrawItem& a, const DrawItem& b) { return a.mesh == b.mesh && a.texture == b.texture && a.unlit == b.unlit; }

// A negative, infinite or NaN intensity gives black, so one bad light cannot spoil the sums it
// enters. Alpha is dropped.
Vec3 rgb(Color c, float intensity) {
    const float k = std::isfinite(intensity) ? std::max(intensity, 0.0f) : 0.0f;
    return {c.r * k, c.g * k, c.b * k};
}
} // namespace

RenderSystem::RenderSystem(int width, int height) { setSize(width, height); }
RenderSystem::~RenderSystem() { m_batcher.clear(); }

std::unique_ptr<RenderSystem> RenderSystem::createNull(int width, int height) {
    // The constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<RenderSystem>(new RenderSystem(width, height));
}

std::unique_ptr<RenderSystem> RenderSystem::createGl(int width, int height, unsigned framebuffer) {
    // The backend comes first, so a failure returns null before any system exists.
    auto gl = GlBackend::create(framebuffer);
    if (!gl) return nullptr;
    auto system = std::unique_ptr<RenderSystem>(new RenderSystem(width, height));
    system->m_gl = std::move(gl);
    return system;
}

// A window of 0 x 0 counts as 1 x 1, which keeps sizes derived from it above zero.
void RenderSystem::setSize(int width, int height) {
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
}

std::vector<Camera*> RenderSystem::cameras() const {
    // Sorts a copy; m_cameras itself stays in the order of registration.
    std::vector<Camera*> sorted = m_cameras;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->serial() < b->serial();
    });
    return sorted;
}

void RenderSystem::add(Camera& camera) {
    // A second entry would draw the camera twice, and remove() takes out only one.
    if (std::find(m_cameras.begin(), m_cameras.end(), &camera) == m_cameras.end()) m_cameras.push_back(&camera);
}
void RenderSystem::remove(Camera& camera) { eraseValue(m_cameras, &camera); }
void RenderSystem::add(Light& light) {
    if (std::find(m_lights.begin(), m_lights.end(), &light) == m_lights.end()) m_lights.push_back(&light);
}
void RenderSystem::remove(Light& light) { eraseValue(m_lights, &light); }
void RenderSystem::add(Environment& environment) {
    // Adding again moves the environment to the back, and plan() uses the last one. When that one
    // is removed, the one added before it takes over again.
    eraseValue(m_environments, &environment);
    m_environments.push_back(&environment);
}
void RenderSystem::remove(Environment& environment) { eraseValue(m_environments, &environment); }

void RenderSystem::add(MeshRenderer& renderer) {
    // A slot of 0 or more means a batch already holds the renderer. Otherwise a static one is
    // offered to the batcher, and whatever it does not take is drawn one by one.
    if (renderer.batchSlot() >= 0) return;
    if (renderer.isStatic && m_batcher.add(renderer)) return;
    if (std::find(m_renderers.begin(), m_renderers.end(), &renderer) == m_renderers.end()) m_renderers.push_back(&renderer);
}

void RenderSystem::remove(MeshRenderer& renderer) {
    // The slot tells which of the two places holds the renderer, so it must be read before the
    // batcher is asked to let go.
    if (renderer.batchSlot() >= 0)
        m_batcher.remove(renderer);
    else
        eraseValue(m_renderers, &renderer);
}

void RenderSystem::beginFrame(Runtime&) { m_overlay.clear(); }

void RenderSystem::warmShaders() {
    // The planning below overwrites the last plan and its statistics, just as a rendered frame
    // would.
    if (!m_gl) return;
    const auto start = std::chrono::steady_clock::now();
    // Planning merges the static props, so their batches' pictures count too.
    plan();
    // The pictures the scene's meshes are drawn with: their kinds are warmed, and they are
    // uploaded now rather than in the first frame.
    std::vector<const Texture*> pictures;
    for (const StaticBatcher::Batch& batch : m_batcher.batches())
        if (batch.texture) pictures.push_back(batch.texture.get());
    // There is no drawable() test here, so the pictures of hidden renderers are made ready as
    // well.
    for (MeshRenderer* r : m_renderers)
        if (const Texture* picture = r->texturePicture().get()) pictures.push_back(picture);
    // std::unique drops only neighbouring duplicates, hence the sort.
    std::sort(pictures.begin(), pictures.end());
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    m_gl->warmShaders(pictures, m_width, m_height);
    log::info(cat("renderer: shaders warmed in ",
                  std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(), " ms"));
}

int RenderSystem::shaderVariantsBuilt() const { return m_gl ? m_gl->meshVariantsBuilt() : 0; }

void RenderSystem::render(Runtime&) {
    // Planned even without GL, so that stats() and lastPlan() work for the null renderer.
    plan();
    if (m_gl) {
        // Reset here and not in present(), so the count read there covers both the scene and the
        // overlay.
        m_gl->resetCounters();
        m_gl->drawFrame(m_plan, m_width, m_height);
    }
}

void RenderSystem::sceneStarted(Runtime&, Scene&) {
    // m_presented is set only when a GL backend presents, so a null renderer does not get this
    // far.
    if (warmOnSceneStart && m_presented) warmShaders();
}

void RenderSystem::present(Runtime&) {
    if (!m_gl) return;
    m_presented = true;
    m_gl->drawOverlay(m_overlay, m_width, m_height);
    m_stats.drawCalls = m_gl->drawCalls();
}

void RenderSystem::endFrame(Runtime&) {
    if (m_gl) m_gl->collectGarbage();
}

void RenderSystem::plan() {
    m_stats = {};
    m_misfits.clear();
    m_batcher.update(m_misfits);
    // A misfit comes in by the usual route: another batch if one takes it, else the list drawn one
    // by one.
    for (MeshRenderer* r : m_misfits) add(*r);
    // A part that moved to another batch is drawn there this frame, not one frame late.
    if (!m_misfits.empty()) m_batcher.update(m_misfits);
    // Done once however many cameras there are, and before planPass() reads the meshes and their
    // bounds.
    for (MeshRenderer* r : m_renderers)
        if (r->drawable()) r->prepareDraw();
    m_stats.staticBatches = static_cast<int>(m_batcher.batches().size());

    EnvironmentData& env = m_plan.environment;
    // Without an environment the defaults stand; nothing is carried over from the frame before.
    env = {};
    if (!m_environments.empty()) {
        const Environment& e = *m_environments.back();
        env.skyTop = e.skyTopColor;
        env.skyHorizon = e.skyHorizonColor;
        env.ambient = e.ambientColor;
        env.fogMode = e.fog ? static_cast<int>(e.fogMode) : 0;
        env.fogColor = e.fogColor;
        env.fogDensity = std::isfinite(e.fogDensity) ? std::max(e.fogDensity, 0.0f) : 0.0f;
        env.fogStart = e.fogStart;
        // An end at or before the start is moved just past it: start 10 and end 5 give an end of
        // 10.001.
        env.fogEnd = e.fogEnd > e.fogStart ? e.fogEnd : e.fogStart + 0.001f;
    }

    const std::vector<Camera*> ordered = cameras();
    m_plan.passes.resize(ordered.size());
    std::size_t used = 0;
    for (Camera* camera : ordered) {
        CameraPass& pass = m_plan.passes[used];
        // Passes are reused from frame to frame and cleared one list at a time, so their vectors
        // keep their memory.
        pass.opaque.clear();
        pass.blended.clear();
        pass.directional.clear();
        pass.local.clear();
        pass.opaqueBatches.clear();
        pass.blendedBatches.clear();
        planPass(*camera, pass);
        // A pass with a viewport under one pixel does not advance `used`, so the next camera
        // overwrites it. If the second of three cameras has none, the third lands in slot 1 and
        // the resize below leaves two passes.
        if (pass.viewport.z >= 1 && pass.viewport.w >= 1) ++used;
    }
    m_plan.passes.resize(used);
    m_stats.cameras = static_cast<int>(used);
}

void RenderSystem::planPass(Camera& camera, CameraPass& pass) {
    const Vec2 screen{static_cast<float>(m_width), static_cast<float>(m_height)};
    pass.viewport = camera.pixelRect(screen);
    pass.view = camera.viewMatrix();
    pass.projection = camera.projectionMatrix(camera.aspect(screen));
    pass.viewProjection = pass.projection * pass.view;
    pass.position = camera.transform().position();
    pass.clear = camera.clearFlags;
    pass.background = camera.backgroundColor;
    const Frustum frustum(pass.viewProjection);
    // Pixels across that one metre covers one metre in front of the camera.
    m_pixelsPerMetre = pass.projection.at(1, 1) * pass.viewport.w * 0.5f;

    // Batches are already in world space, hence the identity matrix. The null renderer makes
    // addItem() draw the merged mesh as it is.
    for (const StaticBatcher::Batch& batch : m_batcher.batches())
        if (!batch.mesh->indices.empty() && inMask(camera.cullingMask, batch.layer))
            addItem(pass, frustum, *batch.mesh, Mat4::identity(), batch.bounds, Color::white(), batch.texture.get(), batch.unlit,
                    nullptr);
    for (MeshRenderer* r : m_renderers) {
        if (!r->drawable() || !inMask(camera.cullingMask, r->object().layer())) continue;
        // Bounds come from the full mesh; addItem() swaps in a coarser one only after the culling
        // tests.
        const Mesh& mesh = *r->mesh();
        if (mesh.indices.empty()) continue;
        const Mat4 model = r->modelMatrix();
        addItem(pass, frustum, mesh, model, transformed(mesh.bounds(), model), r->color, r->texturePicture().get(), r->unlit, r);
    }
    groupOpaque(pass);
    groupBlended(pass);
    m_stats.batches += static_cast<int>(pass.opaqueBatches.size() + pass.blendedBatches.size());

    std::vector<std::pair<float, LightData>> locals;
    for (Light* light : m_lights) {
        const Transform& t = light->transform();
        LightData d;
        d.type = light->type;
        d.position = t.position();
        d.direction = t.forward().normalized();
        d.color = rgb(light->color, light->intensity);
        // The floor keeps the range above zero; a range that is not finite becomes 10.
        d.range = std::isfinite(light->range) ? std::max(light->range, 0.001f) : 10.0f;
        if (light->type == LightType::Directional) {
            // The first four in order of registration count and further ones are left out.
            // Directional lights have no distance to sort by, so they skip the local list.
            if (pass.directional.size() < 4) pass.directional.push_back(d);
            continue;
        }
        if (light->type == LightType::Spot) {
            // spotAngle is the full cone, so it is halved. An angle of 60 gives an outer half
            // angle of 30 degrees (cosine 0.866) and an inner one of 24 (0.914); the inner cosine
            // is the larger.
            const float half = clamp(std::isfinite(light->spotAngle) ? light->spotAngle : 30.0f, 1.0f, 179.0f) * 0.5f;
            d.cosOuter = std::cos(half * kDegToRad);
            d.cosInner = std::cos(half * 0.8f * kDegToRad);
        }
        // The key is the distance from the camera to the edge of the light's reach, negative
        // inside it. A light 20 m away with range 25 gives -5 and comes before one 12 m away with
        // range 10, which gives 2.
        locals.emplace_back(distance(d.position, pass.position) - d.range, d);
    }
    std::stable_sort(locals.begin(), locals.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Only the eight lights with the smallest keys are kept.
    for (std::size_t i = 0; i < locals.size() && i < 8; ++i) pass.local.push_back(locals[i].second);
}

void RenderSystem::addItem(CameraPass& pass, const Frustum& frustum, const Mesh& mesh, const Mat4& model,
                           const Bounds& world, Color color, const Texture* texture, bool unlit, MeshRenderer* renderer) {
    if (!frustum.intersects(world)) {
        ++m_stats.culled;
        return;
    }
    const float away = distance(world.center(), pass.position);
    // Smaller on screen than a pixel even measured by its box: a far soldier's helmet or muzzle.
    // The box's diagonal over its nearest possible distance overstates the size, so nothing that
    // could cover a whole pixel is dropped.
    const float diagonal = (world.max - world.min).length();
    const float nearest = away - diagonal * 0.5f;
    // With 540 pixels per metre, a 0.5 m diagonal at 300 m compares 270 with 299.75 and is
    // dropped; at 200 m it compares 270 with 199.75 and stays. A nearest distance of zero or less
    // means the camera may be inside the box, which is not dropped for size.
    if (nearest > 0 && diagonal * m_pixelsPerMetre < kMinPixels * nearest) {
        ++m_stats.culled;
        return;
    }
    // The largest float stands for "fills the screen", so a renderer close to the camera is not
    // coarsened.
    const float pixels = nearest > 0 ? diagonal * m_pixelsPerMetre / nearest : std::numeric_limits<float>::max();
    const Mesh& drawn = renderer ? *renderer->meshForPixels(pixels) : mesh;
    // The item keeps plain pointers to mesh and texture, so their owners must hold them until the
    // plan has been drawn.
    DrawItem item{&drawn, model, color, texture, unlit, away};
    (color.a < 1.0f ? pass.blended : pass.opaque).push_back(item);
    ++m_stats.drawn;
    m_stats.triangles += drawn.triangleCount();
}

void RenderSystem::sortByDistance(const std::vector<DrawItem>& items, bool farFirst) {
    // Sorting small keys and moving each item once is much cheaper than sorting the items.
    m_order.resize(items.size());
    // Negating the distance lets one comparison serve both directions, with ties in index order
    // either way.
    for (std::size_t i = 0; i < items.size(); ++i) m_order[i] = {farFirst ? -items[i].distance : items[i].distance, static_cast<std::uint32_t>(i)};
    std::sort(m_order.begin(), m_order.end(), [](const SortKey& a, const SortKey& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.index < b.index);
    });
}

void RenderSystem::groupOpaque(CameraPass& pass) {
    // Nearest first, then a stable counting sort by group, groups numbered by their nearest
    // item: the order within a group stays nearest first.
    std::vector<DrawItem>& items = pass.opaque;
    sortByDistance(items, false);
    m_groupOf.resize(items.size());
    m_groupSlots.clear();
    m_groupIndex.clear();
    // Walking nearest first numbers each group when its nearest item turns up. Items sorted as A B
    // A C give groups 0 1 0 2 and counts 2 1 1.
    for (std::size_t k = 0; k < m_order.size(); ++k) {
        const DrawItem& item = items[m_order[k].index];
        const GroupKey key{item.mesh, item.texture, item.unlit};
        auto [it, fresh] = m_groupIndex.try_emplace(key, static_cast<std::uint32_t>(m_groupSlots.size()));
        if (fresh) m_groupSlots.push_back(0);
        m_groupOf[k] = it->second;
        ++m_groupSlots[it->second];
    }
    std::uint32_t start = 0;
    // Turns counts into starting positions: 2 1 1 becomes 0 2 3, and the batches are recorded on
    // the way.
    for (std::uint32_t& count : m_groupSlots) {
        pass.opaqueBatches.push_back({start, count});
        const std::uint32_t c = count;
        count = start; // from here on: where the group's next item goes
        start += c;
    }
    m_sorted.resize(items.size());
    // Each item goes to its group's next free slot, so A B A C ends up as A A B C.
    for (std::size_t k = 0; k < m_order.size(); ++k) m_sorted[m_groupSlots[m_groupOf[k]]++] = items[m_order[k].index];
    // Swapping leaves the old storage in m_sorted for the next pass.
    items.swap(m_sorted);
}

void RenderSystem::groupBlended(CameraPass& pass) {
    std::vector<DrawItem>& items = pass.blended;
    sortByDistance(items, true);
    m_sorted.resize(items.size());
    for (std::size_t k = 0; k < m_order.size(); ++k) m_sorted[k] = items[m_order[k].index];
    items.swap(m_sorted);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Blending depends on the order from far to near, so only neighbours may share a draw: A A
        // B A makes three batches, not two.
        if (i > 0 && alike(items[i], items[i - 1]))
            ++pass.blendedBatches.back().count;
        else
            pass.blendedBatches.push_back({static_cast<std::uint32_t>(i), 1});
    }
}

std::size_t RenderSystem::GroupKeyHash::operator()(const GroupKey& k) const {
    // A collision costs only an extra comparison, since GroupKey's equality decides.
    const auto a = reinterpret_cast<std::uintptr_t>(k.mesh), b = reinterpret_cast<std::uintptr_t>(k.texture);
    return static_cast<std::size_t>(a * 0x9E3779B97F4A7C15ull ^ (b + (k.unlit ? 1u : 0u)) * 0xC2B2AE3D27D4EB4Full);
}

std::vector<std::uint8_t> RenderSystem::readPixels() const {
    std::vector<std::uint8_t> out;
    if (!m_gl) return out;
    // Widened before multiplying, so a large picture does not overflow int.
    out.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4);
    m_gl->read(0, 0, m_width, m_height, out.data());
    // GL rows run bottom to top; pictures are stored top to bottom.
    const std::size_t row = static_cast<std::size_t>(m_width) * 4;
    // Swaps rows in pairs up to the middle; with 5 rows, 0 and 4 then 1 and 3 trade places and row
    // 2 stays.
    for (int y = 0; y < m_height / 2; ++y)
        std::swap_ranges(out.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
                         out.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
                         out.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(m_height - 1 - y) * row));
    return out;
}

std::uint32_t RenderSystem::readPixel(int x, int y) const {
    // A point outside the screen gives 0 as well, the same as a fully transparent black pixel.
    if (!m_gl || x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    std::uint8_t p[4] = {0, 0, 0, 0};
    // GL counts rows from the bottom: at height 720, row 0 is read from GL row 719.
    m_gl->read(x, m_height - 1 - y, 1, 1, p);
    // Red sits in the lowest byte, so opaque red reads as 0xFF0000FF.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool RenderSystem::saveScreenshot(const std::filesystem::path& file) const {
    if (!m_gl) {
        log::error(cat("screenshot ", file.string(), ": the renderer draws no pixels (headless without GL)"));
        return false;
    }
    const std::vector<std::uint8_t> pixels = readPixels();
    return image::writePng(file, m_width, m_height, pixels);
}

} // namespace engine
