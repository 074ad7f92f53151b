/*
 * Lays out the active canvases, routes pointer events to handlers and hands the renderer one mesh.
 * Layout and BuildMesh share a tree walk: Visit orders the outermost canvases, and Traverse
 * descends each one, placing children, refilling hitOrder_ and, for a build, filling the mesh.
 * PollInput lays out before DispatchPointers because hit tests read that walk's results; presses_
 * carries a press from one frame to the next. AfterLateUpdate marks the mesh stale, and the
 * overlay pass rebuilds it through mesh() when it draws. Click, Press, Release and Drag inject
 * events into Input, so handlers run at a later dispatch.
 */
#include "platform/ui/UI.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRenderer.h"

namespace engine::ui {

UI::UI() : renderer_(std::make_unique<UIRenderer>()) {
    // Made here, outside any system loop, rather than on first use inside one.
    Engine::Get().System<Input>();
}

UI::~UI() {
    // The overlay callback holds this object's pointer, so the pass must go before the object
    // does. The engine or the renderer may already be gone, hence both lookups are checked.
    if (overlayId_)
        if (Engine* e = Engine::TryGet())
            if (Renderer* r = e->FindSystem<Renderer>()) r->RemoveOverlayPass(overlayId_);
}

// A repeated add keeps the canvas's first place in the list, which decides ties in sortingOrder.
void UI::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

// The list holds bare pointers that Visit follows, so a canvas has to be removed before it is
// destroyed.
void UI::RemoveCanvas(Canvas* canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

// ---- layout ----

void UI::Traverse(RectTransform& node, float alpha, bool blocks, bool build, float scale) {
    GameObject& go = node.gameObject();
    // Cuts off the whole subtree: an inactive or dying object neither draws nor takes presses, and
    // its children are not laid out.
    if (!go.activeSelf() || go.destroyRequested()) return;
    if (auto* cg = go.GetComponent<CanvasGroup>(); cg && cg->enabled()) {
        // Groups multiply down the tree: 0.5 inside 0.5 gives 0.25. A group can stop its subtree
        // from taking presses, but cannot allow what an outer group has blocked.
        alpha *= math::Clamp01(cg->alpha);
        blocks = blocks && cg->blocksRaycasts;
    }
    if (Graphic* g = go.GetComponent<Graphic>(); g && g->enabled()) {
        // Parents are added before their children and earlier siblings before later ones, as they
        // are drawn, so the last entry is the topmost. Fully faded graphics are left out.
        if (g->raycastTarget && blocks && alpha > 0.0f) {
            hitOrder_.push_back(g);
            hitCanvas_.push_back(currentCanvas_);
        }
        if (build && alpha > 0.0f) {
            const glm::mat3& toCanvas = node.localToCanvas();
            // The canvas scale is applied after the element's own transform: canvas point (10, 20)
            // at scale 2 becomes pixel (20, 40).
            glm::mat3 toScreen = glm::mat3(scale, 0, 0, 0, scale, 0, 0, 0, 1) * toCanvas;
            mesh_.SetTransform(toScreen);
            mesh_.SetTint(Vec4(1, 1, 1, alpha));
            g->Populate(mesh_, GraphicContext{node, scale});
        }
    }
    for (Transform* child : go.transform().children()) {
        auto* rt = child->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        // The slider sets its fill and handle from the value before this subtree is placed, so
        // they follow it in the same pass.
        if (auto* slider = child->gameObject().GetComponent<Slider>()) slider->UpdateVisuals();
        // A child is placed from its parent's rectangle and transform, so the parent must be laid
        // out before its children are visited.
        rt->Layout(node.rect(), node.localToCanvas());
        Traverse(*rt, alpha, blocks, build, scale);
    }
}

void UI::Visit(bool build) {
    hitOrder_.clear();
    hitCanvas_.clear();
    // The hit lists are refilled on every visit, but a plain layout leaves the mesh and its size
    // as last built.
    if (build) {
        mesh_.Clear();
        meshSize_ = Input::ScreenSize();
    }
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled()) continue;
        Transform* parent = c->transform().parent();
        if (parent && parent->gameObject().GetComponentInParent<Canvas>())
            continue;  // drawn by its outer canvas
        roots.push_back(c);
    }
    // The sort is stable, so canvases with equal sortingOrder keep the order in which they were
    // added.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots) {
        RectTransform* rt = c->GetComponent<RectTransform>();
        if (!rt) continue;
        currentCanvas_ = c;
        float scale = c->scaleFactor();
        if (auto* slider = c->GetComponent<Slider>()) slider->UpdateVisuals();
        rt->Layout(UIRect{Vec2(0.0f), c->size()}, glm::mat3(1.0f));
        Traverse(*rt, 1.0f, true, build, scale);
    }
    currentCanvas_ = nullptr;
}

void UI::Layout() {
    Visit(false);
}

void UI::BuildMesh() {
    Visit(true);
    meshStale_ = false;
}

// Several readers in one frame share one build, since BuildMesh clears the flag that
// AfterLateUpdate sets.
const UIMesh& UI::mesh() {
    if (meshStale_) BuildMesh();
    return mesh_;
}

// ---- pointer ----

GameObject* UI::Raycast(Vec2 screen) {
    // Walks back from the topmost target. The index is tested before it is lowered, so an empty
    // list ends at once.
    for (std::size_t i = hitOrder_.size(); i-- > 0;) {
        Graphic* g = hitOrder_[i];
        RectTransform* rt = g->rectTransform();
        // The point is converted by the canvas the graphic was found under, as canvases can differ
        // in scale.
        if (rt && rt->ContainsCanvasPoint(hitCanvas_[i]->ScreenToCanvas(screen))) return &g->gameObject();
    }
    return nullptr;
}

// Climbs from the hit object to the nearest one with an active handler, so a press on a child
// graphic reaches its parent's handler. With several handlers on one object, the first component
// wins.
Component* UI::HandlerFor(GameObject* hit) const {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components())
            if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled() && !c->destroyRequested())
                return c.get();
        if (t->gameObject().GetComponent<Canvas>() && !t->parent()) break;
    }
    return nullptr;
}

void UI::DispatchPointers() {
    const auto& events = Input::pointerEvents();
    if (events.empty() && presses_.empty()) return;
    for (const PointerEvent& ev : events) {
        PointerEventData data;
        data.pointerId = ev.pointerId;
        data.screenPosition = ev.position;
        switch (ev.type) {
            case PointerEvent::Type::Down: {
                // An unfinished press under the same id is dropped even when the new one finds no
                // handler; moves and releases without an entry are then ignored.
                presses_.erase(ev.pointerId);
                GameObject* hit = Raycast(ev.position);
                Component* handler = HandlerFor(hit);
                if (!handler) break;
                Canvas* canvas = handler->GetComponent<RectTransform>()
                                     ? handler->GetComponent<RectTransform>()->canvas()
                                     : nullptr;
                // A handler was found, so hit is not null here.
                if (!canvas) canvas = hit->GetComponentInParent<Canvas>();
                Vec2 pos = canvas ? canvas->ScreenToCanvas(ev.position) : ev.position;
                // From here the pointer belongs to this handler: its moves and release go there
                // even when they happen outside the handler's rectangle.
                PressState& p = presses_[ev.pointerId];
                p.handler = handler;
                p.object = &handler->gameObject();
                p.lastScreen = ev.position;
                p.pressCanvas = pos;
                p.canvas = canvas;
                data.position = data.pressPosition = pos;
                data.pressed = &handler->gameObject();
                dynamic_cast<PointerHandler*>(handler)->OnPointerDown(data);
                break;
            }
            case PointerEvent::Type::Move:
            case PointerEvent::Type::Up: {
                auto it = presses_.find(ev.pointerId);
                if (it == presses_.end()) break;
                PressState& p = it->second;
                Canvas* canvas = p.canvas.get();
                Vec2 pos = canvas ? canvas->ScreenToCanvas(ev.position) : ev.position;
                // The last point is kept in pixels and converted again, so both ends of the delta
                // use the canvas's present scale.
                Vec2 last = canvas ? canvas->ScreenToCanvas(p.lastScreen) : p.lastScreen;
                data.position = pos;
                data.pressPosition = p.pressCanvas;
                data.delta = pos - last;
                data.screenDelta = ev.position - p.lastScreen;
                data.pressed = p.object.get();
                p.lastScreen = ev.position;
                Component* handler = p.handler.get();
                // With an empty handler reference ph stays null, and the rest of the press calls
                // nothing.
                auto* ph = handler ? dynamic_cast<PointerHandler*>(handler) : nullptr;
                if (ev.type == PointerEvent::Type::Move) {
                    if (ph && data.screenDelta != Vec2(0.0f)) ph->OnDrag(data);
                    break;
                }
                // Erasing the entry ends the life of p, so the handler reference is copied first
                // for the checks after OnPointerUp.
                Ref<Component> keep = p.handler;
                presses_.erase(it);
                if (!ph) break;
                ph->OnPointerUp(data);
                // A click only when the release is still over what was pressed.
                if (keep && keep->isActiveAndEnabled()) {
                    // OnPointerUp may have moved or hidden elements, so the hit list is made anew
                    // before the release point is tested.
                    Layout();
                    GameObject* hit = Raycast(ev.position);
                    // Handlers are compared, not graphics: pressing a button's icon and releasing
                    // on its background still clicks.
                    if (hit && HandlerFor(hit) == keep.get()) ph->OnPointerClick(data);
                }
                break;
            }
        }
    }
}

void UI::PollInput() {
    // Only pointers need the layout here: drawing lays the canvases out again itself.
    if (!Input::pointerEvents().empty() || !presses_.empty()) {
        Layout();
        DispatchPointers();
    }
    // Stands outside the check, so the input stage is closed on frames without pointers too.
    Input::CloseInputStage();
}

bool UI::ScreenCenterOf(GameObject* object, Vec2& out) {
    if (!object || !object->activeInHierarchy()) return false;
    auto* rt = object->GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!rt || !canvas || !canvas->isActiveAndEnabled()) return false;
    // Rectangles may be left over from an earlier frame, so they are refreshed before the centre
    // is read.
    Layout();
    out = canvas->CanvasToScreen(rt->LocalToCanvas(rt->rect().center()));
    return true;
}

namespace {
bool NotShown(GameObject* object) {
    Log::Warning("UI: cannot reach " + (object ? object->Path() : std::string("nothing")) +
                 ": it is not shown");
    return false;
}
}  // namespace

// True means that the events were injected. They still go through the hit test, so an element
// covering the centre takes them.
bool UI::Click(GameObject* object, int pointerId) {
    Vec2 at;
    if (!ScreenCenterOf(object, at)) return NotShown(object);
    Input::InjectPointerDown(pointerId, at);
    Input::InjectPointerUp(pointerId, at);
    return true;
}

bool UI::Press(GameObject* object, int pointerId) {
    Vec2 at;
    if (!ScreenCenterOf(object, at)) return NotShown(object);
    Input::InjectPointerDown(pointerId, at);
    return true;
}

bool UI::Release(GameObject* object, int pointerId) {
    // Lifted where the finger is, if it is down; else over the object.
    if (const Pointer* p = Input::GetPointer(pointerId)) {
        Input::InjectPointerUp(pointerId, p->position);
        return true;
    }
    Vec2 at;
    if (!ScreenCenterOf(object, at)) return NotShown(object);
    Input::InjectPointerUp(pointerId, at);
    return true;
}

bool UI::Drag(GameObject* object, Vec2 delta, int pointerId) {
    Vec2 at;
    if (!ScreenCenterOf(object, at)) return NotShown(object);
    // ScreenCenterOf succeeded, so the RectTransform and its canvas both exist.
    Canvas* canvas = object->GetComponent<RectTransform>()->canvas();
    Vec2 start = canvas->ScreenToCanvas(at);
    Input::InjectPointerDown(pointerId, at);
    constexpr int kSteps = 4;
    // Steps are taken in canvas units and converted one by one. With a delta of 100 the moves
    // reach 25, 50, 75 and 100, so the release adds no further movement.
    for (int i = 1; i <= kSteps; ++i)
        Input::InjectPointerMove(pointerId,
                                 canvas->CanvasToScreen(start + delta * (static_cast<float>(i) / kSteps)));
    Input::InjectPointerUp(pointerId, canvas->CanvasToScreen(start + delta));
    return true;
}

// ---- drawing ----

void UI::EnsureOverlay() {
    // Called each frame, so the pass is added as soon as a renderer exists, and once only, as long
    // as its id is not zero.
    if (overlayId_) return;
    Renderer* r = Engine::Get().FindSystem<Renderer>();
    if (!r) return;
    overlayId_ = r->AddOverlayPass(1000, [this](int, int) {
        Renderer* rr = Engine::Get().FindSystem<Renderer>();
        bool gles = rr && rr->window() && rr->window()->gles();
        // mesh() must come before meshSize_ is read, because a rebuild also updates that size.
        const UIMesh& drawn = mesh();
        renderer_->Draw(drawn, meshSize_.first, meshSize_.second, gles);
    });
}

void UI::AfterLateUpdate() {
    EnsureOverlay();
    meshStale_ = true;
}

int UI::drawCalls() const {
    return renderer_->drawCalls();
}

}  // namespace engine::ui
