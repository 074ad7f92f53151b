/*
 * Finds and opens the fonts for labels and picks a face for each character. FaceFor tries the
 * faces listed by Chain, then a per-character cache, then a fontconfig search; whichever way a
 * font is found, OpenFile opens it and keeps it under its path and index. faces_ owns the faces,
 * while byFile_, chain_ and extra_ hold borrowed pointers, so a face must live as long as the
 * library. Fontconfig is started only when the bundled files are not enough.
 */
#include "platform/ui/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <ft2build.h>
#include <algorithm>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <filesystem>

#include "platform/assets/AssetFolder.h"
#include "platform/log/Log.h"

namespace engine::ui {

FontFace::~FontFace() {
    if (hb_) hb_font_destroy(hb_);
    if (ft_) FT_Done_Face(ft_);
}

// Glyph 0 is the font's missing-glyph entry, so a zero index means the character is not covered.
bool FontFace::HasChar(char32_t c) const {
    return GlyphIndex(c) != 0;
}

unsigned FontFace::GlyphIndex(char32_t c) const {
    return FT_Get_Char_Index(ft_, c);
}

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&ft_) != 0) {
        ft_ = nullptr;
        Log::Error("Text: FreeType did not start; labels stay empty");
    }
}

bool FontLibrary::EnsureFontconfig() {
    // Only when the game's own fonts are not enough: a phone has no fontconfig at all.
    if (!fontconfigTried_) {
        // The attempt is remembered whatever its result, so a failed start is tried and logged
        // once.
        fontconfigTried_ = true;
        fontconfigReady_ = FcInit();
        if (!fontconfigReady_)
            Log::Warning("Text: fontconfig did not start; only the game's own fonts are used");
    }
    return fontconfigReady_;
}

FontFace* FontLibrary::OpenBundled(const std::string& file, const std::string& family) {
    const std::string folder = AssetFolder();
    if (folder.empty()) return nullptr;
    const std::string path = folder + "/fonts/" + file;
    std::error_code ec;
    // With an error code the check does not throw: a path that cannot be examined counts as
    // missing, and the caller falls back to fontconfig.
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    return OpenFile(path, 0, family);
}

FontLibrary::~FontLibrary() {
    // FT_Done_FreeType also frees the faces still open, so they must be closed first or their
    // destructors would free them again.
    faces_.clear();
    if (ft_) FT_Done_FreeType(ft_);
}

FontFace* FontLibrary::OpenFile(const std::string& path, int index, const std::string& family) {
    // A collection file holds several faces, so the index is part of the key: index 0 and index 1
    // of one path are separate entries.
    std::string key = path + "#" + std::to_string(index);
    if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
    if (!ft_) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(ft_, path.c_str(), index, &face) != 0 || !face) {
        Log::Warning("Text: cannot open font " + path);
        // A null entry records the failure, so the file is neither tried nor logged again.
        byFile_[key] = nullptr;
        return nullptr;
    }
    auto f = std::unique_ptr<FontFace>(new FontFace());
    // The id is the position the face is about to take in faces_, where FaceById looks it up, so
    // faces must not be removed or reordered.
    f->id_ = static_cast<int>(faces_.size());
    f->family_ = family;
    f->path_ = path;
    f->ft_ = face;
    // Metrics are stored as fractions of the font size: an ascender of 1536 in a 2048-unit em
    // gives 0.75, or 24 at size 32. The fallback avoids dividing by zero for a face that states no
    // em size.
    f->upem_ = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    float upem = static_cast<float>(f->upem_);
    f->ascender_ = face->ascender / upem;
    f->descender_ = face->descender / upem;
    f->lineHeight_ = face->height / upem;
    // The descender is negative below the baseline, so subtracting it adds the two: 0.75 - (-0.25)
    // gives 1.
    if (f->lineHeight_ <= 0) f->lineHeight_ = f->ascender_ - f->descender_;
    // Shaping through HarfBuzz's own font functions (no hinting): advances grow exactly with size.
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
    f->hb_ = hb_font_create(hbFace);
    // With the scale equal to the em size, HarfBuzz gives positions in font units.
    hb_font_set_scale(f->hb_, f->upem_, f->upem_);
    // The font holds its own reference to the face, and the face to the blob, so these calls only
    // drop the local ones.
    hb_face_destroy(hbFace);
    hb_blob_destroy(blob);
    FontFace* raw = f.get();
    faces_.push_back(std::move(f));
    byFile_[key] = raw;
    Log::Info("Text: font " + family + " from " + path);
    return raw;
}

FontFace* FontLibrary::Open(const std::string& pattern, bool mustMatchFamily) {
    if (!EnsureFontconfig()) return nullptr;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return nullptr;
    // Fontconfig expects both substitutions before a match: they apply the configured rules and
    // fill in the properties the pattern left unset.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FontFace* face = nullptr;
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        int index = 0;
        FcPatternGetString(match, FC_FILE, 0, &file);
        FcPatternGetString(match, FC_FAMILY, 0, &family);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        std::string fam = family ? reinterpret_cast<char*>(family) : "";
        // The family is the part before the colon: "DejaVu Sans:style=Bold" wants "DejaVu Sans".
        // Without a colon the whole pattern is taken.
        std::string wanted = pattern.substr(0, pattern.find(':'));
        // FcFontMatch offers the closest font, even one of another family, so the name is compared
        // when the caller insists on it.
        if (file && (!mustMatchFamily || fam == wanted))
            face = OpenFile(reinterpret_cast<char*>(file), index, fam);
        else if (file)
            Log::Warning("Text: font \"" + wanted + "\" is not installed (fontconfig offers " + fam + ")");
        // file and family point into the match, so it is destroyed only after their last use.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return face;
}

const std::vector<FontFace*>& FontLibrary::Chain(bool bold) {
    int k = bold ? 1 : 0;
    if (chainBuilt_[k]) return chain_[k];
    // Set before the search, so an empty chain is remembered too and the error is logged once for
    // each weight.
    chainBuilt_[k] = true;
    auto add = [&](FontFace* f) {
        if (f && std::find(chain_[k].begin(), chain_[k].end(), f) == chain_[k].end()) chain_[k].push_back(f);
    };
    // The game's own copies first (Latin, Cyrillic, Arabic; then Chinese, Japanese, Korean), the
    // system's through fontconfig where they are missing.
    FontFace* latin = OpenBundled(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", "DejaVu Sans");
    add(latin ? latin : Open(bold ? "DejaVu Sans:style=Bold" : "DejaVu Sans:style=Book", true));
    // Both weights ask for the same file, and OpenFile gives both chains the same face.
    FontFace* cjk = OpenBundled("wqy-microhei.ttc", "WenQuanYi Micro Hei");
    add(cjk ? cjk : Open("WenQuanYi Micro Hei", true));
    // "sans-serif" is a generic name that the matched font's family need not equal, so whatever
    // fontconfig offers is taken.
    if (chain_[k].empty()) add(Open(bold ? "sans-serif:bold" : "sans-serif", false));
    if (chain_[k].empty()) Log::Error("Text: no font found; labels stay empty");
    return chain_[k];
}

// Returns null only when the chain is empty; a character that no font covers gets the chain's
// first face.
FontFace* FontLibrary::FaceFor(char32_t c, bool bold) {
    const auto& chain = Chain(bold);
    if (chain.empty()) return nullptr;
    for (FontFace* f : chain)
        if (f->HasChar(c)) return f;
    // A null entry means an earlier search found nothing. The key is the character alone, so both
    // weights share the answer.
    if (auto it = extra_.find(c); it != extra_.end()) return it->second ? it->second : chain.front();
    if (!EnsureFontconfig()) {
        extra_[c] = nullptr;
        return chain.front();
    }
    // Ask fontconfig for any face that covers the character.
    FontFace* found = nullptr;
    FcPattern* pat = FcPatternCreate();
    FcCharSet* cs = FcCharSetCreate();
    FcCharSetAddChar(cs, c);
    FcPatternAddCharSet(pat, FC_CHARSET, cs);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
        FcCharSet* mcs = nullptr;
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        int index = 0;
        // The closest match may still lack the character, so its character set is checked before
        // the file is opened.
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &mcs) == FcResultMatch && FcCharSetHasChar(mcs, c) &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetString(match, FC_FAMILY, 0, &family);
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            found =
                OpenFile(reinterpret_cast<char*>(file), index, family ? reinterpret_cast<char*>(family) : "");
            // The opened face has the last word, since FreeType may not find a character that
            // fontconfig lists.
            if (found && !found->HasChar(c)) found = nullptr;
        }
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(cs);
    FcPatternDestroy(pat);
    // Failures are stored as well, so the search runs once for each character.
    extra_[c] = found;
    return found ? found : chain.front();
}

FontFace* FontLibrary::FaceById(int id) const {
    return id >= 0 && id < static_cast<int>(faces_.size()) ? faces_[id].get() : nullptr;
}

}  // namespace engine::ui
