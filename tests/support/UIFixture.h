/*
 * Sets up a canvas on a screen of fixed size, fills it with simple widgets and drives them with
 * made-up pointer input. Widgets hang under the canvas root unless a parent is given. Pointer
 * helpers take canvas points, turn them into screen points through the same canvas and hand them
 * to the input system. Down, Move and Up only inject an event, so the test must step a frame
 * itself, while Tap steps its own. CenterOf returns a point that can be passed straight to them.
 */
#pragma once
// A headless engine with a canvas, helpers that build widgets the way content does, and pointer
// helpers that speak canvas units.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

namespace testing_support {

class UITest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetEcho(false);
        // The screen size is set first, so the canvas is created with 1280 x 720 already in place.
        SetScreen(1280, 720);
        canvas_ = engine::ui::Canvas::Create("Canvas");
    }

    void SetScreen(int w, int h) { engine::Input::SetScreenSizeOverride(w, h); }
    engine::ui::Canvas& canvas() { return *canvas_; }
    engine::ui::RectTransform& root() { return canvas_->rectTransform(); }
    engine::ui::UI& ui() { return engine().System<engine::ui::UI>(); }

    // A plain coloured box at an anchor point (pivot on the anchor).
    engine::ui::Image* Box(const std::string& name, engine::ui::RectTransform* parent, engine::Vec2 anchor,
                           engine::Vec2 pos, engine::Vec2 size, engine::Vec4 color = {1, 1, 1, 1}) {
        auto* rt = engine::ui::RectTransform::Create(name, parent ? parent : &root());
        rt->Place(anchor, pos, size);
        auto* img = rt->gameObject().AddComponent<engine::ui::Image>();
        img->color = color;
        return img;
    }

    // A button: a box with a Button, counting its events.
    struct Counts {
        int press = 0, release = 0, click = 0;
    };
    engine::ui::Button* MakeButton(const std::string& name, engine::ui::RectTransform* parent,
                                   engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                                   Counts* counts = nullptr, engine::Vec4 color = {1, 0.54f, 0.12f, 1}) {
        auto* img = Box(name, parent, anchor, pos, size, color);
        auto* b = img->gameObject().AddComponent<engine::ui::Button>();
        // The listeners keep this raw pointer, so the Counts object must outlive any event the
        // button can still raise. With null, the button gets no listeners here.
        if (counts) {
            b->onPress.AddListener([counts] { ++counts->press; });
            b->onRelease.AddListener([counts] { ++counts->release; });
            b->onClick.AddListener([counts] { ++counts->click; });
        }
        return b;
    }

    engine::ui::Text* Label(const std::string& name, engine::ui::RectTransform* parent,
                            const std::string& text, float size = 32) {
        auto* rt = engine::ui::RectTransform::Create(name, parent ? parent : &root());
        // A label takes no position or size of its own; it is stretched over its parent instead.
        rt->Stretch();
        auto* t = rt->gameObject().AddComponent<engine::ui::Text>();
        t->text = text;
        t->fontSize = size;
        return t;
    }

    // Pointer steps at canvas coordinates (y up), as a finger would make them.
    engine::Vec2 ToScreen(engine::Vec2 canvasPoint) { return canvas_->CanvasToScreen(canvasPoint); }
    // The three steps of one gesture must share an `id`; different ids stand for separate fingers.
    void Down(engine::Vec2 at, int id = 1) { engine::Input::InjectPointerDown(id, ToScreen(at)); }
    void Move(engine::Vec2 at, int id = 1) { engine::Input::InjectPointerMove(id, ToScreen(at)); }
    void Up(engine::Vec2 at, int id = 1) { engine::Input::InjectPointerUp(id, ToScreen(at)); }
    void Tap(engine::Vec2 at, int id = 1) {
        Down(at, id);
        // The frame between press and release lets the UI see the pointer held down before it
        // lifts. The second frame handles the release, so click counts can be checked as soon as
        // Tap returns.
        Frames(1);
        Up(at, id);
        Frames(1);
    }
    // Canvas-space centre of a widget after layout.
    engine::Vec2 CenterOf(engine::Component* c) {
        // Layout runs first because a widget just created or moved may not have its final rect
        // yet. `c` must sit on an object with a RectTransform.
        ui().Layout();
        auto* rt = c->GetComponent<engine::ui::RectTransform>();
        return rt->LocalToCanvas(rt->rect().center());
    }

    // Null until SetUp has run, so canvas() and root() can't be used in a fixture's constructor.
    engine::ui::Canvas* canvas_ = nullptr;
};

}  // namespace testing_support
