#pragma once
// A text turned into positioned glyphs in ems, once per string: UTF-8 decoded, split into
// paragraphs at line feeds, bidi levels from FriBidi (the paragraph direction from its first
// strong letter), split into runs of one direction, script and font (the first font that has the
// letters), and each run shaped by HarfBuzz (Arabic joining, ligatures, marks).
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class FontFace;

struct ShapedGlyph {
    unsigned glyph = 0;  // 0 is the font's missing-glyph box
    int cluster = 0;     // index of the first character it draws, within its paragraph
    float advance = 0, offsetX = 0, offsetY = 0;  // ems
};

struct ShapedRun {
    int start = 0, end = 0;  // characters [start, end) of the paragraph
    int level = 0;           // bidi embedding level: odd runs read right to left
    FontFace* face = nullptr;
    std::vector<ShapedGlyph> glyphs;  // in visual order (right-to-left runs come reversed)
};

struct ShapedParagraph {
    std::u32string chars;
    bool rightToLeft = false;
    std::vector<ShapedRun> runs;   // in logical order
    std::vector<float> advance;    // per character, ems (a ligature's width sits on its first one)
    std::vector<bool> breakAfter;  // a line may end after this character
    std::vector<bool> space;       // blank characters (not counted at the end of a line)
};

struct ShapedText {
    std::string source;
    bool bold = false;
    std::vector<ShapedParagraph> paragraphs;
    int missingGlyphs = 0;        // characters no installed font could draw
    FontFace* primary = nullptr;  // gives the line metrics; null when no font exists

    static std::shared_ptr<const ShapedText> Shape(const std::string& utf8, bool bold);
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& utf8);

}  // namespace engine::ui
