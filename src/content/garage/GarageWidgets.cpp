/*
 * Builds the widget groups shared by garage screens and returns plain structs of pointers to the
 * parts a screen has to update. Nothing here keeps those pointers, apart from the step bar's
 * listener, which links a slider to its lit cells. PictureBox is the common way to put a garage
 * picture into a layout.
 */
#include "content/garage/GarageWidgets.h"

#include "content/UiPalette.h"
#include "content/garage/GaragePictures.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content::garage {

using namespace ui_palette;  // the screens' colours
using engine::Vec2;
using engine::Vec4;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {

// Ten cells: dim ones behind, lit ones filled from the left up to the level.
engine::ui::Slider* StepBar(RectTransform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform* r = kit::Box("Bar", parent, anchor, position, size);
    auto* track = r->gameObject().AddComponent<Image>();
    track->texture = GaragePicture("steps");
    track->color = Vec4(1, 1, 1, 0.18f);
    // Neither layer takes pointer hits, and the slider is not interactable, so the bar only
    // displays a level.
    track->raycastTarget = false;
    RectTransform* litBox = kit::Fill("Lit", r);
    // Same picture and same box as the track, so each lit cell lies exactly over its dim one.
    auto* lit = litBox->gameObject().AddComponent<Image>();
    lit->texture = GaragePicture("steps");
    lit->type = Image::Type::Filled;
    lit->fillMethod = Image::FillMethod::Horizontal;
    lit->fillAmount = 0;
    lit->color = kGreen;
    lit->raycastTarget = false;
    auto* bar = r->gameObject().AddComponent<engine::ui::Slider>();
    bar->interactable = false;
    bar->wholeNumbers = true;
    bar->SetRange(0, kAbilitySteps);
    engine::Ref<Image> cells = lit;
    // The slider has no fill of its own set here; this listener does the drawing. A level of 7
    // gives a fillAmount of 0.7, seven cells.
    bar->onValueChanged.AddListener([cells](float level) {
        if (cells) cells->fillAmount = level / kAbilitySteps;
    });
    return bar;
}

}  // namespace

AbilityRow MakeAbilityRow(RectTransform* parent, const std::string& name, const std::string& caption,
                          float top, float width) {
    // The anchor is the parent's top left and y grows upwards, hence the minus sign.
    RectTransform* row = kit::Box(name, parent, Vec2(0, 1), Vec2(20, -top), Vec2(width, 84));
    AbilityRow out{};
    out.row = row;
    out.caption = kit::Label(row, "Caption", caption, 28, Vec2(0, 1), Vec2(0, 0), Vec2(width - 90, 36),
                             engine::ui::TextAlign::Left);
    out.bar = StepBar(row, Vec2(0, 0), Vec2(0, 6), Vec2(width - 110, 36));
    // The rank is separate text that the bar's listener doesn't touch, so a caller has to set
    // both. At a width of 380 the caption gets 290 and the rank the remaining 90.
    out.rank = kit::Label(row, "Rank", "1", 56, Vec2(1, 0.5f), Vec2(0, -4), Vec2(90, 70));
    return out;
}

MoneyBox MakeMoneyBox(RectTransform* parent) {
    RectTransform* box = kit::Box("CoinBox", parent, Vec2(1, 1), Vec2(-24, -24), Vec2(290, 76));
    kit::Rounded(box, kPanel)->raycastTarget = false;
    kit::AddPressPulse(box->gameObject());  // its "no" shakes the balance when money is short
    MoneyBox out{};
    out.box = &box->gameObject();
    out.amount = kit::Money(box, "Coins", "0", Vec2(0.5f, 0.5f), Vec2(0, 0), 46, Vec2(250, 60));
    // The negative offset puts the badge outside the box, to its left, yet as a child it still
    // moves with the box.
    RectTransform* badge =
        PictureBox(box, "Plus1000", "burst", Vec2(0, 0.5f), Vec2(-220, 0), Vec2(210, 80))->rectTransform();
    kit::Label(badge, "Label", "+1000", 40, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(200, 56))->color = kWhite;
    badge->gameObject().SetActive(false);
    out.badge = &badge->gameObject();
    return out;
}

Image* PictureBox(RectTransform* parent, const std::string& name, const std::string& picture, Vec2 anchor,
                  Vec2 position, Vec2 size) {
    RectTransform* r = kit::Box(name, parent, anchor, position, size);
    auto* image = r->gameObject().AddComponent<Image>();
    image->texture = GaragePicture(picture);
    // Without this the square burst would be stretched over the badge's 210x80 box; with it, it is
    // drawn 80x80.
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

}  // namespace content::garage
