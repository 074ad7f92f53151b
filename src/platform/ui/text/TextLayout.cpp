/*
 * Places shaped text in a rectangle: it breaks paragraphs into lines, picks a font size and gives
 * each glyph a pen position. Line breaking works in ems, so trying another size means only
 * dividing the rectangle's width by that size and breaking again, with no new shaping. Once the
 * size is settled, each line is aligned, its runs are put into display order and a pen walks over
 * their glyphs. Positions start at the rectangle's lower left corner, with y going up.
 */
#include "platform/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/text/FontLibrary.h"
#include "platform/ui/text/ShapedText.h"

namespace engine::ui {
namespace {

struct Line {
    int paragraph = 0;
    int start = 0, end = 0;  // characters, trailing blanks included
    float width = 0;         // ems, trailing blanks excluded
};

// Greedy line breaking of one paragraph at font size 1 against `maxWidth` ems.
void BreakParagraph(const ShapedParagraph& p, int index, bool wrap, float maxWidth, std::vector<Line>& out) {
    const int n = static_cast<int>(p.chars.size());
    // An empty paragraph still yields a line, so blank lines take up height.
    if (n == 0) {
        out.push_back({index, 0, 0, 0});
        return;
    }
    auto widthOf = [&](int s, int e) {  // without trailing blanks
        while (e > s && p.space[e - 1]) --e;
        float w = 0;
        for (int i = s; i < e; ++i) w += p.advance[i];
        return w;
    };
    int start = 0;
    while (start < n) {
        float w = 0;
        int lastBreak = -1;
        int i = start;
        for (; i < n; ++i) {
            w += p.advance[i];
            // A blank never overflows, so spaces may hang past the edge. The small tolerance keeps
            // rounding in the sum from wrapping text that fits exactly.
            bool over = wrap && w > maxWidth + 1e-4f && !p.space[i];
            if (over) {
                // With one em per letter and 3 ems of room, "ab cd" overflows at "c"; the last
                // break is the space, so the line is [0, 3) with width 2. Without a break the cut
                // falls before the overflowing character, but after at least one, or the loop
                // would never advance.
                int end = lastBreak >= start ? lastBreak + 1
                                             : std::max(i, start + 1);  // a word too long breaks inside
                out.push_back({index, start, end, widthOf(start, end)});
                start = end;
                break;
            }
            // Noted after the overflow test, so the character that did not fit cannot end this
            // line.
            if (p.breakAfter[i]) lastBreak = i;
        }
        if (i >= n) {
            out.push_back({index, start, n, widthOf(start, n)});
            break;
        }
    }
}

struct Placement {
    std::vector<Line> lines;
    float width = 0;   // longest line, ems
    float height = 0;  // units at the size
};

// Needs `t.primary` to be set, as the height comes from its metrics.
Placement Break(const ShapedText& t, float size, bool wrap, float rectWidth, float lineHeight) {
    Placement pl;
    for (int i = 0; i < static_cast<int>(t.paragraphs.size()); ++i)
        BreakParagraph(t.paragraphs[i], i, wrap, rectWidth / std::max(size, 1e-3f), pl.lines);
    for (auto& l : pl.lines) pl.width = std::max(pl.width, l.width);
    float asc = t.primary->ascender(), desc = -t.primary->descender();
    // The first line counts ascent plus descent, each further one a line step. At size 20 with
    // 0.8, 0.2 and a step of 1.2, three lines take 20 + 48 = 68.
    pl.height = size * (asc + desc) + (static_cast<float>(pl.lines.size()) - 1) * lineHeight * size;
    return pl;
}

// Half a unit of slack on each axis absorbs rounding.
bool Fits(const Placement& pl, float size, Vec2 rect) {
    return pl.height <= rect.y + 0.5f && pl.width * size <= rect.x + 0.5f;
}

}  // namespace

TextLayoutResult LayOutText(const ShapedText& t, const TextStyle& style, Vec2 rect) {
    TextLayoutResult r;
    if (!t.primary) return r;
    float lineHeight = t.primary->lineHeight() * style.lineSpacing;
    float size = std::max(1.0f, style.fontSize);
    Placement pl = Break(t, size, style.wrap, rect.x, lineHeight);
    bool fits = Fits(pl, size, rect);
    if (!fits && style.shrinkToFit) {
        // The largest whole size that fits (sizes below minFontSize are not tried).
        int lo = static_cast<int>(std::ceil(std::min(style.minFontSize, size)));
        int hi = static_cast<int>(std::floor(size)) - 1;
        int best = -1;
        // Binary search, relying on smaller sizes fitting whenever a larger one does. From 10 to
        // 19 it tries 14 first, then 17 if that fits or 11 if not.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            Placement p = Break(t, static_cast<float>(mid), style.wrap, rect.x, lineHeight);
            if (Fits(p, static_cast<float>(mid), rect)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // When no whole size fits, the minimum is used, though never below 1 or above the size
        // asked for. The fit is tested again below because a fractional minimum was not tried by
        // the search.
        size = best > 0 ? static_cast<float>(best) : std::max(1.0f, std::min(style.minFontSize, size));
        pl = Break(t, size, style.wrap, rect.x, lineHeight);
        fits = Fits(pl, size, rect);
    }
    r.fontSize = size;
    r.lineCount = static_cast<int>(pl.lines.size());
    // The height is already in units, while the width is still in ems.
    r.textSize = {pl.width * size, pl.height};
    r.fits = fits;

    float asc = t.primary->ascender() * size;
    float top;
    switch (style.verticalAlign) {
        case TextVerticalAlign::Top:
            top = rect.y;
            break;
        case TextVerticalAlign::Bottom:
            top = pl.height;
            break;
        default:
            // Centres the block: height 40 in a rectangle of 100 gives top 70, so the text spans
            // 70 down to 30.
            top = (rect.y + pl.height) * 0.5f;
            break;
    }
    for (int li = 0; li < r.lineCount; ++li) {
        const Line& line = pl.lines[li];
        const ShapedParagraph& p = t.paragraphs[line.paragraph];
        float baseline = top - asc - li * lineHeight * size;
        float w = line.width * size;
        // Alignment ignores the paragraph's direction, so right-to-left text set to Left stays at
        // the left edge. From here on x is the pen.
        float x = style.align == TextAlign::Left    ? 0.0f
                  : style.align == TextAlign::Right ? rect.x - w
                                                    : (rect.x - w) * 0.5f;
        // Runs of this line, clipped, then reordered for display by their levels.
        int lineEnd = line.end;
        while (lineEnd > line.start && p.space[lineEnd - 1]) --lineEnd;
        std::vector<const ShapedRun*> runs;
        for (const ShapedRun& run : p.runs)
            if (run.end > line.start && run.start < lineEnd) runs.push_back(&run);
        // A blank line draws nothing but keeps its place in the line count and height.
        if (runs.empty()) continue;
        // minOdd stays above the real levels when no run reads right to left, which skips the
        // reordering.
        int maxLevel = 0, minOdd = 1000;
        for (auto* run : runs) {
            maxLevel = std::max(maxLevel, run->level);
            if (run->level & 1) minOdd = std::min(minOdd, run->level);
        }
        // From the highest level down to the lowest odd one, each stretch of runs at or above that
        // level is reversed. Levels 1, 2, 1 for runs A, B, C end up as C, B, A. Glyphs inside a
        // run are already in visual order and stay untouched.
        for (int level = maxLevel; level >= minOdd && level > 0; --level) {
            for (std::size_t i = 0; i < runs.size();) {
                if (runs[i]->level < level) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < runs.size() && runs[j]->level >= level) ++j;
                std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
                i = j;
            }
        }
        for (auto* run : runs) {
            for (const ShapedGlyph& g : run->glyphs) {
                // A run can span several lines, so only the glyphs whose cluster lies on this one
                // are taken.
                if (g.cluster < line.start || g.cluster >= lineEnd) continue;
                LaidGlyph lg;
                lg.face = run->face;
                lg.glyph = g.glyph;
                lg.origin = {x + g.offsetX * size, baseline + g.offsetY * size};
                lg.line = li;
                lg.paragraph = line.paragraph;
                lg.cluster = g.cluster;
                r.glyphs.push_back(lg);
                // Only the advance moves the pen; a glyph's offset shifts that glyph alone.
                x += g.advance * size;
            }
        }
    }
    return r;
}

}  // namespace engine::ui
