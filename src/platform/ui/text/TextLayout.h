#pragma once
// Places shaped text in a rectangle: breaks lines (at spaces, hyphens and between CJK letters,
// or inside a word too long for a line), orders each line's runs for display (right-to-left
// runs read from the right), aligns the lines and, when asked, shrinks the size until it fits.
#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace engine::ui {

struct ShapedText;
class FontFace;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float fontSize = 32.0f;  // canvas units (the height of an em)
    float lineSpacing = 1.0f;
    bool wrap = true;  // break lines to the rectangle's width
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool shrinkToFit = false;  // lower the size (not below minFontSize) until the text fits
    float minFontSize = 10.0f;

    bool operator==(const TextStyle&) const = default;
};

struct LaidGlyph {
    FontFace* face = nullptr;
    unsigned glyph = 0;
    Vec2 origin{0.0f};  // pen position on the baseline, from the rectangle's bottom-left corner
    int line = 0;
    int paragraph = 0;
    int cluster = 0;  // character index within the paragraph
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;  // in display order, left to right on each line
    float fontSize = 0;             // the size used (after shrinking)
    int lineCount = 0;
    Vec2 textSize{0.0f};  // width of the longest line, height of the lines
    bool fits = true;     // the text stays inside the rectangle
};

TextLayoutResult LayOutText(const ShapedText& text, const TextStyle& style, Vec2 rectSize);

}  // namespace engine::ui
