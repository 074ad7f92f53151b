/*
 * Decodes UTF-8 and shapes it paragraph by paragraph into runs of glyphs measured in ems, so the
 * result does not depend on a font size. For each paragraph the bidi levels, scripts and faces are
 * settled per character first, because a run ends wherever one of the three changes. HarfBuzz then
 * shapes each run, and its glyph advances are summed back onto the characters. Blank and break
 * flags come last, giving line breaking all it needs without looking at glyphs.
 */
#include "platform/ui/text/ShapedText.h"

#include <fribidi.h>
#include <hb.h>

#include "platform/ui/text/FontLibrary.h"

namespace engine::ui {
namespace {

// The no-break space counts as blank, so its width is dropped at a line end, but ShapeParagraph
// never allows a break beside it.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x00A0;
}

// Letters of scripts written without spaces, where a line may break between any two.
bool IsIdeographic(char32_t c) {
    // Hangul is outside these ranges, so Korean text breaks at its spaces.
    return (c >= 0x3040 && c <= 0x30FF) ||  // kana
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not begin a line.
bool IsClosing(char32_t c) {
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0x30FC:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case U'.':
        case U',':
        case U'!':
        case U'?':
        case U':':
        case U';':
        case U')':
        case 0x061F:
        case 0x060C:
            return true;
        default:
            return false;
    }
}

bool IsNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Fills everything but `chars`, which must be set beforehand. The per-character arrays get one
// entry per character, and `missing` is added to, not reset, so it can total several paragraphs.
void ShapeParagraph(ShapedParagraph& p, bool bold, int& missing) {
    const int n = static_cast<int>(p.chars.size());
    p.advance.assign(n, 0.0f);
    p.breakAfter.assign(n, false);
    p.space.assign(n, false);
    if (n == 0) return;

    // Bidi levels.
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    const auto* str = reinterpret_cast<const FriBidiChar*>(p.chars.data());
    fribidi_get_bidi_types(str, n, types.data());
    fribidi_get_bracket_types(str, n, types.data(), brackets.data());
    // Lets FriBidi take the direction from the first strong letter; the call below writes the
    // resolved direction back into `base`.
    FriBidiParType base = FRIBIDI_PAR_ON;
    // A result of 0 means failure; the paragraph is then treated as plain left-to-right text.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()))
        std::fill(levels.begin(), levels.end(), 0);
    p.rightToLeft = FRIBIDI_IS_RTL(base);

    // Script and font per character; neutral characters (spaces, digits, punctuation) join
    // their neighbours so runs do not split at every space.
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    FontLibrary& fonts = FontLibrary::Get();
    std::vector<hb_script_t> scripts(n);
    std::vector<FontFace*> faces(n, nullptr);
    for (int i = 0; i < n; ++i) scripts[i] = hb_unicode_script(uf, p.chars[i]);
    hb_script_t last = HB_SCRIPT_COMMON;
    for (int i = 0; i < n; ++i) {
        if (IsNeutralScript(scripts[i]))
            scripts[i] = last;
        else
            last = scripts[i];
    }
    last = HB_SCRIPT_COMMON;
    // Only neutrals before the first real script are still unresolved here: in "1 abc" the digit
    // and the space become Latin. Text with no real script at all stays Common.
    for (int i = n - 1; i >= 0; --i) {  // leading neutrals take the first real script
        if (IsNeutralScript(scripts[i]))
            scripts[i] = last;
        else
            last = scripts[i];
    }
    for (int i = 0; i < n; ++i) {
        char32_t c = p.chars[i];
        // Asks for the script again because `scripts` no longer tells which characters were
        // neutral.
        bool neutral = IsNeutralScript(hb_unicode_script(uf, c));
        // Staying with the previous face keeps a space between two Chinese letters from switching
        // to the Latin face and back, which would cut the run in three.
        if (neutral && i > 0 && faces[i - 1] && faces[i - 1]->HasChar(c))
            faces[i] = faces[i - 1];
        else
            faces[i] = fonts.FaceFor(c, bold);
    }
    // A leading neutral drawn by another face than the next letter's: use the letter's if it can.
    for (int i = n - 2; i >= 0; --i)
        if (IsNeutralScript(hb_unicode_script(uf, p.chars[i])) && faces[i] != faces[i + 1] && faces[i + 1] &&
            faces[i + 1]->HasChar(p.chars[i]) && (i == 0 || faces[i - 1] != faces[i]))
            faces[i] = faces[i + 1];

    // Runs.
    hb_buffer_t* buf = hb_buffer_create();
    int start = 0;
    // The extra step at i == n closes the last run; testing i < n first keeps the arrays from
    // being read past their end.
    for (int i = 1; i <= n; ++i) {
        if (i < n && levels[i] == levels[start] && faces[i] == faces[start] && scripts[i] == scripts[start])
            continue;
        ShapedRun run;
        run.start = start;
        run.end = i;
        run.level = levels[start];
        run.face = faces[start];
        // Without a face the run is still recorded, with no glyphs and zero advances.
        if (run.face) {
            hb_buffer_clear_contents(buf);
            // The whole paragraph is passed with the run as a window in it, so HarfBuzz sees the
            // letters on both sides for joining, and clusters come back as paragraph indices.
            hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(p.chars.data()), n,
                                static_cast<unsigned>(start), i - start);
            hb_buffer_set_direction(buf, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
            hb_buffer_set_script(buf, scripts[start]);
            hb_buffer_set_language(buf, hb_language_get_default());
            hb_shape(run.face->hb(), buf, nullptr, 0);
            unsigned count = 0;
            hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
            hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
            float upem = static_cast<float>(run.face->unitsPerEm());
            for (unsigned g = 0; g < count; ++g) {
                ShapedGlyph sg;
                sg.glyph = info[g].codepoint;
                sg.cluster = static_cast<int>(info[g].cluster);
                // Positions are in font units: 1024 at 2048 units per em is 0.5 em.
                sg.advance = pos[g].x_advance / upem;
                sg.offsetX = pos[g].x_offset / upem;
                sg.offsetY = pos[g].y_offset / upem;
                if (sg.cluster >= 0 && sg.cluster < n) {
                    // Added, not assigned, since a letter and its marks can share one cluster.
                    // Characters swallowed by a ligature keep 0.
                    p.advance[sg.cluster] += sg.advance;
                    if (sg.glyph == 0 && p.chars[sg.cluster] >= 0x20 && p.chars[sg.cluster] != 0x200B)
                        ++missing;
                }
                run.glyphs.push_back(sg);
            }
        }
        p.runs.push_back(std::move(run));
        start = i;
    }
    hb_buffer_destroy(buf);

    for (int i = 0; i < n; ++i) {
        char32_t c = p.chars[i];
        p.space[i] = IsBlank(c);
        bool brk = (p.space[i] && c != 0x00A0) || c == U'-' || c == 0x200B;
        if (i + 1 < n) {
            char32_t next = p.chars[i + 1];
            // No break is set before a blank, so the blank stays on the line it follows and its
            // width can be dropped there.
            if ((IsIdeographic(c) || IsIdeographic(next)) && !p.space[i + 1]) brk = true;
            // Must come after the rules above, because it overrides them: a full stop stays with
            // the ideograph before it, and "a !" is not split at its space.
            if (IsClosing(next) || next == 0x00A0 || c == 0x00A0) brk = false;
        }
        p.breakAfter[i] = brk;
    }
}

}  // namespace

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; 0 marks a stray continuation byte or an invalid lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Drops the length bits of the lead byte. For C3 A9, C3 & 1F is 3, and 3 * 64 + 0x29 gives
        // U+00E9.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips just one byte, so a good character after a broken sequence survives: C3 41
            // becomes U+FFFD and "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::shared_ptr<const ShapedText> ShapedText::Shape(const std::string& utf8, bool bold) {
    auto t = std::make_shared<ShapedText>();
    t->source = utf8;
    t->bold = bold;
    const auto& chain = FontLibrary::Get().Chain(bold);
    t->primary = chain.empty() ? nullptr : chain.front();
    std::u32string all = DecodeUtf8(utf8);
    std::size_t begin = 0;
    // Runs at least once, so an empty string gives one empty paragraph, and a final line feed
    // gives an empty one after it.
    while (true) {
        std::size_t nl = all.find(U'\n', begin);
        ShapedParagraph p;
        p.chars = all.substr(begin, nl == std::u32string::npos ? std::u32string::npos : nl - begin);
        if (!p.chars.empty() && p.chars.back() == U'\r') p.chars.pop_back();
        // With no font the per-character arrays stay empty, so they may be read only when
        // `primary` is set.
        if (t->primary) ShapeParagraph(p, bold, t->missingGlyphs);
        t->paragraphs.push_back(std::move(p));
        if (nl == std::u32string::npos) break;
        begin = nl + 1;
    }
    return t;
}

}  // namespace engine::ui
