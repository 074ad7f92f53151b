/*
 * Turns a label's string into textured quads in three cached stages: shaping, layout inside the
 * rectangle, and quads taken from the shared glyph atlas. Refresh compares the current fields with
 * the ones last built and reruns the stages from the first that changed; BuildQuads records what
 * it built for the next comparison. Populate refreshes, then copies the quads into the mesh with
 * their colours, so a colour change needs no rebuild.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIMesh.h"
#include "platform/ui/text/GlyphAtlas.h"
#include "platform/ui/text/ShapedText.h"

namespace engine::ui {

// Reuses the shaped text while it still matches the string, else shapes a temporary copy, since a
// const method leaves the cache as it is.
int Text::missingGlyphs() const {
    return shaped_ && shaped_->source == text ? shaped_->missingGlyphs
                                              : ShapedText::Shape(text, bold)->missingGlyphs;
}

const TextLayoutResult& Text::Refresh(float canvasScale) {
    RectTransform* rt = rectTransform();
    Vec2 rectSize = rt ? rt->rect().size() : Vec2(0.0f);
    TextStyle style{fontSize, lineSpacing, wrap, alignment, verticalAlignment, shrinkToFit, minFontSize};
    bool reshape = !shaped_ || shaped_->source != text || shaped_->bold != bold;
    bool relayout = reshape || style != builtStyle_ || rectSize != builtRect_;
    if (reshape) shaped_ = ShapedText::Shape(text, bold);
    if (relayout) {
        layout_ = LayOutText(*shaped_, style, rectSize);
        builtStyle_ = style;
        builtRect_ = rectSize;
        ++rebuilds_;
    }
    // The quads depend on the pixel scale and the atlas generation but the layout does not, so
    // these changes redo the quads alone.
    if (relayout || canvasScale != builtScale_ || builtAtlas_ != GlyphAtlas::Get().generation() ||
        outlineWidth != builtOutline_ || shadowOffset != builtShadow_)
        BuildQuads(canvasScale);
    return layout_;
}

void Text::BuildQuads(float scale) {
    quads_.clear();
    scale = std::max(scale, 1e-3f);
    GlyphAtlas& atlas = GlyphAtlas::Get();
    unsigned generation = atlas.generation();
    // Glyphs are asked for at their screen size: a laid-out size of 32 at scale 1.5 needs 48
    // pixels.
    int px = std::max(1, static_cast<int>(std::lround(layout_.fontSize * scale)));
    int outlinePx = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
    // With a centred pivot, a 200 by 50 rectangle starts at (-100, -25).
    Vec2 rectMin = builtRect_ * -rectTransform()->pivot;  // the layout counts from the bottom-left corner
    auto add = [&](const LaidGlyph& g, int outline, int layer, Vec2 offset) {
        const AtlasGlyph& a = atlas.Find(g.face, g.glyph, px, outline);
        if (a.page < 0) return;
        Texture* tex = atlas.page(a.page);
        if (!tex) return;
        float inv = 1.0f / static_cast<float>(GlyphAtlas::kPageSize);
        // Atlas measurements are in pixels; dividing by the scale brings them back to canvas
        // units.
        Vec2 min = rectMin + g.origin + offset + Vec2(a.left, a.top - a.height) / scale;
        Vec2 max = min + Vec2(a.width, a.height) / scale;
        quads_.push_back(
            {min, max, Vec2(a.x, a.y) * inv, Vec2(a.x + a.width, a.y + a.height) * inv, a.page, layer});
    };
    bool shadow = shadowOffset != Vec2(0.0f);
    for (const LaidGlyph& g : layout_.glyphs) {
        if (shadow) add(g, outlinePx, 0, shadowOffset);
        if (outlinePx > 0) add(g, outlinePx, 1, Vec2(0.0f));
        add(g, 0, 2, Vec2(0.0f));
    }
    // A full atlas restarts mid-build: build once more against the fresh pages.
    if (atlas.generation() != generation) {
        BuildQuads(scale);
        return;
    }
    // Shadows under outlines under letters, so a neighbour's outline never covers a letter.
    std::stable_sort(quads_.begin(), quads_.end(),
                     [](const Quad& a, const Quad& b) { return a.layer < b.layer; });
    builtScale_ = scale;
    builtAtlas_ = generation;
    builtOutline_ = outlineWidth;
    builtShadow_ = shadowOffset;
}

void Text::Populate(UIMesh& mesh, const GraphicContext& context) {
    if (text.empty()) return;
    Refresh(context.canvasScale);
    GlyphAtlas& atlas = GlyphAtlas::Get();
    Vec4 colors[3] = {shadowColor, outlineColor, color};
    for (const Quad& q : quads_) {
        Vec4 c = colors[q.layer] * tint;
        if (q.layer < 2) c.w *= color.w;  // a fading label fades its outline and shadow too
        if (c.w <= 0.0f) continue;
        mesh.SetTexture(atlas.page(q.page));
        mesh.Quad(q.min, q.max, q.uvMin, q.uvMax, c);
    }
}

}  // namespace engine::ui
