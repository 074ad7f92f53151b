#pragma once
// A label: UTF-8 text in any of the game's scripts, wrapped and aligned in its rectangle, white
// with a dark outline by default (readable over any scene). Shaping and layout run only when
// the text, its style, its rectangle's size or the screen scale changed.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/text/TextLayout.h"

namespace engine::ui {

struct ShapedText;

class Text : public Graphic {
  public:
    std::string text;
    float fontSize = 32.0f;
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;
    bool wrap = true;
    bool shrinkToFit = false;
    float minFontSize = 10.0f;
    float lineSpacing = 1.0f;
    // Outline around every letter, in canvas units (0: none).
    float outlineWidth = 2.0f;
    Vec4 outlineColor{0.06f, 0.07f, 0.10f, 1.0f};
    // Drop shadow offset in canvas units (0, 0: none), drawn under the outline.
    Vec2 shadowOffset{0.0f, 0.0f};
    Vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};

    Text() { raycastTarget = false; }  // labels on buttons let the press through to the button

    void Populate(UIMesh& mesh, const GraphicContext& context) override;

    // Lays the text out now for the rectangle's last layout (what drawing does), and returns it.
    const TextLayoutResult& Refresh(float canvasScale = 1.0f);
    const TextLayoutResult& layout() const { return layout_; }
    // Characters that no installed font could draw, in the current text.
    int missingGlyphs() const;
    // Times the text was shaped and laid out (to check that unchanged labels cost nothing).
    int rebuildCount() const { return rebuilds_; }

  private:
    struct Quad {
        Vec2 min, max, uvMin, uvMax;
        int page;
        int layer;  // 0 shadow, 1 outline, 2 letter
    };
    void BuildQuads(float canvasScale);

    std::shared_ptr<const ShapedText> shaped_;
    TextLayoutResult layout_;
    TextStyle builtStyle_;
    Vec2 builtRect_{-1.0f};
    float builtScale_ = -1.0f;
    float builtOutline_ = -1.0f;
    Vec2 builtShadow_{0.0f};
    unsigned builtAtlas_ = 0;
    std::vector<Quad> quads_;
    int rebuilds_ = 0;
};

}  // namespace engine::ui
