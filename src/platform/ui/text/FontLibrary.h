#pragma once
// The fonts the UI draws with, opened once per process: DejaVu Sans for Latin, Cyrillic, Greek,
// Turkish and Arabic, WenQuanYi Micro Hei for Chinese, Japanese and Korean, both from the game's
// asset folder (or found through fontconfig where the game's copies are missing), then whatever
// fontconfig offers for a character neither has.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace engine::ui {

class FontFace {
  public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int id() const { return id_; }
    const std::string& family() const { return family_; }
    const std::string& path() const { return path_; }
    bool HasChar(char32_t c) const;
    unsigned GlyphIndex(char32_t c) const;  // the glyph of the bare character (0: none)
    // Metrics in ems (font size 1).
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }  // negative
    float lineHeight() const { return lineHeight_; }
    // Shaping font, scaled so positions come out in font units (divide by unitsPerEm()).
    hb_font_t* hb() const { return hb_; }
    int unitsPerEm() const { return upem_; }
    // The FreeType face for rasterising (one thread: the main one).
    FT_Face ft() const { return ft_; }

  private:
    friend class FontLibrary;
    FontFace() = default;
    int id_ = 0;
    std::string family_, path_;
    FT_Face ft_ = nullptr;
    hb_font_t* hb_ = nullptr;
    int upem_ = 1000;
    float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.2f;
};

class FontLibrary {
  public:
    static FontLibrary& Get();
    ~FontLibrary();

    // The fallback chain: the Latin face (bold or regular), then the CJK face. Empty (after a
    // log line) when no font could be found at all.
    const std::vector<FontFace*>& Chain(bool bold);
    // The face that should draw `c`: the first of the chain that has it, else a face fontconfig
    // picks for it; the chain's first face when nothing has it (it will draw a missing box).
    FontFace* FaceFor(char32_t c, bool bold);
    FontFace* FaceById(int id) const;
    FT_Library ft() const { return ft_; }

  private:
    FontLibrary();
    FontFace* Open(const std::string& pattern, bool mustMatchFamily);
    FontFace* OpenFile(const std::string& path, int index, const std::string& family);
    FontFace* OpenBundled(const std::string& file, const std::string& family);
    bool EnsureFontconfig();

    FT_Library ft_ = nullptr;
    std::vector<std::unique_ptr<FontFace>> faces_;
    std::unordered_map<std::string, FontFace*> byFile_;
    std::vector<FontFace*> chain_[2];
    bool chainBuilt_[2] = {false, false};
    bool fontconfigTried_ = false, fontconfigReady_ = false;
    std::unordered_map<char32_t, FontFace*> extra_;  // characters neither chain face has
};

}  // namespace engine::ui
