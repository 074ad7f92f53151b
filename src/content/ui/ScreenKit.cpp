/*
 * Creates the building blocks of the menu screens as objects under a given parent and returns the
 * component a caller is likely to adjust. Nearly everything goes through Box or Fill for its
 * rectangle, then gets an Image or Text; Title, BigNumber and Money refine a Label. Both button
 * kinds share ButtonBase, which stacks shadow, body and hit area and links the click to the press
 * animator. The caller's handler decides whether a press plays an animation. Object names matter
 * where code searches by them, as CaptionOf does.
 */
#include "content/ui/ScreenKit.h"

#include "content/UiPalette.h"
#include "content/ui/ScreenIcons.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content::kit {

using namespace ui_palette;  // the screens' colours
using engine::ui::AnimationClip;
using engine::ui::Animator;
using engine::ui::Image;
using engine::ui::Text;

Vec4 LookColour(Look look) {
    switch (look) {
        case Look::Primary:
            return kOrange;
        case Look::Secondary:
            return kBlue;
        case Look::Positive:
            return kGreen;
        case Look::Negative:
            return kRed;
        case Look::Dark:
            return kPanel;
    }
    // Reached only by a value outside the enum; it also gives the function a result on every path.
    return kOrange;
}

engine::ui::Canvas* ScreenCanvas(const std::string& name, int sortingOrder) {
    engine::ui::Canvas* canvas = engine::ui::Canvas::Create(name);
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

RectTransform* Box(const std::string& name, RectTransform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform* r = RectTransform::Create(name, parent);
    // The anchor is given as fractions of the parent, (0, 0) bottom left and (1, 1) top right.
    // With (1, 1) and a position of (-40, -20) the box's top right corner lies 40 in and 20 down
    // from the parent's.
    r->Place(anchor, position, size);
    return r;
}

RectTransform* Fill(const std::string& name, RectTransform* parent) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->Stretch();
    return r;
}

Image* Backdrop(RectTransform* parent, float alpha) {
    RectTransform* r = Fill("Backdrop", parent);
    // The image has no texture, just a colour. Its raycastTarget is left alone, unlike that of
    // icons, because it is meant to catch the pointer.
    auto* image = r->gameObject().AddComponent<Image>();
    image->color = Vec4(0.02f, 0.03f, 0.05f, alpha);
    return image;
}

Image* Rounded(RectTransform* r, const Vec4& colour) {
    auto* image = r->gameObject().AddComponent<Image>();
    image->texture = ScreenIcon("panel");
    // Slicing keeps the 16-unit corners in shape while the middle stretches, so one small picture
    // serves boxes of any size. The border has to fit the corners of the "panel" picture.
    image->type = Image::Type::Sliced;
    image->border = Vec4(16);
    image->color = colour;
    // The image keeps its default pointer behaviour, which is why callers that use it as
    // decoration clear raycastTarget on the result.
    return image;
}

RectTransform* Panel(const std::string& name, RectTransform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform* r = Box(name, parent, anchor, position, size);
    Rounded(r, kPanel);
    return r;
}

Text* Label(RectTransform* parent, const std::string& name, const std::string& text, float size, Vec2 anchor,
            Vec2 position, Vec2 box, engine::ui::TextAlign align) {
    RectTransform* r = Box(name, parent, anchor, position, box);
    auto* label = r->gameObject().AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = true;
    // Without wrapping, a long translation stays on one line and is shrunk instead, so `size` is
    // an upper limit rather than the final size.
    label->wrap = false;
    label->shrinkToFit = true;
    label->alignment = align;
    label->outlineWidth = 3;
    return label;
}

Text* Title(RectTransform* parent, const std::string& name, const std::string& text, Vec2 anchor,
            Vec2 position, Vec2 box) {
    Text* title = Label(parent, name, text, 60, anchor, position, box);
    title->outlineWidth = 4;
    title->shadowOffset = Vec2(0, -4);
    return title;
}

Text* BigNumber(RectTransform* parent, const std::string& name, const std::string& text, Vec2 anchor,
                Vec2 position, Vec2 box, const Vec4& colour) {
    Text* number = Label(parent, name, text, 96, anchor, position, box);
    number->color = colour;
    number->outlineWidth = 5;
    number->shadowOffset = Vec2(0, -5);
    return number;
}

Text* Money(RectTransform* parent, const std::string& name, const std::string& amount, Vec2 anchor,
            Vec2 position, float size, Vec2 box) {
    RectTransform* r = Box(name, parent, anchor, position, box);
    // The coin takes 0.8 of the height and the amount gets the width minus the height. The default
    // 260 by 60 box gives a coin of 48 and an amount box from 60 to 260, a gap of 12.
    Icon(r, "Coin", "coin", Vec2(0, 0.5f), Vec2(0, 0), Vec2(box.y * 0.8f, box.y * 0.8f));
    Text* label = Label(r, "Amount", amount, size, Vec2(1, 0.5f), Vec2(0, 0), Vec2(box.x - box.y, box.y),
                        engine::ui::TextAlign::Left);
    label->color = kGold;
    return label;
}

Image* Icon(RectTransform* parent, const std::string& name, const std::string& icon, Vec2 anchor,
            Vec2 position, Vec2 size, const Vec4& tint) {
    RectTransform* r = Box(name, parent, anchor, position, size);
    auto* image = r->gameObject().AddComponent<Image>();
    image->texture = ScreenIcon(icon);
    // Keeps pictures that are not square, such as the 256 by 160 truck, from being distorted by
    // their box.
    image->preserveAspect = true;
    image->raycastTarget = false;
    image->color = tint;
    return image;
}

Animator* AddPressPulse(engine::GameObject& go) {
    auto* animator = go.AddComponent<Animator>();
    animator->unscaledTime = true;
    AnimationClip tikla;
    // Keys are pairs of time in seconds and scale. Ending on 1 matters, or the button would stay
    // shrunken after a press.
    tikla.Scale({{0.0f, 1.0f}, {0.07f, 0.9f}, {0.15f, 1.0f}});
    animator->AddTrigger("tikla", tikla);
    AnimationClip no;
    // The offsets start and end at zero, so the shake leaves the button where it was.
    no.Move(
        {{0.0f, Vec2(0)}, {0.05f, Vec2(-12, 0)}, {0.1f, Vec2(12, 0)}, {0.15f, Vec2(-8, 0)}, {0.2f, Vec2(0)}});
    animator->AddTrigger("no", no);
    return animator;
}

namespace {

// A rounded button of a colour over a soft shadow, with the press pulse and a click handler.
engine::ui::Button* ButtonBase(RectTransform* parent, const std::string& name, Look look, Vec2 anchor,
                               Vec2 position, Vec2 size, Clicked onClick, RectTransform*& face) {
    face = Box(name, parent, anchor, position, size);
    // The shadow is made before the body so that it lies beneath it; captions and icons are added
    // to the face afterwards and end up on top.
    RectTransform* shadow = RectTransform::Create("Shadow", face);
    shadow->Stretch(0, -6, 0, 6);  // the face's size, a little lower
    Rounded(shadow, Vec4(0, 0, 0, 0.35f))->raycastTarget = false;
    RectTransform* body = Fill("Body", face);
    Image* image = Rounded(body, LookColour(look));
    image->raycastTarget = false;
    auto* hitArea = face->gameObject().AddComponent<Image>();  // the whole face takes the press
    // Fully transparent, so it takes the press without being seen.
    hitArea->color = Vec4(0);
    auto* button = face->gameObject().AddComponent<engine::ui::Button>();
    // Points at the visible body, since an effect on the transparent hit area would not show.
    button->targetGraphic = image;
    engine::Ref<Animator> pulse = AddPressPulse(face->gameObject());
    // An empty handler is not registered, because calling an empty std::function throws. The
    // handler receives the animator and has to fire "tikla" or "no" itself; the press alone plays
    // neither.
    if (onClick) button->onClick.AddListener([onClick, pulse] { onClick(pulse.get()); });
    return button;
}

}  // namespace

engine::ui::Button* TextButton(RectTransform* parent, const std::string& name, const std::string& caption,
                               Look look, Vec2 anchor, Vec2 position, Vec2 size, Clicked onClick) {
    RectTransform* face = nullptr;
    engine::ui::Button* button = ButtonBase(parent, name, look, anchor, position, size, onClick, face);
    // Text height follows the button: 110 high gives 46.2. The box leaves 12 units free at each
    // side, so a 380-wide button offers 356 for the caption. The name "Label" is what CaptionOf
    // searches for and must stay the same in both.
    Label(face, "Label", caption, size.y * 0.42f, Vec2(0.5f, 0.5f), Vec2(0, 2),
          Vec2(size.x - 24, size.y - 12));
    return button;
}

engine::ui::Button* IconButton(RectTransform* parent, const std::string& name, const std::string& icon,
                               Look look, Vec2 anchor, Vec2 position, Clicked onClick, float size) {
    RectTransform* face = nullptr;
    engine::ui::Button* button =
        ButtonBase(parent, name, look, anchor, position, Vec2(size, size), onClick, face);
    // The icon fills 0.6 of the square, 66 units at the default size of 110.
    Icon(face, "Icon", icon, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(size * 0.6f, size * 0.6f));
    return button;
}

Text* CaptionOf(engine::ui::Button* button) {
    if (!button) return nullptr;
    // Icon buttons have no "Label" child, so they give null just as a null button does; callers
    // should check before using the result.
    engine::Transform* label = button->transform().Find("Label");
    return label ? label->gameObject().GetComponent<Text>() : nullptr;
}

}  // namespace content::kit
