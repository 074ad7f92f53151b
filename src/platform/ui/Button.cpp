/*
 * Turns pointer events into press, release and click events, and tints a graphic to match.
 * pressCount_ links the handlers: a press that was accepted raises it, and a release counts only
 * while it is above zero.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace engine::ui {

namespace {
bool GroupsAllowInteraction(const GameObject& go) {
    // Starts at the button's own object and climbs to the root; one enabled, non-interactable
    // group is enough to block it.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
            return false;
    return true;
}
}  // namespace

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    return interactable && GroupsAllowInteraction(gameObject());
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    ++pressCount_;
    ApplyTint();
    onPress.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
    if (pressCount_ == 0) return;  // the press was refused
    // Interactability is not checked here, so a button disabled while held still sends its
    // release.
    --pressCount_;
    ApplyTint();
    onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnDisable() {
    // Hidden while held: the holder never lifts its finger from it, so let it go now.
    if (pressCount_ == 0) return;
    pressCount_ = 0;
    ApplyTint();
    onRelease.Invoke();
}

// Flags and parent groups can change without notifying the button, so the tint is refreshed each
// frame.
void Button::LateUpdate() {
    ApplyTint();
}

void Button::ApplyTint() {
    if (Graphic* g = targetGraphic.get())
        g->tint = !IsInteractable() ? disabledTint : pressed() ? pressedTint : normalTint;
}

}  // namespace engine::ui
