/*
 * Builds the test network's banner and full-screen ads as object trees of canvases, boxes, images
 * and labels. Both builders start from a root canvas that survives scene loads, then add children
 * through the same small helpers, which size a box, colour it or put text in it. No state is kept
 * here: the returned pointers are the caller's handle on the tree, and the caller has to destroy
 * the root when the ad is over. Showing, timing and rewarding are also left to the caller.
 */
#include "platform/ads/TestAdScreens.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::ads::screens {

using ui::RectTransform;

namespace {

const Vec4 kInk{0.11f, 0.13f, 0.19f, 1.0f};
const Vec4 kPaper{0.96f, 0.97f, 0.98f, 1.0f};
const Vec4 kAdBadge{0.98f, 0.76f, 0.18f, 1.0f};
const Vec4 kDeep{0.10f, 0.28f, 0.55f, 1.0f};
const Vec4 kReward{0.18f, 0.80f, 0.44f, 1.0f};

// Returns the new image so a caller can go on to adjust it, as the badge and the bars do to stop
// taking the pointer.
ui::Image* Paint(RectTransform* r, const Vec4& colour) {
    auto* image = r->gameObject().AddComponent<ui::Image>();
    image->color = colour;
    return image;
}

RectTransform* Box(const std::string& name, RectTransform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->Place(anchor, position, size);
    return r;
}

// The size is an upper limit, because shrinkToFit lets a long text go smaller to stay inside its
// box. The outline flag becomes a width of 2 or 0.
ui::Text* Write(RectTransform* parent, const std::string& name, const std::string& text, float size,
                Vec2 anchor, Vec2 position, Vec2 box, const Vec4& colour, bool outline) {
    auto* label = Box(name, parent, anchor, position, box)->gameObject().AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = true;
    label->shrinkToFit = true;
    label->color = colour;
    label->outlineWidth = outline ? 2.0f : 0.0f;
    return label;
}

// The small yellow "Ad" mark every ad carries.
void AdBadge(RectTransform* parent, Vec2 anchor, Vec2 position) {
    RectTransform* badge = Box("AdMark", parent, anchor, position, Vec2(54, 30));
    Paint(badge, kAdBadge)->raycastTarget = false;
    Write(badge, "Text", "Ad", 20, Vec2(0.5f), Vec2(0), Vec2(50, 28), kInk, false);
}

// The canvas object itself is marked to outlive scene loads, so everything parented under it stays
// too. Nothing else here removes it.
RectTransform* Root(const std::string& name, int sortingOrder) {
    ui::Canvas* canvas = ui::Canvas::Create(name);
    canvas->sortingOrder = sortingOrder;
    SceneManager::DontDestroyOnLoad(&canvas->gameObject());
    return &canvas->rectTransform();
}

}  // namespace

GameObject* BuildBanner(int sortingOrder) {
    RectTransform* root = Root("AdBanner", sortingOrder);
    RectTransform* strip = Box("Strip", root, Vec2(0.5f, 0), Vec2(0), Vec2(480, 75));
    Paint(strip, kInk);
    // The dark strip stays visible as a thin rim around the lighter face stretched inside it. The
    // badge and label hang from the face, not the strip.
    RectTransform* inner = RectTransform::Create("Face", strip);
    inner->Stretch(3, 3, 3, 3);
    Paint(inner, kPaper);
    AdBadge(inner, Vec2(0, 1), Vec2(6, -6));
    Write(inner, "Label", "Test ad", 34, Vec2(0.5f), Vec2(10, 0), Vec2(300, 56), kInk, false);
    return &root->gameObject();
}

// The rewarded flag changes the root's name, the kind label and whether a countdown exists. Cover,
// card and close button are made for both kinds.
FullScreen BuildFullScreen(bool rewarded, int sortingOrder, std::function<void()> onClose) {
    FullScreen built;
    RectTransform* root = Root(rewarded ? "AdRewarded" : "AdInterstitial", sortingOrder);
    built.root = &root->gameObject();
    RectTransform* cover = RectTransform::Create("Cover", root);
    cover->Stretch();
    Paint(cover, kDeep);  // takes every press meant for the game below

    RectTransform* card = Box("Card", root, Vec2(0.5f), Vec2(0, 10), Vec2(760, 420));
    Paint(card, kPaper);
    AdBadge(card, Vec2(0, 1), Vec2(10, -10));
    Write(card, "Title", "Test ad", 84, Vec2(0.5f, 1), Vec2(0, -60), Vec2(640, 110), kInk, false);
    Write(card, "Kind", rewarded ? "Rewarded video" : "Interstitial", 40, Vec2(0.5f, 1), Vec2(0, -160),
          Vec2(640, 56), kDeep, false);
    // The classic test pattern, so the creative reads as a test at a glance.
    const Vec4 bars[] = {{0.95f, 0.95f, 0.95f, 1}, {0.95f, 0.85f, 0.15f, 1}, {0.15f, 0.80f, 0.85f, 1},
                         {0.20f, 0.75f, 0.25f, 1}, {0.80f, 0.25f, 0.75f, 1}, {0.85f, 0.20f, 0.20f, 1},
                         {0.15f, 0.25f, 0.80f, 1}};
    // Bars are 90 wide and their positions step by 90, so they touch without gaps: bar 0 is at
    // -270, bar 3 at 0 and bar 6 at 270. The count of 7 must match the bars array.
    for (int i = 0; i < 7; ++i)
        Paint(Box("Bar" + std::to_string(i), card, Vec2(0.5f), Vec2(-270 + 90 * i, -55), Vec2(90, 70)),
              bars[i])
            ->raycastTarget = false;
    Write(card, "Note", "This is a test advertisement. No network is used.", 26, Vec2(0.5f, 0), Vec2(0, 40),
          Vec2(680, 40), kInk, false);
    // The label starts empty and the caller writes the remaining time into it. For an interstitial
    // the pointer stays null, so test it before use.
    if (rewarded) {
        built.countdown =
            Write(root, "Countdown", "", 44, Vec2(0.5f, 0), Vec2(0, 40), Vec2(700, 70), kReward, true);
    }

    // Parented to the root, not the card, so its anchor is the corner of the whole screen.
    RectTransform* close = Box("Close", root, Vec2(1, 1), Vec2(-24, -24), Vec2(96, 96));
    Paint(close, Vec4(0, 0, 0, 0.55f));
    Write(close, "Label", "X", 52, Vec2(0.5f), Vec2(0), Vec2(80, 80), Vec4(1), true);
    auto* button = close->gameObject().AddComponent<ui::Button>();
    // The callback is moved into the button's listener, so whatever it captures must stay valid
    // for as long as the button can be pressed. Pressing does not destroy the ad by itself; that
    // is up to the callback.
    button->onClick.AddListener(std::move(onClose));
    built.closeButton = &close->gameObject();
    return built;
}

}  // namespace engine::ads::screens
