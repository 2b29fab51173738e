// The OpenGL 3.3 core backend. It owns its context's state while drawing: every pass sets the
// state it needs (blend, depth, cull, scissor) rather than trusting what the last pass left.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlApi.h"
#include "engine/render/GlContext.h"
#include "engine/render/HandlePool.h"
#include "engine/render/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/UiBatch.h"

namespace giostra::render {

namespace gl {
// These are the only definitions of the pointers GlApi.h declares. They are null until Load fills
// them.
#define GIOSTRA_GL_DEFINE(type, name) type name = nullptr;
GIOSTRA_GL_FUNCTIONS(GIOSTRA_GL_DEFINE)
#undef GIOSTRA_GL_DEFINE

const char* Load(void* (*get)(const char*, void*), void* user) {
// The `return` leaves Load itself, so loading stops at the first missing name and the entries
// after it are not looked up. #name turns the pointer's identifier into the string to look up.
#define GIOSTRA_GL_LOAD(type, name)                  \
    name = reinterpret_cast<type>(get(#name, user)); \
    if (!name) return #name;
    GIOSTRA_GL_FUNCTIONS(GIOSTRA_GL_LOAD)
#undef GIOSTRA_GL_LOAD
    return "";
}
}  // namespace gl

namespace {
using namespace gl;

// The settings are kept with the texture because Upload needs to know on each update whether to
// rebuild the mipmaps.
struct GlTexture {
    GLuint id = 0;
    glm::ivec2 size{0};
    TextureSettings settings;
};

struct GlMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
};

// `color` is a handle into the texture pool, not a raw GL id, so a target's picture can be drawn
// like any other texture. Whoever removes a target must also destroy that texture.
struct GlTarget {
    GLuint fbo = 0, depth = 0;
    TextureHandle color;
    glm::ivec2 size{0};
};

struct Program {
    GLuint id = 0;
    // GL returns -1 for a name the linked shader does not use, and the glUniform calls ignore -1,
    // so setting a uniform that was optimised away does no harm.
    GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }
};

// The caller owns the returned shader and must delete it; on failure it is deleted here and the
// compiler log goes into the error, cut to the buffer's size.
Result<GLuint> Compile(GLenum kind, const std::string& source) {
    GLuint s = glCreateShader(kind);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        return Result<GLuint>::Fail(std::string("shader compile: ") + log);
    }
    return s;
}

Result<Program> Link(const std::string& vertex, const std::string& fragment) {
    auto vs = Compile(GL_VERTEX_SHADER, vertex);
    if (!vs) return Result<Program>::Fail(vs.Error());
    auto fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (!fs) {
        // The vertex shader has already compiled at this point and nothing else would free it.
        glDeleteShader(*vs);
        return Result<Program>::Fail(fs.Error());
    }
    Program p{glCreateProgram()};
    glAttachShader(p.id, *vs);
    glAttachShader(p.id, *fs);
    glLinkProgram(p.id);
    // GL only marks attached shaders for deletion and frees them together with the program, so
    // this is right whether or not the link succeeds.
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        glDeleteProgram(p.id);
        return Result<Program>::Fail(std::string("shader link: ") + log);
    }
    return p;
}

// The version text comes first because GLSL allows nothing but comments and white space before
// #version. The parts are joined in the given order, so a helper function has to come before the
// shader that calls it.
std::string Source(bool es, std::initializer_list<const char*> parts) {
    std::string s = es ? shaders::kGlslEsVersion : shaders::kGlslVersion;
    s += "precision highp float;\n";
    for (const char* p : parts) s += p;
    return s;
}

// Vertex of the dynamic world geometry (sprites, particles, lines).
struct WorldVertex {
    glm::vec3 position;
    glm::vec2 uv;
    Color color;
};

// Draws through one GlContext and owns every GL object it creates. Callers hold handles; the pools
// turn them into GL objects and report stale ones, so using a destroyed resource falls back or is
// skipped. Draws go to the target chosen by BeginTarget, or to the screen when there is none, and
// Bound resolves which framebuffer that is. Meshes keep their own buffers, while UI and blended
// geometry are streamed through two shared vertex arrays. Init must succeed before any other use,
// and the context must outlive the renderer.
class GlRenderer : public Renderer {
public:
    GlContext& context;
    HandlePool<GlTexture> textures;
    HandlePool<GlMesh> meshes;
    HandlePool<GlTarget> targets;
    Program ui, lit, worldColor;
    GLuint uiVao = 0, uiVbo = 0, uiEbo = 0;
    GLuint worldVao = 0, worldVbo = 0, worldEbo = 0;
    TextureHandle white, dot;
    RenderTextureHandle offscreenScreen;  // the screen when the context has none
    // An empty handle means the screen; see Bound.
    RenderTextureHandle current;
    glm::ivec2 screenSize{0};
    // Limits the log to ten messages over the renderer's lifetime, since a stale texture would
    // otherwise log on each draw of each frame.
    int staleWarnings = 0;

    explicit GlRenderer(GlContext& c) : context(c) {}

    ~GlRenderer() override {
        // GL deletes objects in whichever context is current, so this one has to be bound first.
        context.MakeCurrent();
        // Only the framebuffer and depth buffer go here: each target's colour texture sits in the
        // texture pool and is freed by the next loop. This also covers the offscreen screen. GL
        // ignores ids of 0, so a renderer whose Init stopped early can be destroyed as well.
        targets.ForEach([](GlTarget& t) {
            glDeleteFramebuffers(1, &t.fbo);
            glDeleteRenderbuffers(1, &t.depth);
        });
        textures.ForEach([](GlTexture& t) { glDeleteTextures(1, &t.id); });
        meshes.ForEach([](GlMesh& m) { DeleteMesh(m); });
        GLuint vaos[] = {uiVao, worldVao}, bufs[] = {uiVbo, uiEbo, worldVbo, worldEbo};
        glDeleteVertexArrays(2, vaos);
        glDeleteBuffers(4, bufs);
        for (Program* p : {&ui, &lit, &worldColor}) {
            if (p->id) glDeleteProgram(p->id);
        }
    }

    static void DeleteMesh(GlMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }

    Status Init(int w, int h) {
        bool es = context.IsEs();
        // Each program is stored as soon as it links, so that the destructor frees the earlier
        // ones if a later link fails.
        auto p1 = Link(Source(es, {shaders::kUiVertex}), Source(es, {shaders::kTexturedFragment}));
        if (!p1) return Status::Fail(p1.Error());
        ui = *p1;
        auto p2 = Link(Source(es, {shaders::kCurveFunction, shaders::kLitVertex}),
                       Source(es, {shaders::kLitFragment}));
        if (!p2) return Status::Fail(p2.Error());
        lit = *p2;
        auto p3 = Link(Source(es, {shaders::kCurveFunction, shaders::kWorldColorVertex}),
                       Source(es, {shaders::kTexturedFragment}));
        if (!p3) return Status::Fail(p3.Error());
        worldColor = *p3;

        MakeStream(uiVao, uiVbo, uiEbo, 2, sizeof(UiVertex));
        MakeStream(worldVao, worldVbo, worldEbo, 3, sizeof(WorldVertex));

        // Stands in for a missing texture: the shader always samples one, and white leaves the
        // vertex or material colour unchanged.
        white = CreateTexture(MakePixels(1, 1, {1, 1, 1, 1}), {false, false, false});
        // The default particle: a round dot with a soft edge.
        PixelBuffer d = MakePixels(64, 64, {1, 1, 1, 0});
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Distance from the centre, 1 at the rim 32 pixels out. The +0.5 measures from
                // pixel centres, which keeps the dot symmetric.
                float r = glm::length(glm::vec2(x + 0.5f - 32, y + 0.5f - 32)) / 32.0f;
                // Alpha is full up to r = 0.75 and falls to 0 at r = 1. At r = 0.875 it is 0.125 /
                // 0.25 = 0.5, stored as 128; the corners lie beyond 1 and are clamped to 0.
                d.At(x, y)[3] = std::uint8_t(std::lround(255 * std::clamp((1 - r) / 0.25f, 0.0f, 1.0f)));
            }
        }
        dot = CreateTexture(d, {});
        ResizeScreen(w, h);
        if (GLenum e = glGetError(); e != GL_NO_ERROR) {
            return Status::Fail("GL error 0x" + std::to_string(e) + " while setting up the renderer");
        }
        return Ok();
    }

    // A vertex array for streamed geometry: position (2 or 3 floats), uv, colour.
    static void MakeStream(GLuint& vao, GLuint& vbo, GLuint& ebo, int positionSize, size_t stride) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ebo);
        // The vertex array records the element buffer and the attribute layout set while it is
        // bound, so later draws only bind the array and refill the buffers.
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
        auto offset = [](size_t bytes) { return reinterpret_cast<const void*>(bytes); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, GLsizei(stride), offset(0));
        glEnableVertexAttribArray(1);
        // The offsets follow from tightly packed floats. UI vertices (2 position floats) have uv
        // at byte 8 and colour at 16; world vertices (3) have them at 12 and 20. The vertex
        // structs must keep this field order.
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, GLsizei(stride),
                              offset(positionSize * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, GLsizei(stride),
                              offset((positionSize + 2) * sizeof(float)));
        glBindVertexArray(0);
    }

    // ------------------------------------------------------------ textures

    static void Upload(GlTexture& t, const PixelBuffer& px) {
        // GL's first row is the bottom one: flip so texture v = 0 is the image's bottom edge.
        std::vector<std::uint8_t> flipped(px.rgba.size());
        // Four bytes per pixel with no padding. In an image 3 rows high, row 0 is copied to row 2,
        // row 1 stays and row 2 goes to row 0.
        size_t row = size_t(px.width) * 4;
        for (int y = 0; y < px.height; ++y) {
            std::memcpy(&flipped[size_t(px.height - 1 - y) * row], &px.rgba[size_t(y) * row], row);
        }
        glBindTexture(GL_TEXTURE_2D, t.id);
        // Tells GL the rows are tightly packed, whatever alignment was set before.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Respecifies the whole image, so an update may have a different size from the original
        // while the GL id and handle stay the same.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, px.width, px.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     flipped.data());
        // Must follow the upload, because the smaller levels are computed from level 0.
        if (t.settings.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        t.size = {px.width, px.height};
    }

    static void ApplySettings(const GlTexture& t) {
        glBindTexture(GL_TEXTURE_2D, t.id);
        // Magnification has no mipmap modes, so only the minifying filter depends on `mipmaps`.
        GLint mag = t.settings.linear ? GL_LINEAR : GL_NEAREST;
        GLint min = t.settings.mipmaps
                        ? (t.settings.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                        : mag;
        GLint wrap = t.settings.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }

    TextureHandle CreateTexture(const PixelBuffer& px, const TextureSettings& settings) override {
        // Upload copies height rows of width × 4 bytes without further checks, so the buffer's
        // length has to match its size exactly.
        if (px.Empty() || px.rgba.size() != size_t(px.width) * px.height * 4) {
            RenderLog("CreateTexture: empty or inconsistent pixel buffer");
            return {};
        }
        GlTexture t;
        t.settings = settings;
        glGenTextures(1, &t.id);
        ApplySettings(t);
        Upload(t, px);
        return As<TextureHandle>(textures.Add(t));
    }

    bool UpdateTexture(TextureHandle h, const PixelBuffer& px) override {
        GlTexture* t = textures.Get(h);
        // A stale handle or a bad buffer changes nothing and returns false; the texture keeps its
        // old picture.
        if (!t || px.Empty() || px.rgba.size() != size_t(px.width) * px.height * 4) return false;
        Upload(*t, px);
        return true;
    }

    void DestroyTexture(TextureHandle h) override {
        if (auto t = textures.Remove(h)) glDeleteTextures(1, &t->id);
    }

    glm::ivec2 TextureSize(TextureHandle h) const override {
        const GlTexture* t = textures.Get(h);
        return t ? t->size : glm::ivec2(0);
    }

    // The GL texture for a draw: stale or empty handles draw as `fallback`.
    GLuint TextureId(TextureHandle h, TextureHandle fallback) {
        // An empty handle is the normal way to ask for no texture and stays silent; only a handle
        // that no longer resolves is logged.
        if (h) {
            if (const GlTexture* t = textures.Get(h)) return t->id;
            if (staleWarnings < 10) {
                ++staleWarnings;
                RenderLog("draw with a destroyed texture: drawn untextured");
            }
        }
        // Dereferenced without a check: the fallback must be a live texture, as `white` and `dot`
        // are from Init until the renderer is destroyed.
        return textures.Get(fallback)->id;
    }

    // ------------------------------------------------------------ targets

    RenderTextureHandle CreateRenderTexture(int w, int h) override {
        if (w <= 0 || h <= 0) {
            RenderLog("CreateRenderTexture: size must be positive");
            return {};
        }
        GlTarget t;
        t.size = {w, h};
        GlTexture color;
        glGenTextures(1, &color.id);
        // ApplySettings also leaves the new texture bound, which the glTexImage2D call below
        // relies on.
        ApplySettings(color);
        // A null pointer reserves storage without filling it, so the contents are undefined until
        // the target is cleared or drawn over.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        color.size = {w, h};
        t.color = As<TextureHandle>(textures.Add(color));
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.id, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        // Drops the binding made for the setup. Drawing calls go through BindCurrent first, so
        // creating a target between draws does not redirect them.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            RenderLog("CreateRenderTexture: framebuffer incomplete");
            glDeleteFramebuffers(1, &t.fbo);
            glDeleteRenderbuffers(1, &t.depth);
            // The colour texture is already in the pool, so it has to go through its handle;
            // deleting the GL id alone would leave a dead entry behind.
            DestroyTexture(t.color);
            return {};
        }
        return As<RenderTextureHandle>(targets.Add(t));
    }

    TextureHandle ColorTexture(RenderTextureHandle h) const override {
        const GlTarget* t = targets.Get(h);
        return t ? t->color : TextureHandle{};
    }

    void DestroyRenderTexture(RenderTextureHandle h) override {
        // Draws without a target depend on this one, and only ResizeScreen may replace it.
        if (h == offscreenScreen) {
            RenderLog("DestroyRenderTexture: the screen cannot be destroyed");
            return;
        }
        if (auto t = targets.Remove(h)) {
            glDeleteFramebuffers(1, &t->fbo);
            glDeleteRenderbuffers(1, &t->depth);
            DestroyTexture(t->color);
        }
        // Otherwise Bound would fail to find the old target and return framebuffer 0, which
        // offscreen is not the screen.
        if (current == h) current = {};
    }

    void ResizeScreen(int w, int h) override {
        if (context.HasDefaultFramebuffer()) {
            glm::ivec2 d = context.DrawableSize();
            // The window's own pixel size wins over the arguments; they are used only when it
            // reports nothing usable. Sizes are held to at least 1, so later divisions and
            // allocations have something to work with.
            screenSize = d.x > 0 && d.y > 0 ? d : glm::ivec2(std::max(1, w), std::max(1, h));
            return;
        }
        screenSize = {std::max(1, w), std::max(1, h)};
        // An unchanged size keeps the target and its contents, which makes calling this every
        // frame cheap.
        if (const GlTarget* t = targets.Get(offscreenScreen); t && t->size == screenSize) return;
        RenderTextureHandle old = offscreenScreen;
        offscreenScreen = CreateRenderTexture(screenSize.x, screenSize.y);
        // DestroyRenderTexture cannot be used here, because it refuses the screen's handle. On the
        // first call `old` is empty and there is nothing to remove.
        if (auto t = targets.Remove(old)) {
            glDeleteFramebuffers(1, &t->fbo);
            glDeleteRenderbuffers(1, &t->depth);
            DestroyTexture(t->color);
        }
    }

    void BeginTarget(RenderTextureHandle h) override {
        if (h && !targets.Get(h)) {
            RenderLog("BeginTarget: stale render texture, drawing to the screen");
            h = {};
        }
        current = h;
        BindCurrent();
    }

    // The framebuffer and size that draws go to.
    std::pair<GLuint, glm::ivec2> Bound() const {
        // Offscreen, the empty `current` leads to the screen's target. On a window offscreenScreen
        // stays empty as well, so the lookup fails and the default framebuffer 0 is used.
        RenderTextureHandle h = current ? current : offscreenScreen;
        if (const GlTarget* t = targets.Get(h)) return {t->fbo, t->size};
        return {0, screenSize};
    }

    // Called at the start of Clear, DrawWorld and DrawUi, so they do not depend on which
    // framebuffer other code left bound. It also resets the viewport to the whole target.
    void BindCurrent() {
        auto [fbo, size] = Bound();
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, size.x, size.y);
    }

    glm::ivec2 TargetSize() const override { return Bound().second; }

    void Clear(Color c) override {
        BindCurrent();
        // glClear obeys the scissor box and the depth mask, so either one left over from a pass
        // would leave part of the target uncleared.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    // ------------------------------------------------------------ meshes

    MeshHandle CreateMesh(const MeshData& m) override {
        size_t n = m.positions.size();
        // Normals and uvs are read by position index further down, so all three lists need the
        // same length.
        if (m.indices.empty() || m.normals.size() != n || m.uvs.size() != n) {
            RenderLog("CreateMesh: empty mesh or normals/uvs not one per position");
            return {};
        }
        // GL does not reliably check indices at draw time, and one past the end would read outside
        // the vertex buffer. With 4 positions the largest valid index is 3.
        for (std::uint32_t i : m.indices) {
            if (i >= n) {
                RenderLog("CreateMesh: index out of range");
                return {};
            }
        }
        std::vector<float> interleaved;
        interleaved.reserve(n * 8);
        for (size_t i = 0; i < n; ++i) {
            // Eight floats per vertex, 32 bytes: position at byte 0, normal at 12, uv at 24. The
            // attribute pointers below and the shader's locations 0, 1 and 2 depend on this order.
            interleaved.insert(interleaved.end(),
                               {m.positions[i].x, m.positions[i].y, m.positions[i].z, m.normals[i].x,
                                m.normals[i].y, m.normals[i].z, m.uvs[i].x, m.uvs[i].y});
        }
        GlMesh g;
        g.indexCount = GLsizei(m.indices.size());
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size() * sizeof(float)), interleaved.data(),
                     GL_STATIC_DRAW);
        // Bound while the mesh's vertex array is active, so the array remembers it and DrawMesh
        // needs to bind only the array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * 4), m.indices.data(),
                     GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(6 * sizeof(float)));
        // Unbound so that a later element buffer binding cannot replace the one recorded in this
        // mesh.
        glBindVertexArray(0);
        return As<MeshHandle>(meshes.Add(g));
    }

    void DestroyMesh(MeshHandle h) override {
        if (auto m = meshes.Remove(h)) DeleteMesh(*m);
    }

    // ------------------------------------------------------------ world

    void SetBlend(BlendMode mode) {
        glEnable(GL_BLEND);
        if (mode == BlendMode::Additive) {
            // Adds colour weighted by source alpha and leaves the target's alpha as it is, so
            // glowing particles do not make a render texture more opaque.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            // Alpha has its own factors so that it accumulates as coverage: 0.5 drawn over an
            // empty target gives 0.5, where weighting it by itself would give 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
    }

    void CommonWorldUniforms(const Program& p, const glm::mat4& viewProjection, const Camera& cam,
                             bool curved) {
        // Has to come before the glUniform calls, here and in the callers, because they write to
        // the program in use.
        glUseProgram(p.id);
        glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        // A global value instead of part of the pass: changing it bends every draw that asks for
        // curvature, while `curved` switches the effect per draw.
        glm::vec4 curvature = GlobalVector("_Curvature");
        glUniform4fv(p.Uniform("uCurvature"), 1, glm::value_ptr(curvature));
        glUniform1f(p.Uniform("uCurved"), curved ? 1.0f : 0.0f);
        glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(cam.position));
        glUniform1i(p.Uniform("uTexture"), 0);
    }

    void DrawMesh(const MeshDraw& d, const WorldPass& pass, const glm::mat4& viewProjection) {
        const GlMesh* m = meshes.Get(d.mesh);
        // A destroyed mesh is skipped without a message.
        if (!m) return;
        const Material& mat = d.material;
        CommonWorldUniforms(lit, viewProjection, pass.camera, mat.curvedWorld);
        glUniformMatrix4fv(lit.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(d.model));
        // Normals need the inverse transpose to stay perpendicular under uneven scale: a model
        // stretched by 2 along x multiplies the normals' x by 0.5. The 3×3 part drops the
        // translation, which does not apply to directions.
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(d.model));
        glUniformMatrix3fv(lit.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glm::vec4 tilingOffset{mat.tiling, mat.offset};
        glUniform4fv(lit.Uniform("uTilingOffset"), 1, glm::value_ptr(tilingOffset));
        glUniform4fv(lit.Uniform("uColor"), 1, glm::value_ptr(mat.color));
        glUniform4fv(lit.Uniform("uEmission"), 1, glm::value_ptr(mat.emission));
        // The direction must not be zero, since normalising divides by its length.
        glm::vec3 dir = glm::normalize(pass.lighting.direction);
        glUniform3fv(lit.Uniform("uLightDirection"), 1, glm::value_ptr(dir));
        Color light = pass.lighting.color * pass.lighting.intensity;
        glUniform4fv(lit.Uniform("uLightColor"), 1, glm::value_ptr(light));
        glUniform4fv(lit.Uniform("uAmbient"), 1, glm::value_ptr(pass.lighting.ambient));
        glUniform1f(lit.Uniform("uUnlit"), mat.unlit ? 1.0f : 0.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureId(mat.mainTexture, white));
        // Set both ways on each draw, because sprites, particles and lines drawn in between turn
        // culling off.
        if (mat.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        glBindVertexArray(m->vao);
        glDrawElements(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr);
    }

    // Draws one batch of temporary geometry. The caller must already have set the blend mode,
    // culling and the program with its uniforms.
    void StreamWorld(const std::vector<WorldVertex>& v, const std::vector<std::uint32_t>& idx,
                     GLuint texture) {
        // An empty particle system or a line too short for a quad ends here without touching GL.
        if (idx.empty()) return;
        glBindVertexArray(worldVao);
        glBindBuffer(GL_ARRAY_BUFFER, worldVbo);
        // Giving the buffer new storage each time lets the driver keep the previous data for draws
        // still in progress, so the same buffer can be refilled for each item.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(WorldVertex)), v.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, worldEbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, GLsizei(idx.size()), GL_UNSIGNED_INT, nullptr);
    }

    static void AddQuad(std::vector<WorldVertex>& v, std::vector<std::uint32_t>& idx, const glm::vec3 (&p)[4],
                        const glm::vec2 (&uv)[4], Color c) {
        // Taken before the corners are added: the second quad starts at 4 and gets the indices 4,
        // 5, 6 and 4, 6, 7. The corners must go round the quad in order, or the two triangles will
        // not cover it.
        auto base = std::uint32_t(v.size());
        for (int i = 0; i < 4; ++i) v.push_back({p[i], uv[i], c});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    void DrawWorld(const WorldPass& pass) override {
        BindCurrent();
        auto [fbo, size] = Bound();
        glm::vec2 screen(size);
        Rect px = PixelRect(pass.camera, screen);
        GLint vx = GLint(std::lround(px.x)), vy = GLint(std::lround(px.y));
        GLsizei vw = GLsizei(std::lround(px.width)), vh = GLsizei(std::lround(px.height));
        // A camera without any pixels draws and clears nothing; leaving here also avoids dividing
        // by a zero height for the aspect.
        if (vw <= 0 || vh <= 0) return;
        glViewport(vx, vy, vw, vh);
        // Depth writes must be on before the clear, or the depth buffer would keep its old values.
        glDepthMask(GL_TRUE);
        if (pass.camera.clear) {
            glEnable(GL_SCISSOR_TEST);  // clear only this camera's part of the target
            glScissor(vx, vy, vw, vh);
            const Color& c = pass.camera.clearColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes too, so a second draw of the same surface lands on top of the first.
        glDepthFunc(GL_LEQUAL);
        // The view matrix mirrors z (left-handed world to GL eye space), so clockwise is front.
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);

        // The aspect comes from the rounded pixel size, the one the viewport really has, so the
        // picture is not stretched by the rounding.
        glm::mat4 viewProjection =
            ProjectionMatrix(pass.camera, float(vw) / float(vh)) * ViewMatrix(pass.camera);

        glDisable(GL_BLEND);
        // Opaque meshes go first and fill the depth buffer, which then hides blended items lying
        // behind them. Transparent ones are left to the queue below.
        for (const MeshDraw& d : pass.meshes) {
            if (!d.material.transparent) DrawMesh(d, pass, viewProjection);
        }

        // Blended items still test depth but do not write it, so one cannot cut holes in another;
        // how they overlap depends on the queue's order.
        glDepthMask(GL_FALSE);
        glm::vec3 right = Right(pass.camera), up = Up(pass.camera);
        std::vector<WorldVertex> v;
        std::vector<std::uint32_t> idx;
        for (const BlendedItem& item : BlendedQueue(pass)) {
            // The two vectors are reused for each item, and clearing keeps their memory. Each item
            // is its own draw call, which preserves the queue's order across textures and blend
            // modes.
            v.clear();
            idx.clear();
            switch (item.kind) {
                case BlendedItem::Mesh:
                    SetBlend(BlendMode::Alpha);
                    DrawMesh(pass.meshes[item.index], pass, viewProjection);
                    break;
                case BlendedItem::Sprite: {
                    const SpriteDraw& s = pass.sprites[item.index];
                    // The pivot is a fraction of the size and ends up at the model's origin. Size
                    // (2, 1) with pivot (0.5, 0.5) spans (-1, -0.5) to (1, 0.5); pivot (0, 0)
                    // spans (0, 0) to (2, 1).
                    glm::vec2 lo = -s.pivot * s.size, hi = (1.0f - s.pivot) * s.size;
                    const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
                    glm::vec3 p[4];
                    for (int i = 0; i < 4; ++i) p[i] = glm::vec3(s.model * glm::vec4(corners[i], 0, 1));
                    float u0 = s.uv.x, u1 = s.uv.XMax(), v0 = s.uv.y, v1 = s.uv.YMax();
                    // Flipping swaps the texture coordinates and not the corners, so the sprite
                    // keeps its place even with an off-centre pivot.
                    if (s.flipX) std::swap(u0, u1);
                    if (s.flipY) std::swap(v0, v1);
                    const glm::vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
                    AddQuad(v, idx, p, uv, s.color);
                    SetBlend(BlendMode::Alpha);
                    // A negative scale in the model would reverse the winding, so both sides are
                    // drawn.
                    glDisable(GL_CULL_FACE);
                    CommonWorldUniforms(worldColor, viewProjection, pass.camera, false);
                    StreamWorld(v, idx, TextureId(s.texture, white));
                    break;
                }
                case BlendedItem::Particles: {
                    const ParticleDraw& pd = pass.particles[item.index];
                    for (const Billboard& b : pd.billboards) {
                        float a = glm::radians(b.rotation), c = std::cos(a), sn = std::sin(a);
                        // Turns the camera's right and up axes by the billboard's angle, so the
                        // quad always faces the camera. At 90° r points along up and u along minus
                        // right, a counter-clockwise quarter turn on screen. Half the size is used
                        // because the corners lie at plus and minus r and u.
                        glm::vec3 r = (right * c + up * sn) * (b.size * 0.5f);
                        glm::vec3 u = (up * c - right * sn) * (b.size * 0.5f);
                        const glm::vec3 p[4] = {b.position - r - u, b.position + r - u, b.position + r + u,
                                                b.position - r + u};
                        static const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                        AddQuad(v, idx, p, uv, b.color);
                    }
                    SetBlend(pd.blend);
                    glDisable(GL_CULL_FACE);
                    CommonWorldUniforms(worldColor, viewProjection, pass.camera, false);
                    // One draw call for the whole system, with the soft dot when no texture is
                    // set.
                    StreamWorld(v, idx, TextureId(pd.texture, dot));
                    break;
                }
                case BlendedItem::Line: {
                    const LineDraw& l = pass.lines[item.index];
                    std::vector<LineVertex> strip = BuildLineStrip(l, pass.camera.position);
                    for (const LineVertex& lv : strip) v.push_back({lv.position, lv.uv, lv.color});
                    // The strip's vertices come in pairs, and each step joins two neighbouring
                    // pairs into a quad. Six vertices give i = 0 and 2, so two quads; fewer than
                    // four give none. Writing the test as i + 3 avoids an unsigned underflow on an
                    // empty strip.
                    for (std::uint32_t i = 0; i + 3 < strip.size(); i += 2) {
                        idx.insert(idx.end(), {i, i + 1, i + 3, i, i + 3, i + 2});
                    }
                    SetBlend(BlendMode::Alpha);
                    glDisable(GL_CULL_FACE);
                    CommonWorldUniforms(worldColor, viewProjection, pass.camera, false);
                    StreamWorld(v, idx, TextureId(l.texture, white));
                    break;
                }
            }
        }
        // Puts back the state that other code may meet next, above all depth writes, and widens
        // the viewport from this camera's rectangle to the whole target.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glBindVertexArray(0);
        glViewport(0, 0, size.x, size.y);
    }

    // ------------------------------------------------------------ UI

    void DrawUi(const UiBatch& batch, glm::vec2 canvas) override {
        // The canvas size divides the target size further down, so it has to be positive.
        if (batch.Commands().empty() || canvas.x <= 0 || canvas.y <= 0) return;
        BindCurrent();
        auto [fbo, size] = Bound();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        SetBlend(BlendMode::Alpha);
        glUseProgram(ui.id);
        // Maps canvas units straight to the target with the origin at the lower left, so the UI
        // stretches with the target and y grows upwards.
        glm::mat4 projection = glm::ortho(0.0f, canvas.x, 0.0f, canvas.y, -1.0f, 1.0f);
        glUniformMatrix4fv(ui.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
        glUniform1i(ui.Uniform("uTexture"), 0);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        // The whole batch is uploaded once, and each command then draws its own range of the
        // shared indices.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.Vertices().size() * sizeof(UiVertex)),
                     batch.Vertices().data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batch.Indices().size() * 4), batch.Indices().data(),
                     GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        // Pixels per canvas unit: a 1080 × 1920 canvas on a 540 × 960 target gives 0.5 on both
        // axes.
        glm::vec2 scale = glm::vec2(size) / canvas;
        for (const UiDrawCommand& c : batch.Commands()) {
            if (c.indexCount == 0) continue;
            if (c.clipped) {
                // Masks are axis-aligned canvas rectangles: the scissor box does them exactly.
                GLint x0 = GLint(std::lround(c.clip.x * scale.x)),
                      y0 = GLint(std::lround(c.clip.y * scale.y));
                GLint x1 = GLint(std::lround(c.clip.XMax() * scale.x)),
                      y1 = GLint(std::lround(c.clip.YMax() * scale.y));
                // A mask that rounds to nothing hides its command completely; skipping it also
                // keeps negative sizes out of glScissor, which rejects them. Both edges are
                // rounded, not the width, so masks sharing an edge meet without a gap: at scale
                // 0.5, x = 101 to 301 becomes pixels 51 to 151.
                if (x1 <= x0 || y1 <= y0) continue;
                glEnable(GL_SCISSOR_TEST);
                glScissor(x0, y0, x1 - x0, y1 - y0);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, TextureId(c.texture, white));
            // The last argument is a byte offset into the bound index buffer: firstIndex 6 with
            // 4-byte indices starts at byte 24.
            glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(size_t(c.firstIndex) * 4));
        }
        // Scissoring may still be on from the last clipped command and would cut off later draws.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }

    // ------------------------------------------------------------ output

    PixelBuffer ReadPixels() override {
        // Reads whichever target is current, so a render texture chosen by BeginTarget is read
        // instead of the screen.
        auto [fbo, size] = Bound();
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        PixelBuffer out;
        out.width = size.x;
        out.height = size.y;
        std::vector<std::uint8_t> raw(size_t(size.x) * size.y * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        out.rgba.resize(raw.size());
        size_t row = size_t(size.x) * 4;
        for (int y = 0; y < size.y; ++y) {
            // GL returns the bottom row first while PixelBuffer keeps the top row first, so the
            // rows are reversed, undoing the flip in Upload.
            std::memcpy(&out.rgba[size_t(y) * row], &raw[size_t(size.y - 1 - y) * row], row);
        }
        return out;
    }

    void Present() override {
        if (context.HasDefaultFramebuffer()) {
            context.SwapBuffers();
        } else {
            // With no window there is nothing to swap; waiting for the GPU instead means the frame
            // is complete when this returns.
            glFinish();
        }
    }
};

}  // namespace

// Binds the context, loads the entry points and then runs Init. The order matters: Init calls GL
// through the loaded pointers, and they need a current context. The renderer keeps a reference to
// `context`, so the caller has to keep it alive for longer.
Result<std::unique_ptr<Renderer>> CreateGlRenderer(GlContext& context, int w, int h) {
    using Out = Result<std::unique_ptr<Renderer>>;
    if (!context.MakeCurrent()) return Out::Fail("GL renderer: cannot make the context current");
    // Load takes a plain function pointer, so the lambda cannot capture anything and receives the
    // context through `user`.
    const char* missing = gl::Load(
        [](const char* name, void* user) { return static_cast<GlContext*>(user)->GetProcAddress(name); },
        &context);
    // Load returns an empty string on success, so a first character other than the terminator
    // means a name is missing.
    if (*missing) return Out::Fail(std::string("GL renderer: missing entry point ") + missing);
    auto r = std::make_unique<GlRenderer>(context);
    // On failure the unique_ptr destroys the renderer, whose destructor frees whatever Init had
    // already made.
    if (Status s = r->Init(w, h); !s) return Out::Fail("GL renderer: " + s.Error());
    return Out(std::unique_ptr<Renderer>(std::move(r)));
}

}  // namespace giostra::render
