#pragma once
// Glyph pictures rasterised by FreeType at the pixel size they are shown at, packed in shelves
// on a few 1024x1024 textures and kept for the whole run. Outlines are stroked glyphs of their
// own (a rounded border of the given width around the letter).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Texture;
}

namespace engine::ui {

class FontFace;

struct AtlasGlyph {
    int page = -1;                            // -1: nothing to draw (a space)
    int x = 0, y = 0, width = 0, height = 0;  // texels; y counts from the bottom row
    int left = 0, top = 0;                    // bitmap offset from the pen, pixels (top: up)
};

class GlyphAtlas {
  public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 8;

    static GlyphAtlas& Get();

    // `pixelSize` is the em in screen pixels; `outline` the stroke radius in pixels (0: the letter).
    const AtlasGlyph& Find(FontFace* face, unsigned glyph, int pixelSize, int outline);
    Texture* page(int index) const;
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Rises whenever the pages were emptied (labels must ask again).
    unsigned generation() const { return generation_; }
    std::size_t glyphCount() const { return glyphs_.size(); }
    void Clear();

  private:
    GlyphAtlas() = default;
    AtlasGlyph Rasterise(FontFace* face, unsigned glyph, int pixelSize, int outline);
    bool Allocate(int w, int h, int& page, int& x, int& y);

    struct Shelf {
        int y, height, x;
    };
    struct Page {
        std::shared_ptr<Texture> texture;
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    unsigned generation_ = 1;
    void* stroker_ = nullptr;
};

}  // namespace engine::ui
