/*
 * Stands in for a drawing backend by bookkeeping alone: resources are stored in handle pools as
 * sizes and triangle counts, and draw calls become entries in a list that tests can inspect.
 * Create calls fill the pools, and later draws look their meshes up there. BeginTarget picks the
 * target whose size TargetSize and ReadPixels report. Records pile up across frames until
 * ResetRecords is called, since Present leaves them alone.
 */
#include <algorithm>

#include "engine/render/HandlePool.h"
#include "engine/render/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiBatch.h"

namespace giostra::render {

struct NullRenderer::Impl {
    struct Target {
        glm::ivec2 size{0};
        // Handle into the textures pool, owned by this target and removed together with it.
        TextureHandle color;
    };
    HandlePool<glm::ivec2> textures;
    HandlePool<int> meshes;  // triangle count
    HandlePool<Target> targets;
    glm::ivec2 screen{0};
    // An empty handle means the screen.
    RenderTextureHandle current;
    // One value shared by the screen and all render textures; ReadPixels fills its result with it.
    Color lastClear{0, 0, 0, 1};
};

NullRenderer::NullRenderer(int w, int h) : impl(std::make_unique<Impl>()) {
    impl->screen = {w, h};
}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
NullRenderer::~NullRenderer() = default;

TextureHandle NullRenderer::CreateTexture(const PixelBuffer& pixels, const TextureSettings&) {
    // Four bytes per pixel, so a 2×3 image must hold exactly 24. The size_t cast comes first so
    // that the product is not computed in int, where large sizes could overflow.
    if (pixels.Empty() || pixels.rgba.size() != size_t(pixels.width) * pixels.height * 4) {
        RenderLog("CreateTexture: empty or inconsistent pixel buffer");
        return {};
    }
    return As<TextureHandle>(impl->textures.Add({pixels.width, pixels.height}));
}

bool NullRenderer::UpdateTexture(TextureHandle t, const PixelBuffer& pixels) {
    glm::ivec2* size = impl->textures.Get(t);
    if (!size || pixels.Empty()) return false;
    *size = {pixels.width, pixels.height};
    return true;
}

void NullRenderer::DestroyTexture(TextureHandle t) {
    impl->textures.Remove(t);
}

glm::ivec2 NullRenderer::TextureSize(TextureHandle t) const {
    const glm::ivec2* s = impl->textures.Get(t);
    return s ? *s : glm::ivec2(0);
}

RenderTextureHandle NullRenderer::CreateRenderTexture(int w, int h) {
    if (w <= 0 || h <= 0) return {};
    // The colour buffer is an ordinary texture entry, so TextureSize works on it and LiveTextures
    // counts it.
    TextureHandle color = As<TextureHandle>(impl->textures.Add({w, h}));
    return As<RenderTextureHandle>(impl->targets.Add({{w, h}, color}));
}

TextureHandle NullRenderer::ColorTexture(RenderTextureHandle t) const {
    const Impl::Target* target = impl->targets.Get(t);
    return target ? target->color : TextureHandle{};
}

void NullRenderer::DestroyRenderTexture(RenderTextureHandle t) {
    // The colour texture goes only if the target was still live, so a repeated destroy does
    // nothing more.
    if (auto target = impl->targets.Remove(t)) impl->textures.Remove(target->color);
    // Destroying the target being drawn into sends later draws to the screen.
    if (impl->current == t) impl->current = {};
}

MeshHandle NullRenderer::CreateMesh(const MeshData& mesh) {
    if (mesh.indices.empty()) return {};
    // Only the triangle count is kept: 36 indices are stored as 12.
    return As<MeshHandle>(impl->meshes.Add(int(mesh.indices.size() / 3)));
}

void NullRenderer::DestroyMesh(MeshHandle m) {
    impl->meshes.Remove(m);
}

void NullRenderer::BeginTarget(RenderTextureHandle t) {
    // An empty handle passes without a message, as it is the normal way to choose the screen.
    if (t && !impl->targets.Get(t)) {
        RenderLog("BeginTarget: stale render texture, drawing to the screen");
        t = {};
    }
    impl->current = t;
}

glm::ivec2 NullRenderer::TargetSize() const {
    const Impl::Target* t = impl->targets.Get(impl->current);
    return t ? t->size : impl->screen;
}

void NullRenderer::Clear(Color c) {
    impl->lastClear = c;
    // The record's kind is left at its default, which is Clear.
    DrawRecord r;
    r.color = c;
    records.push_back(r);
}

void NullRenderer::DrawWorld(const WorldPass& pass) {
    if (pass.camera.clear) Clear(pass.camera.clearColor);
    for (const MeshDraw& m : pass.meshes) {
        const int* tris = impl->meshes.Get(m.mesh);
        // Transparent meshes are left to the blended queue below; recording them here too would
        // list them twice.
        if (!tris || m.material.transparent) continue;
        DrawRecord r;
        r.kind = DrawRecord::Mesh;
        r.texture = m.material.mainTexture;
        r.mesh = m.mesh;
        r.count = *tris;
        r.color = m.material.color;
        records.push_back(r);
    }
    for (const BlendedItem& item : BlendedQueue(pass)) {
        DrawRecord r;
        r.kind = DrawRecord::Mesh;
        r.sortingOrder = item.sortingOrder;
        switch (item.kind) {
            case BlendedItem::Mesh: {
                const MeshDraw& m = pass.meshes[item.index];
                const int* tris = impl->meshes.Get(m.mesh);
                // This continues the outer loop, not the switch, so a stale mesh leaves no record.
                if (!tris) continue;
                r.mesh = m.mesh;
                r.texture = m.material.mainTexture;
                r.count = *tris;
                r.color = m.material.color;
                break;
            }
            case BlendedItem::Sprite:
                r.kind = DrawRecord::Sprite;
                r.texture = pass.sprites[item.index].texture;
                r.color = pass.sprites[item.index].color;
                // A sprite is one quad, hence two triangles.
                r.count = 2;
                break;
            case BlendedItem::Particles:
                r.kind = DrawRecord::Particles;
                r.texture = pass.particles[item.index].texture;
                r.count = int(pass.particles[item.index].billboards.size());
                break;
            case BlendedItem::Line:
                r.kind = DrawRecord::Line;
                r.texture = pass.lines[item.index].texture;
                r.count = int(pass.lines[item.index].points.size());
                // The record has room for one colour, so the line's end colour is not kept.
                r.color = pass.lines[item.index].startColor;
                break;
        }
        records.push_back(r);
    }
}

void NullRenderer::DrawUi(const UiBatch& batch, glm::vec2) {
    for (const UiDrawCommand& c : batch.Commands()) {
        // An empty command has no first index for the colour lookup below to read.
        if (c.indexCount == 0) continue;
        DrawRecord r;
        r.kind = DrawRecord::Ui;
        r.texture = c.texture;
        r.clipped = c.clipped;
        r.clip = c.clip;
        r.count = int(c.indexCount / 3);
        // The first vertex's colour stands for the whole command, even if its other vertices
        // differ.
        r.color = batch.Vertices()[batch.Indices()[c.firstIndex]].color;
        records.push_back(r);
    }
}

PixelBuffer NullRenderer::ReadPixels() {
    glm::ivec2 s = TargetSize();
    return MakePixels(s.x, s.y, impl->lastClear);
}

void NullRenderer::Present() {}

void NullRenderer::ResizeScreen(int w, int h) {
    // Clamped to one pixel, so a window shrunk to nothing still has a valid size.
    impl->screen = {std::max(1, w), std::max(1, h)};
}

int NullRenderer::LiveTextures() const {
    return impl->textures.Live();
}
int NullRenderer::LiveMeshes() const {
    return impl->meshes.Live();
}

}  // namespace giostra::render
