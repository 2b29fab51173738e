/*
 * Turns a scene's components into draw calls of the installed renderer: RenderScene clears the
 * target, draws the world once per camera, then lays the canvases over it. Textures and meshes are
 * uploaded on first use, when the collecting code asks TextureFor or MeshFor for a handle. All of
 * it shares one State, whose serial number tells uploads of the current renderer from those of an
 * earlier one. SetRenderer must run before anything can be drawn, and again, while the old
 * renderer is still alive, to replace or remove it.
 */
#include "engine/scene/Graphics.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/render/UiBatch.h"
#include "engine/scene/Camera.h"
#include "engine/scene/FontSet.h"
#include "engine/scene/GraphicsState.h"
#include "engine/scene/Light.h"
#include "engine/scene/LineRenderer.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gr = giostra::render;

namespace {

// The renderer's copy of one texture. `repeat` never goes back to false once set, and `dirty`
// means the pixels changed since they were last sent.
struct Upload {
    std::uint64_t serial = 0;  // the renderer it lives in
    gr::TextureHandle handle;
    bool repeat = false;
    bool dirty = false;
};

// Serial 0 belongs to no renderer: the first SetRenderer raises it to 1, so a mesh whose
// uploadSerial is 0 can't pass for uploaded. Upload ids start at 1 for the same reason, as a
// gpuHandle of 0 means the texture has none.
struct State {
    gr::Renderer* renderer = nullptr;
    std::uint64_t serial = 0;  // grows with every renderer installed
    std::unique_ptr<FontSet> fonts;
    std::unordered_map<std::uint64_t, Upload> uploads;  // by giostra::Texture::gpuHandle
    std::uint64_t nextUpload = 1;
    std::shared_ptr<FontTextMeasurer> measurer;  // installed while fontMetrics is on
    gr::UiBatch batch;
    bool warnedWorldCanvas = false;
};

// Never destroyed: textures and meshes held by other statics release their uploads during exit,
// after any ordinary static here would be gone.
State& S() {
    static State* state = new State;
    return *state;
}

// The hook given to giostra::Texture. An id that is not in the table is ignored, and an upload
// from an earlier renderer is only forgotten, since its handle means nothing to the current one.
void ReleaseTexture(std::uint64_t id) {
    State& s = S();
    auto it = s.uploads.find(id);
    if (it == s.uploads.end()) return;
    if (s.renderer && it->second.serial == s.serial) s.renderer->DestroyTexture(it->second.handle);
    s.uploads.erase(it);
}

gr::Color ToGr(Color c) {
    return {c.r, c.g, c.b, c.a};
}
gr::Rect ToGr(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// Part of a texture a sprite shows, in the renderer's 0 … 1 units (v up).
gr::Rect SpriteUv(const Sprite& sprite) {
    // A sprite at 64, 32 sized 64 x 32 in a 256 x 128 texture gives {0.25, 0.25, 0.25, 0.25}. A
    // sprite or texture without a size gives the whole texture, which also keeps the divisions
    // away from zero.
    const float w = static_cast<float>(sprite.texture.Width()),
                h = static_cast<float>(sprite.texture.Height());
    if (sprite.rect.width <= 0 || sprite.rect.height <= 0 || w <= 0 || h <= 0) return {0, 0, 1, 1};
    return {sprite.rect.x / w, sprite.rect.y / h, sprite.rect.width / w, sprite.rect.height / h};
}

gr::Material ToGr(const Material& m) {
    gr::Material out;
    out.color = ToGr(m.color);
    // Asks for a wrapping texture because tiling and offset can take the coordinates outside 0 …
    // 1. If the texture is gone, the handle stays empty and the rest of the material is still
    // used.
    if (auto tex = m.mainTexture.Lock()) out.mainTexture = Graphics::TextureFor(*tex, true);
    out.tiling = m.mainTextureScale;
    out.offset = m.mainTextureOffset;
    out.emission = ToGr(m.emissionColor);
    out.unlit = m.unlit;
    out.transparent = m.renderMode == Material::RenderMode::Transparent;
    out.curvedWorld = m.curvedWorld;
    out.doubleSided = m.doubleSided;
    return out;
}

// ------------------------------------------------------------------ the world

// What the cameras may draw this frame, each with its object's layer.
struct WorldDraws {
    std::vector<std::pair<int, gr::MeshDraw>> meshes;
    std::vector<std::pair<int, gr::SpriteDraw>> sprites;
    std::vector<std::pair<int, gr::ParticleDraw>> particles;
    std::vector<std::pair<int, gr::LineDraw>> lines;
};

// Gathers the draws once per frame for all cameras; Filter then picks each camera's share by
// layer. Asking for the handles here is also what uploads new or changed textures and meshes
// before the passes are drawn.
WorldDraws CollectWorld(const Scene& scene) {
    WorldDraws d;
    for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh) continue;
        gr::MeshDraw m;
        m.mesh = Graphics::MeshFor(*filter->mesh);
        // The handle is empty for a mesh without positions or one the renderer could not create.
        if (!m.mesh) continue;
        m.model = r->transform().LocalToWorldMatrix();
        m.material = ToGr(r->sharedMaterial ? *r->sharedMaterial : *Material::Default());
        m.sortingOrder = r->sortingOrder;
        d.meshes.emplace_back(r->gameObject()->layer, std::move(m));
    }
    for (SpriteRenderer* r : scene.FindObjectsOfType<SpriteRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->sprite) continue;
        auto tex = r->sprite->texture.Lock();
        if (!tex) continue;  // its bundle was unloaded: nothing to show
        gr::SpriteDraw s;
        s.texture = Graphics::TextureFor(*tex);
        s.uv = SpriteUv(*r->sprite);
        s.size = r->size();
        s.pivot = r->sprite->pivot;
        s.model = r->transform().LocalToWorldMatrix();
        s.color = ToGr(r->color);
        s.sortingOrder = r->sortingOrder;
        s.flipX = r->flipX;
        s.flipY = r->flipY;
        d.sprites.emplace_back(r->gameObject()->layer, std::move(s));
    }
    for (ParticleSystem* p : scene.FindObjectsOfType<ParticleSystem>()) {
        if (!p->isActiveAndEnabled() || p->particleCount() == 0) continue;
        gr::ParticleDraw draw;
        draw.billboards = p->Billboards();
        if (auto tex = p->texture.Lock()) draw.texture = Graphics::TextureFor(*tex);
        draw.blend = p->blendMode;
        draw.sortingOrder = p->sortingOrder;
        d.particles.emplace_back(p->gameObject()->layer, std::move(draw));
    }
    for (LineRenderer* l : scene.FindObjectsOfType<LineRenderer>()) {
        // A line needs two points to have a segment.
        if (!l->isActiveAndEnabled() || l->positionCount() < 2) continue;
        gr::LineDraw line;
        line.points = l->WorldPositions();
        line.startWidth = l->startWidth;
        line.endWidth = l->endWidth;
        line.startColor = ToGr(l->startColor);
        line.endColor = ToGr(l->endColor);
        line.loop = l->loop;
        line.sortingOrder = l->sortingOrder;
        d.lines.emplace_back(l->gameObject()->layer, std::move(line));
    }
    return d;
}

// The first enabled directional light found supplies the direction, colour and intensity; further
// ones and lights of other types are ignored.
gr::Lighting SceneLighting(const Scene& scene) {
    gr::Lighting light;
    light.ambient = ToGr(RenderSettings::ambientLight);
    light.intensity = 0;  // no sun: ambient only
    for (Light* l : scene.FindObjectsOfType<Light>()) {
        if (!l->isActiveAndEnabled() || l->type != LightType::Directional) continue;
        light.direction = glm::normalize(l->transform().forward());
        light.color = ToGr(l->color);
        light.intensity = l->intensity;
        break;
    }
    return light;
}

// Copies the draws whose layer bit is set in the mask: mask 5 (binary 101) keeps layers 0 and 2. A
// layer outside 0 … 31 has no bit, and shifting by it would be undefined, so such draws are kept
// for every camera.
template <typename T>
void Filter(const std::vector<std::pair<int, T>>& all, int mask, std::vector<T>& out) {
    for (const auto& [layer, draw] : all)
        if (layer < 0 || layer > 31 || (mask & (1 << layer))) out.push_back(draw);
}

// Takes the cameras from the scene it is given, not from the active scene as Camera::allCameras
// does. Without an enabled camera it returns before collecting, so no world texture or mesh is
// uploaded.
void DrawWorld(gr::Renderer& r, const Scene& scene) {
    std::vector<Camera*> cameras;
    for (Camera* c : scene.FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    if (cameras.empty()) return;
    // Lower depths draw first and so end up beneath; the stable sort leaves equal depths in the
    // order they were found.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const WorldDraws draws = CollectWorld(scene);
    const gr::Lighting lighting = SceneLighting(scene);
    for (const Camera* c : cameras) {
        gr::WorldPass pass;
        pass.camera = c->ToRender();
        pass.lighting = lighting;
        Filter(draws.meshes, c->cullingMask, pass.meshes);
        Filter(draws.sprites, c->cullingMask, pass.sprites);
        Filter(draws.particles, c->cullingMask, pass.particles);
        Filter(draws.lines, c->cullingMask, pass.lines);
        r.DrawWorld(pass);
    }
}

// ------------------------------------------------------------------ the UI

void AddImage(gr::UiBatch& batch, const Image& image, const CanvasElement& e, const glm::mat4& m) {
    // The colour is the draw-list element's, not read from the image here. An image without a
    // sprite keeps an empty texture and is drawn as a plain coloured shape.
    gr::UiImage ui;
    ui.rect = ToGr(image.DrawRect());
    ui.transform = m;
    ui.color = ToGr(e.color);
    if (image.sprite) {
        auto tex = image.sprite->texture.Lock();
        if (!tex) return;  // a sprite of an unloaded bundle shows nothing
        ui.texture = Graphics::TextureFor(*tex);
        ui.uv = SpriteUv(*image.sprite);
        ui.spriteSize = image.sprite->size();
        // At 50 pixels per unit a border pixel is 100 / 50 = 2 canvas units wide; a value of zero
        // or less falls back to 1.
        ui.border = image.sprite->border;
        // Borders are sprite pixels; at the usual 100 pixels per unit one pixel is one canvas unit.
        ui.borderScale = image.sprite->pixelsPerUnit > 0 ? 100 / image.sprite->pixelsPerUnit : 1;
    }
    switch (image.type) {
        case Image::Type::Simple:
        case Image::Type::Tiled:
            ui.type = gr::ImageType::Simple;
            break;
        case Image::Type::Sliced:
            ui.type = gr::ImageType::Sliced;
            break;
        case Image::Type::Filled:
            ui.type = gr::ImageType::Filled;
            break;
    }
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            ui.fillMethod = gr::FillMethod::Horizontal;
            break;
        case Image::FillMethod::Vertical:
            ui.fillMethod = gr::FillMethod::Vertical;
            break;
        default:
            ui.fillMethod = gr::FillMethod::Radial360;
            break;
    }
    // Passed on as a bare number, so the UI model's origins must keep the same numbering as
    // gr::FillOrigin.
    ui.fillOrigin = image.fillOrigin;
    ui.fillAmount = image.fillAmount();
    ui.fillClockwise = image.fillClockwise;
    batch.AddImage(ui);
}

void AddRawImage(gr::UiBatch& batch, const RawImage& raw, const CanvasElement& e, const glm::mat4& m) {
    auto tex = raw.texture.Lock();
    if (!tex) return;
    const gr::TextureHandle handle = Graphics::TextureFor(*tex);
    // An empty handle would be drawn as a plain coloured rectangle, so a texture that can't be
    // uploaded ends here.
    if (!handle) return;
    batch.AddRawImage(ToGr(raw.rectTransform().rect()), handle, ToGr(e.color), ToGr(raw.uvRect), m);
}

gr::HorizontalAlign HorizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return gr::HorizontalAlign::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return gr::HorizontalAlign::Right;
        default:
            return gr::HorizontalAlign::Left;
    }
}

// Relies on TextAnchor listing its values in rows of three, upper, middle, then lower: value 4
// gives 4 / 3 = 1, the middle row.
int VerticalOf(TextAnchor a) {  // 0 upper, 1 middle, 2 lower
    return static_cast<int>(a) / 3;
}

// Text is laid out once, by the UI model (its rich-text parser, its line breaks, its best-fit
// size); each of its lines goes to the renderer as styled runs without wrapping, which only
// places the glyphs on a common baseline and aligns the line.
void AddText(gr::UiBatch& batch, FontSet& fonts, const Text& text, const CanvasElement& e, const glm::mat4& m,
             float pixelsPerUnit) {
    if (text.text().empty()) return;
    const TextLayout layout = text.Layout();
    const std::vector<TextRun> runs = text.Runs();
    const Rect r = text.rectTransform().rect();
    // Truncation drops whole lines, never parts of one. In a rectangle 50 high, 20-high lines at
    // tops 0, 20 and 40 end at 20, 40 and 60, so two are shown. The half unit of slack keeps a
    // line that overshoots only by rounding.
    size_t shown = layout.lines.size();
    if (text.verticalOverflow == VerticalWrapMode::Truncate) {
        shown = 0;
        while (shown < layout.lines.size() &&
               layout.lines[shown].top + layout.lines[shown].height <= r.height + 0.5f)
            ++shown;
    }
    if (shown == 0) return;
    // Only the shown lines count towards the block's height, so truncated text is still aligned as
    // a whole. With the two lines above (height 40) centred in a rectangle from y 0 to 50,
    // blockTop is 25 + 20 = 45.
    const float height = layout.lines[shown - 1].top + layout.lines[shown - 1].height;
    const int vertical = VerticalOf(text.alignment);
    const float blockTop = vertical == 0   ? r.yMax()
                           : vertical == 1 ? r.center().y + height * 0.5f
                                           : r.y + height;
    const gr::HorizontalAlign horizontal = HorizontalOf(text.alignment);
    std::vector<gr::TextRun> lineRuns;
    for (size_t i = 0; i < shown; ++i) {
        const TextLine& line = layout.lines[i];
        // Skipping a blank line leaves its gap in place, because the following lines already carry
        // their own `top`.
        if (line.pieces.empty()) continue;
        lineRuns.clear();
        for (const TextPiece& piece : line.pieces) {
            if (piece.run < 0 || piece.run >= static_cast<int>(runs.size())) continue;
            const TextRun& run = runs[static_cast<size_t>(piece.run)];
            const FontSet::Choice face = fonts.Resolve(run.font.empty() ? text.font : run.font, run.bold);
            gr::TextRun g;
            g.text = piece.text;
            g.font = face.family;
            g.bold = face.bold;
            g.italic = run.italic;
            g.size = run.size;
            // A run's own colour replaces the element's, but its alpha is still multiplied by the
            // element's, so coloured words fade with the rest: an opaque run in an element at
            // alpha 0.5 is drawn at 0.5.
            g.color = run.hasColor ? ToGr(run.color) : ToGr(e.color);
            if (run.hasColor) g.color.a *= e.color.a;
            lineRuns.push_back(std::move(g));
        }
        gr::TextSettings s;
        float left = r.x + line.marginLeft;
        // An indent moves a left-aligned line's first piece in from the margin.
        if (horizontal == gr::HorizontalAlign::Left) left += line.pieces.front().x;
        // Line tops grow downwards while canvas y grows upwards, hence the subtractions. With
        // blockTop 45 and 20-high lines, the first rectangle starts at y 25 and the second at y 5.
        s.rect = {left, blockTop - line.top - line.height, r.xMax() - line.marginRight - left, line.height};
        s.horizontal = horizontal;
        s.vertical = gr::VerticalAlign::Top;
        s.wrap = false;
        s.pixelsPerUnit = pixelsPerUnit;
        batch.AddText(fonts.Library().Layout(lineRuns, s), fonts.Library(), m);
    }
}

// Fills one batch with the elements of the root canvases, in the order of the canvas list and each
// draw list, and hands it over in a single DrawUi call. Later elements therefore cover earlier
// ones.
void DrawCanvases(gr::Renderer& r, Scene& scene, State& s) {
    const std::vector<Canvas*> canvases = Canvas::RootCanvases(scene);
    if (canvases.empty()) return;
    // Brings the canvases up to date first, as scaleFactor, the draw lists and the matrices are
    // read below.
    Canvas::ForceUpdateCanvases(scene);
    const glm::vec2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    // Target pixels per screen pixel: a target 2160 high for a 1080-high screen gives 2. A canvas
    // scale of 0.5 then makes text measure at 1 pixel per unit. The measurer holds a single scale,
    // so it takes the first canvas's.
    const float targetPerScreen = static_cast<float>(r.TargetSize().y) / screen.y;
    if (s.measurer) s.measurer->SetPixelsPerUnit(canvases.front()->scaleFactor() * targetPerScreen);
    gr::UiBatch& batch = s.batch;
    batch.Clear();
    for (const Canvas* canvas : canvases) {
        if (canvas->renderMode == RenderMode::WorldSpace) {
            if (!s.warnedWorldCanvas) LogWarning("Graphics: world-space canvases are not drawn");
            s.warnedWorldCanvas = true;
            continue;
        }
        for (const CanvasElement& e : canvas->DrawList()) {
            // Invisible elements are dropped before their texture is asked for, so they cause no
            // upload.
            if (!e.drawn || e.color.a <= 0) continue;
            const Graphic* g = e.graphic;
            const glm::mat4 m = g->rectTransform().LocalToWorldMatrix();
            // The element brings its own clip rectangle, so the mask is pushed and popped around
            // it alone. The early returns are inside the Add functions and can't skip the PopMask;
            // a `continue` between the two would leave the mask on for the elements that follow.
            if (e.clipped) batch.PushMask(ToGr(e.clip));
            if (const auto* image = dynamic_cast<const Image*>(g)) {
                AddImage(batch, *image, e, m);
            } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
                AddRawImage(batch, *raw, e, m);
            } else if (const auto* text = dynamic_cast<const Text*>(g)) {
                // Text is skipped when no face could be loaded. The length of the matrix's y
                // column is the text's own scale, so glyphs are laid out for the size they cover
                // on the target, even when the element is scaled.
                if (s.fonts && s.fonts->Ready())
                    AddText(batch, *s.fonts, *text, e, m, glm::length(glm::vec3(m[1])) * targetPerScreen);
            }
            if (e.clipped) batch.PopMask();
        }
    }
    r.DrawUi(batch, screen);
}

}  // namespace

namespace scene_graphics {
// Vectors that RenderScene sends to the renderer every frame, so a newly installed renderer gets
// them too. Allocated once and never destroyed, like State.
std::map<std::string, Vector4, std::less<>>& Globals() {
    static auto* globals = new std::map<std::string, Vector4, std::less<>>;
    return *globals;
}
}  // namespace scene_graphics

// Frees a mesh's upload (called by ~Mesh).
void ReleaseMeshUpload(const Mesh& mesh) {
    // The mesh stores its own handle, split into index and generation. It goes back to the
    // renderer only if the serial shows it was made there; resetting the serial to 0 makes a
    // second call harmless and lets MeshFor upload the mesh again.
    State& s = S();
    if (mesh.uploadSerial != 0 && s.renderer && mesh.uploadSerial == s.serial) {
        gr::MeshHandle h;
        h.index = mesh.uploadIndex;
        h.generation = mesh.uploadGeneration;
        s.renderer->DestroyMesh(h);
    }
    mesh.uploadSerial = 0;
}

void Graphics::SetRenderer(gr::Renderer* renderer) {
    State& s = S();
    if (renderer == s.renderer) return;
    // Free what the old renderer holds while it is still alive.
    if (s.renderer) {
        for (auto& [id, up] : s.uploads)
            if (up.serial == s.serial) s.renderer->DestroyTexture(up.handle);
    }
    // The font set goes while its renderer is still installed, because its atlas pages are
    // textures there. Raising the serial then makes the handles stored in meshes stale, so MeshFor
    // uploads those meshes again for the new renderer.
    s.uploads.clear();
    s.fonts.reset();
    s.renderer = renderer;
    ++s.serial;
    giostra::Texture::SetGpuReleaseHook(&ReleaseTexture);
    if (renderer) s.fonts = std::make_unique<FontSet>(renderer);
}

gr::Renderer* Graphics::renderer() {
    return S().renderer;
}

// Switches text measuring to real font faces or back. If no face loads, nothing is installed and
// UsesFontMetrics stays false.
void Graphics::UseFontMetrics(bool on) {
    State& s = S();
    if (on == (s.measurer != nullptr)) return;
    if (!on) {
        s.measurer.reset();
        SetTextMeasurer(nullptr);
        return;
    }
    // The measurer has a font set of its own without a renderer, so measuring works before one is
    // installed. On a 1080-high screen its starting scale is 1080 / 1920 = 0.5625.
    auto measurer = std::make_shared<FontTextMeasurer>();
    if (!measurer->Ready()) return;
    // Until a frame is drawn: the usual canvas scale on this screen.
    measurer->SetPixelsPerUnit(static_cast<float>(Screen::height) / 1920.f);
    // Kept here as well as in the UI model so that DrawCanvases can adjust its scale.
    s.measurer = measurer;
    SetTextMeasurer(std::move(measurer));
}

bool Graphics::UsesFontMetrics() {
    return S().measurer != nullptr;
}

gr::FontLibrary* Graphics::Fonts() {
    State& s = S();
    return s.fonts && s.fonts->Ready() ? &s.fonts->Library() : nullptr;
}

// Returns the texture's handle in the current renderer, uploading only when needed. A clean upload
// is returned as it is, and a dirty one is updated in place; a failed update or a first request
// for wrapping destroys it and falls through to a new upload. The handle is empty without a
// renderer, without a size, or with fewer than four bytes per pixel: 64 x 64 needs 16384.
gr::TextureHandle Graphics::TextureFor(const giostra::Texture& texture, bool repeat) {
    State& s = S();
    if (!s.renderer || texture.width <= 0 || texture.height <= 0 ||
        texture.pixels.size() < static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4)
        return {};
    auto it = texture.gpuHandle ? s.uploads.find(texture.gpuHandle) : s.uploads.end();
    if (it != s.uploads.end() && it->second.serial == s.serial) {
        Upload& up = it->second;
        // A texture first used on a panel and later tiled on a mesh is made again, wrapping.
        if (repeat && !up.repeat) {
            s.renderer->DestroyTexture(up.handle);
            up.handle = {};
        } else if (up.dirty) {
            gr::PixelBuffer px{texture.width, texture.height, texture.pixels};
            up.dirty = false;
            if (s.renderer->UpdateTexture(up.handle, px)) return up.handle;
            s.renderer->DestroyTexture(up.handle);
            up.handle = {};
        } else {
            return up.handle;
        }
    }
    // Reached with no usable entry: the texture gets a fresh id, which ReleaseTexture later uses
    // to find the upload. When only the handle was dropped above, the entry and its id are kept.
    if (it == s.uploads.end() || it->second.serial != s.serial) {
        if (it != s.uploads.end()) s.uploads.erase(it);
        texture.gpuHandle = s.nextUpload++;
        it = s.uploads.emplace(texture.gpuHandle, Upload{s.serial, {}, repeat, false}).first;
    }
    Upload& up = it->second;
    gr::TextureSettings settings;
    // Wrapping is sticky: once a material has asked for it, a later request without it gets the
    // same wrapping texture instead of causing another upload.
    settings.repeat = up.repeat = up.repeat || repeat;
    settings.mipmaps = up.repeat;  // tiled surfaces are seen at a slant and a distance
    up.handle =
        s.renderer->CreateTexture(gr::PixelBuffer{texture.width, texture.height, texture.pixels}, settings);
    up.dirty = false;
    return up.handle;
}

// Only sets the mark; the next TextureFor sends the pixels, so several changes between two draws
// cost one upload. A texture without an upload needs no mark, as its first upload reads the
// current pixels.
void Graphics::TextureChanged(const giostra::Texture& texture) {
    auto it = S().uploads.find(texture.gpuHandle);
    if (it != S().uploads.end()) it->second.dirty = true;
}

// Reuses the handle stored in the mesh while its serial matches the current renderer. The mesh
// data is not compared, so changed data alone does not cause a new upload.
gr::MeshHandle Graphics::MeshFor(const Mesh& mesh) {
    State& s = S();
    if (!s.renderer || mesh.data.positions.empty()) return {};
    if (mesh.uploadSerial == s.serial) {
        gr::MeshHandle h;
        h.index = mesh.uploadIndex;
        h.generation = mesh.uploadGeneration;
        return h;
    }
    const gr::MeshHandle h = s.renderer->CreateMesh(mesh.data);
    // The serial is left alone on failure, so the next call tries again.
    if (!h) return h;
    mesh.uploadSerial = s.serial;
    mesh.uploadIndex = h.index;
    mesh.uploadGeneration = h.generation;
    return h;
}

// Order matters: the globals are set before anything that may use them, the whole target is
// cleared to black because cameras may cover only part of it, and the UI goes last to lie on top.
void Graphics::RenderScene(Scene& scene) {
    State& s = S();
    if (!s.renderer) return;
    gr::Renderer& r = *s.renderer;
    for (const auto& [name, value] : scene_graphics::Globals()) r.SetGlobalVector(name, value);
    r.Clear({0, 0, 0, 1});
    DrawWorld(r, scene);
    DrawCanvases(r, scene, s);
}

// Counts the textures uploaded through TextureFor that have a valid handle; font atlas pages and
// meshes are not in this table.
int Graphics::LiveTextureUploads() {
    int n = 0;
    for (const auto& [id, up] : S().uploads)
        if (up.serial == S().serial && up.handle) ++n;
    return n;
}

// The renderer must still be alive here, as SetRenderer hands its textures back to it. The global
// vectors are kept.
void Graphics::Reset() {
    SetRenderer(nullptr);
    UseFontMetrics(false);
    S().warnedWorldCanvas = false;
}
