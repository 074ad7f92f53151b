#pragma once
// The UI system: lays out every canvas, hands this frame's pointer events to the elements under
// them (in the input stage, before any component's frame hook) and draws the canvases through
// the renderer's overlay pass.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/ui/UIMesh.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;
class UIRenderer;
struct PointerEventData;

class UI : public EngineSystem {
  public:
    UI();
    ~UI() override;
    void PollInput() override;
    void AfterLateUpdate() override;
    // After the input system and the systems that inject input (scripts), before the renderer.
    int order() const override { return 50; }

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

    // Lays every canvas out for the current screen size (drawing and events do this themselves).
    void Layout();
    // The topmost shown element that takes the pointer at this screen position (pixels from the
    // top left), or null.
    GameObject* Raycast(Vec2 screenPosition);
    // Screen position (pixels from the top left) of the centre of an object's rectangle, after a
    // fresh layout; false when it is not shown on a canvas.
    bool ScreenCenterOf(GameObject* object, Vec2& out);
    // Presses and releases the pointer over the object's centre (at the next input stage), as a
    // tap would: false, with a log line, when the object is not shown. For automation scripts.
    bool Click(GameObject* object, int pointerId = 9);
    // The halves of a tap, and a drag by `delta` canvas units from the centre (pressed, moved in
    // a few steps and released within the next input stage). For automation scripts.
    bool Press(GameObject* object, int pointerId = 9);
    bool Release(GameObject* object, int pointerId = 9);
    bool Drag(GameObject* object, Vec2 delta, int pointerId = 9);

    // The triangles of this frame (built on first ask after the frame's late update), and the
    // draw calls the last drawing took.
    const UIMesh& mesh();
    int drawCalls() const;
    // Builds the mesh now. Frames build it only when something draws or reads it, so a headless
    // run never does.
    void BuildMesh();

  private:
    struct PressState {
        Ref<Component> handler;
        Ref<GameObject> object;
        Vec2 lastScreen{0.0f};
        Vec2 pressCanvas{0.0f};
        Ref<Canvas> canvas;
    };
    void Traverse(RectTransform& node, float alpha, bool blocks, bool build, float scale);
    void Visit(bool build);
    void DispatchPointers();
    Component* HandlerFor(GameObject* hit) const;
    void EnsureOverlay();

    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> hitOrder_;  // raycast targets of the last layout, bottom first
    std::vector<Canvas*> hitCanvas_;  // canvas of each
    Canvas* currentCanvas_ = nullptr;
    std::unordered_map<int, PressState> presses_;
    UIMesh mesh_;
    std::pair<int, int> meshSize_{0, 0};
    bool meshStale_ = false;  // the frame moved on since the mesh was built
    std::unique_ptr<UIRenderer> renderer_;
    int overlayId_ = 0;
};

}  // namespace engine::ui
