/*
 * Renders glyphs with FreeType and packs them as RGBA pictures on shared texture pages. A lookup
 * that misses the cache renders the glyph, finds it a place on a shelf, uploads it and stores the
 * entry, even when nothing could be drawn. When no place is found, pages and cache are emptied
 * together and the generation rises, so places handed out before hold only while the generation is
 * unchanged.
 */
#include "platform/ui/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/text/FontLibrary.h"

namespace engine::ui {
namespace {
constexpr int kPadding = 1;
}

GlyphAtlas& GlyphAtlas::Get() {
    static GlyphAtlas atlas;
    return atlas;
}

Texture* GlyphAtlas::page(int index) const {
    return index >= 0 && index < pageCount() ? pages_[index].texture.get() : nullptr;
}

// Entries must go with the pages their coordinates point into. References returned by Find end
// here; the stroker stays for reuse.
void GlyphAtlas::Clear() {
    pages_.clear();
    glyphs_.clear();
    ++generation_;
}

const AtlasGlyph& GlyphAtlas::Find(FontFace* face, unsigned glyph, int pixelSize, int outline) {
    static const AtlasGlyph kNone;
    if (!face) return kNone;
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 64);
    // Outline takes the bits from 0, size from 8, glyph from 20 and face id from 48; the clamps
    // above keep the low fields from overlapping. Size 32 with outline 2 gives 32 * 256 + 2 = 8194
    // in the low bits.
    std::uint64_t key = (static_cast<std::uint64_t>(face->id()) << 48) ^
                        (static_cast<std::uint64_t>(glyph) << 20) ^
                        (static_cast<std::uint64_t>(pixelSize) << 8) ^ static_cast<std::uint64_t>(outline);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // Rasterise may call Clear, so the entry is added only afterwards; otherwise it would be wiped
    // with the rest.
    AtlasGlyph g = Rasterise(face, glyph, pixelSize, outline);
    return glyphs_.emplace(key, g).first->second;
}

bool GlyphAtlas::Allocate(int w, int h, int& pageIndex, int& x, int& y) {
    w += kPadding * 2;
    h += kPadding * 2;
    if (w > kPageSize || h > kPageSize) return false;
    // Runs one step past the last page: that step adds an empty page, where anything that passed
    // the size test fits, or fails once kMaxPages is reached.
    for (int p = 0; p <= static_cast<int>(pages_.size()); ++p) {
        if (p == static_cast<int>(pages_.size())) {
            if (p >= kMaxPages) return false;
            Page page;
            page.texture = Texture::Create(kPageSize, kPageSize, nullptr);
            pages_.push_back(std::move(page));
        }
        Page& page = pages_[p];
        // The lowest shelf that is tall enough and not much taller; else a new one.
        Shelf* best = nullptr;
        // For 20 rows h is 22, and shelves from 22 to 22 + 7 + 2 = 31 high qualify, which limits
        // the height wasted above a glyph.
        for (Shelf& s : page.shelves)
            if (s.height >= h && s.height <= h + h / 3 + 2 && s.x + w <= kPageSize &&
                (!best || s.height < best->height))
                best = &s;
        if (!best && page.nextY + h <= kPageSize) {
            page.shelves.push_back({page.nextY, h, 0});
            page.nextY += h;
            best = &page.shelves.back();
        }
        if (!best) continue;
        pageIndex = p;
        x = best->x + kPadding;
        y = best->y + kPadding;
        best->x += w;
        return true;
    }
    return false;
}

AtlasGlyph GlyphAtlas::Rasterise(FontFace* face, unsigned glyph, int pixelSize, int outline) {
    AtlasGlyph out;
    FT_Face ft = face->ft();
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize)) != 0) return out;
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return out;
    FT_Glyph g = nullptr;
    // The copy belongs to this method, so each later exit must release it with FT_Done_Glyph.
    if (FT_Get_Glyph(ft->glyph, &g) != 0) return out;
    if (outline > 0 && g->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (!stroker_) {
            FT_Stroker s = nullptr;
            FT_Stroker_New(FontLibrary::Get().ft(), &s);
            stroker_ = s;
        }
        auto* stroker = static_cast<FT_Stroker>(stroker_);
        // FreeType takes the radius in 26.6 fixed point, so 2 pixels become 128.
        FT_Stroker_Set(stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_StrokeBorder(&g, stroker, 0, 1);
    }
    if (FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(g);
        return out;
    }
    auto* bg = reinterpret_cast<FT_BitmapGlyph>(g);
    const FT_Bitmap& bm = bg->bitmap;
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    out.left = bg->left;
    out.top = bg->top;
    out.width = w;
    out.height = h;
    // A space has an empty bitmap: it keeps page -1 and takes no room.
    if (w > 0 && h > 0) {
        int page = 0, x = 0, y = 0;
        if (!Allocate(w, h, page, x, y)) {
            // Every page is full: start again (labels ask again when the generation changes).
            Log::Warning("Text: glyph pages full, starting them again");
            Clear();
            // With the pages just emptied, this fails only for a bitmap that exceeds a whole page
            // with its padding.
            if (!Allocate(w, h, page, x, y)) {
                FT_Done_Glyph(g);
                return out;
            }
        }
        // White with the coverage as alpha; rows bottom-up, as the texture keeps them.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
        for (int row = 0; row < h; ++row) {
            // Rows are stepped by pitch, which may be larger than the width.
            const unsigned char* src = bm.buffer + static_cast<long>(row) * bm.pitch;
            std::uint8_t* dst = rgba.data() + static_cast<std::size_t>(h - 1 - row) * w * 4;
            for (int col = 0; col < w; ++col) {
                dst[col * 4 + 0] = dst[col * 4 + 1] = dst[col * 4 + 2] = 255;
                dst[col * 4 + 3] = src[col];
            }
        }
        pages_[page].texture->Update(x, y, w, h, rgba.data());
        out.page = page;
        out.x = x;
        out.y = y;
    }
    FT_Done_Glyph(g);
    return out;
}

}  // namespace engine::ui
