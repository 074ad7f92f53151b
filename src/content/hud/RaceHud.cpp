/*
 * Builds the race HUD's canvas and hands its live parts to the objects of the RaceScene.
 * AttachRaceHud stores texts, gauges and groups in the scene's ui, manager, control and gantry,
 * which must all be set beforehand because they are used without a check. Input runs the other
 * way: touch buttons call AllControl, pause and camera call AllGameUI, both through Refs tested at
 * each call. Driving widgets live in one group that starts hidden, while announcements, title and
 * countdown hang directly under the canvas root.
 */
#include "content/hud/RaceHud.h"

#include <functional>
#include <string>

#include "content/UiPalette.h"
#include "content/hud/HudIcons.h"
#include "content/hud/MirrorLayout.h"
#include "content/scenes/RaceSceneParts.h"
#include "data/ControlComforts.h"
#include "drivers/AllControl.h"
#include "drivers/JoyButton.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "race/AllGameUI.h"
#include "race/BrakeText.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "race/TileStartFinish.h"

namespace content {

using namespace ui_palette;  // the screens' colours

using engine::Vec2;
using engine::Vec4;
using engine::ui::AnimationClip;
using engine::ui::Animator;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Slider;
using engine::ui::Text;

namespace {

// Anchors run from (0, 0) at the parent's lower left to (1, 1) at its upper right, so an offset
// from the right or top edge is negative to move inward.
RectTransform* Box(const std::string& name, RectTransform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->Place(anchor, position, size);
    return r;
}

Image* Panel(RectTransform* r, const Vec4& colour = kPanel) {
    auto* image = r->gameObject().AddComponent<Image>();
    image->texture = HudIcon("panel");
    image->type = Image::Type::Sliced;
    // Slicing with a border of 16, the corner radius of the "panel" picture, keeps the corners
    // round at whatever size the box has.
    image->border = Vec4(16);
    image->color = colour;
    return image;
}

Image* Icon(RectTransform* parent, const std::string& name, const std::string& icon, Vec2 anchor,
            Vec2 position, Vec2 size) {
    RectTransform* r = Box(name, parent, anchor, position, size);
    auto* image = r->gameObject().AddComponent<Image>();
    image->texture = HudIcon(icon);
    image->preserveAspect = true;
    // Leaves touches to the panel beneath; otherwise the icon would cover most of its button.
    image->raycastTarget = false;
    return image;
}

Text* Label(RectTransform* parent, const std::string& name, const std::string& text, float size, Vec2 anchor,
            Vec2 position, Vec2 box) {
    RectTransform* r = Box(name, parent, anchor, position, box);
    auto* label = r->gameObject().AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = true;
    // With wrapping off, a text too long for its box gets smaller on one line instead of breaking
    // into two.
    label->wrap = false;
    label->shrinkToFit = true;
    return label;
}

// The press pulse every touch button plays.
void AddPressPulse(engine::GameObject& go) {
    auto* animator = go.AddComponent<Animator>();
    AnimationClip tikla;
    tikla.Scale({{0.0f, 1.0f}, {0.07f, 0.9f}, {0.15f, 1.0f}});
    animator->AddTrigger("tikla", tikla);
}

// Driving buttons act through press and release, so a control can be held down. Either callback
// may be null: pause and camera pass none, listen to onClick instead and still get the pulse.
engine::ui::Button* TouchButton(RectTransform* parent, const std::string& name, const std::string& icon,
                                Vec2 anchor, Vec2 position, const Vec4& colour, std::function<void()> press,
                                std::function<void()> release) {
    RectTransform* r = Box(name, parent, anchor, position, Vec2(150, 150));
    Panel(r, colour);
    Icon(r, "Icon", icon, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(96, 96));
    auto* button = r->gameObject().AddComponent<engine::ui::Button>();
    r->gameObject().AddComponent<game::JoyButton>();
    AddPressPulse(r->gameObject());
    // Fetched after AddPressPulse, which creates the animator; before it there would be nothing to
    // find and the pulse would never play.
    engine::Ref<Animator> pulse = r->gameObject().GetComponent<Animator>();
    button->onPress.AddListener([press, pulse] {
        if (pulse) pulse->SetTrigger("tikla");
        if (press) press();
    });
    // An empty std::function throws when called, so it is not registered at all. The press
    // callback is tested inside its listener instead, because that listener also starts the pulse.
    if (release) button->onRelease.AddListener(release);
    return button;
}

// A horizontal gauge: a dark track and a coloured fill that follows the value.
Slider* Gauge(RectTransform* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
              const Vec4& colour, float max) {
    RectTransform* r = Box(name, parent, anchor, position, size);
    Panel(r);
    RectTransform* fill = RectTransform::Create("Fill", r);
    // The inset of 3 on each side leaves a rim of the dark track visible around the fill.
    fill->Stretch(3, 3, 3, 3);
    auto* image = fill->gameObject().AddComponent<Image>();
    image->color = colour;
    image->raycastTarget = false;
    auto* slider = r->gameObject().AddComponent<Slider>();
    // The gauge only displays: its value comes from code, and a touch must not drag it.
    slider->interactable = false;
    slider->fillRect = fill;
    // The caller's maximum is the value that fills the bar: 5 for nitro, 1 for distance, 20 for
    // fuel. A fuel value of 10 thus fills half the track.
    slider->SetRange(0, max);
    slider->SetValue(0);
    return slider;
}

// A nitro gauge with its "Full" glow.
Slider* NitroGauge(RectTransform* parent, const std::string& name, Vec2 anchor, Vec2 position) {
    Slider* gauge = Gauge(parent, name, anchor, position, Vec2(150, 24), Vec4(0.6f, 0.85f, 1, 1), 5);
    auto* animator = gauge->gameObject().AddComponent<Animator>();
    AnimationClip glow;
    glow.loop = true;
    // Brightens to 1.6 and returns to the plain tint at 0.6 s, so the loop repeats without a jump.
    glow.Tint({{0.0f, Vec4(1)}, {0.3f, Vec4(1.6f, 1.6f, 1.6f, 1)}, {0.6f, Vec4(1)}});
    animator->AddFlag("Full", glow);
    return gauge;
}

struct Layout {
    RectTransform* group;
};

// Covers the whole parent, so a child's corner anchor means the parent's corner, and mirroring the
// group moves controls across the full width.
RectTransform* Group(RectTransform* parent, const std::string& name) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->Stretch();
    return r;
}

// The label is a child of the button, so it travels with it when the layout is mirrored;
// MirrorChildren moves only the group's direct children and leaves the text centred.
void BrakeLabel(engine::ui::Button* brake) {
    RectTransform* r = brake->gameObject().GetComponent<RectTransform>();
    Text* label = Label(r, "Label", "BRAKE", 22, Vec2(0.5f, 0), Vec2(0, 8), Vec2(140, 28));
    auto* brakeText = r->gameObject().AddComponent<game::BrakeText>();
    brakeText->brakeText = label;
}

// Builds all three control layouts, whichever one is in use, and gives AllControl their groups and
// nitro gauges. The names "Left" and "Right" are also lookup keys for MirrorChildren, so renaming
// an arrow would stop the pair from being swapped back.
void BuildControls(RaceScene& scene, RectTransform* hud) {
    game::AllControl* c = scene.control;
    engine::Ref<game::AllControl> control = c;
    // Turns a member function such as &A::LeftDown into a callback without arguments. Each
    // callback copies the Ref and the member pointer, so it stays valid after this function
    // returns, and it does nothing when the Ref is empty.
    auto call = [control](void (game::AllControl::*f)()) {
        return [control, f] {
            if (control) (control.get()->*f)();
        };
    };
    using A = game::AllControl;
    const Vec2 bl(0, 0), br(1, 0);

    RectTransform* classic = Group(hud, "ContClassic");
    // Buttons are 150 wide and neighbours stand 170 apart, here at 30 and 200, which leaves a gap
    // of 20.
    TouchButton(classic, "Left", "left", bl, Vec2(30, 30), kBlue, call(&A::LeftDown), call(&A::LeftUp));
    TouchButton(classic, "Right", "right", bl, Vec2(200, 30), kBlue, call(&A::RightDown), call(&A::RightUp));
    BrakeLabel(TouchButton(classic, "Brake", "brake", br, Vec2(-200, 30), kRed, call(&A::BrakeDown),
                           call(&A::BrakeUp)));
    TouchButton(classic, "Nitro", "nitro", br, Vec2(-30, 30), kOrange, call(&A::NosDown), call(&A::NosUp));
    c->classicSliderRight = NitroGauge(classic, "NitroGaugeRight", br, Vec2(-30, 196));

    RectTransform* alternative = Group(hud, "ContAlternative");
    TouchButton(alternative, "Left", "left", bl, Vec2(30, 30), kBlue, call(&A::LeftDown), call(&A::LeftUp));
    // The arrows sit in opposite corners here, so mirroring and the swap that follows cancel out:
    // for left-handed play only the other controls change sides.
    TouchButton(alternative, "Right", "right", br, Vec2(-30, 30), kBlue, call(&A::RightDown),
                call(&A::RightUp));
    BrakeLabel(TouchButton(alternative, "Brake", "brake", bl, Vec2(30, 200), kRed, call(&A::BrakeDown),
                           call(&A::BrakeUp)));
    TouchButton(alternative, "Nitro", "nitro", br, Vec2(-30, 200), kOrange, call(&A::NosDown),
                call(&A::NosUp));
    c->alternativeSliderLeft = NitroGauge(alternative, "NitroGaugeLeft", bl, Vec2(30, 366));
    c->alternativeSliderRight = NitroGauge(alternative, "NitroGaugeRight", br, Vec2(-30, 366));

    RectTransform* gyro = Group(hud, "ContGyro");
    BrakeLabel(
        TouchButton(gyro, "Brake", "brake", bl, Vec2(30, 30), kRed, call(&A::BrakeDown), call(&A::BrakeUp)));
    TouchButton(gyro, "Nitro", "nitro", br, Vec2(-30, 30), kOrange, call(&A::NosDown), call(&A::NosUp));
    c->gyroSliderLeft = NitroGauge(gyro, "NitroGaugeLeft", bl, Vec2(30, 196));
    c->gyroSliderRight = NitroGauge(gyro, "NitroGaugeRight", br, Vec2(-30, 196));

    c->contClassic = &classic->gameObject();
    c->contAlternative = &alternative->gameObject();
    c->contGyro = &gyro->gameObject();
    // Only the chosen layout is shown once the race hands control over.
    for (RectTransform* group : {classic, alternative, gyro}) {
        // The setting is read once, while the HUD is built. Mirroring must run exactly once per
        // group, since a second pass would undo the first.
        if (game::LeftHanded()) MirrorChildren(*group);
        group->gameObject().SetActive(false);
    }
}

// Fills the top edge and stores its widgets in GameUI. The time box and score box share one place,
// as do the distance and fuel gauges, so the two sets are meant to be shown one at a time; this
// function leaves both active.
void BuildTopBar(RaceScene& scene, RectTransform* hud) {
    game::GameUI& ui = *scene.ui;
    const Vec2 tl(0, 1), tc(0.5f, 1), tr(1, 1);

    RectTransform* posBox = Box("PositionBox", hud, tl, Vec2(20, -20), Vec2(150, 80));
    Panel(posBox);
    Icon(posBox, "Icon", "podium", Vec2(0, 0.5f), Vec2(10, 0), Vec2(56, 56));
    ui.posText = Label(posBox, "Position", "1.", 48, Vec2(1, 0.5f), Vec2(-10, 0), Vec2(80, 70));

    RectTransform* lapBox = Box("LapBox", hud, tl, Vec2(180, -20), Vec2(150, 80));
    Panel(lapBox);
    Icon(lapBox, "Icon", "flag", Vec2(0, 0.5f), Vec2(10, 0), Vec2(56, 56));
    ui.lapText = Label(lapBox, "Lap", "0", 48, Vec2(1, 0.5f), Vec2(-10, 0), Vec2(80, 70));

    RectTransform* timeBox = Box("TimeBox", hud, tc, Vec2(0, -20), Vec2(180, 70));
    Panel(timeBox);
    ui.careerTimeText = Label(timeBox, "CareerTime", "", 48, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(160, 64));
    auto* alarm = ui.careerTimeText->gameObject().AddComponent<Animator>();
    AnimationClip pulse;
    // Once triggered, the time swells to 1.2 and back every half second; equal first and last keys
    // keep the loop smooth.
    pulse.loop = true;
    pulse.Scale({{0.0f, 1.0f}, {0.25f, 1.2f}, {0.5f, 1.0f}});
    alarm->AddTrigger("alarm", pulse);

    // The range is 0 to 1, so this gauge takes the distance as a fraction, not as a length.
    ui.careerDistSlider = Gauge(hud, "DistanceGauge", tc, Vec2(0, -100), Vec2(420, 22), kOrange, 1);
    auto* truck = Icon(ui.careerDistSlider->gameObject().GetComponent<RectTransform>(), "Truck", "truck",
                       Vec2(0, 0.5f), Vec2(0, 0), Vec2(44, 34));
    // As the slider's handle, the truck follows the value along the bar: at 0.5 it stands halfway.
    ui.careerDistSlider->handleRect = truck->rectTransform();

    RectTransform* scoreBox = Box("ScoreBox", hud, tc, Vec2(0, -20), Vec2(240, 70));
    Panel(scoreBox);
    ui.scoreText = Label(scoreBox, "Score", "0", 44, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(220, 64));
    ui.scoreText->color = kGold;

    ui.gasCanSlider = Gauge(hud, "FuelGauge", tc, Vec2(0, -100), Vec2(420, 22), kGreen, 20);
    Icon(ui.gasCanSlider->gameObject().GetComponent<RectTransform>(), "Icon", "fuel", Vec2(0, 0.5f),
         Vec2(-44, 0), Vec2(40, 40));
    // One animator holds both fuel signals: "empty" loops a red tint every half second, while
    // "full" plays a single swell of 0.3 s.
    auto* fuel = ui.gasCanSlider->gameObject().AddComponent<Animator>();
    AnimationClip empty;
    empty.loop = true;
    empty.Tint({{0.0f, Vec4(1)}, {0.25f, Vec4(1.5f, 0.3f, 0.3f, 1)}, {0.5f, Vec4(1)}});
    fuel->AddTrigger("empty", empty);
    AnimationClip full;
    full.Scale({{0.0f, 1.0f}, {0.12f, 1.15f}, {0.3f, 1.0f}});
    fuel->AddTrigger("full", full);

    engine::Ref<game::AllGameUI> menus = scene.menus;
    auto* pause = TouchButton(hud, "Pause", "pause", tr, Vec2(-20, -20), kPanel, nullptr, nullptr);
    // Shrinks the standard 150 button to 96, the size of the icon inside it. The camera button's
    // offset of -126 follows from this: 20 of margin, 96 of button and a gap of 10.
    pause->gameObject().GetComponent<RectTransform>()->sizeDelta = Vec2(96, 96);
    pause->onClick.AddListener([menus] {
        if (menus) menus->PauseMenu();
    });
    auto* camera = TouchButton(hud, "Camera", "camera", tr, Vec2(-126, -20), kPanel, nullptr, nullptr);
    camera->gameObject().GetComponent<RectTransform>()->sizeDelta = Vec2(96, 96);
    camera->onClick.AddListener([menus] {
        if (menus) menus->ChangeCam();
    });
}

// Two images of the same ring lie on top of each other: a dim track with a fixed fill and, created
// after it, the orange revs. Both need the same rotation and fill method, or the colour would run
// off the track.
void BuildSpeedo(RaceScene& scene, RectTransform* hud) {
    RectTransform* speedo = Box("Speedometer", hud, Vec2(0.5f, 0), Vec2(0, 12), Vec2(230, 230));
    RectTransform* trackBox = RectTransform::Create("Track", speedo);
    trackBox->Stretch();
    trackBox->transform().SetLocalRotation(engine::math::Euler(0, 0, -45));
    auto* track = trackBox->gameObject().AddComponent<Image>();
    track->texture = HudIcon("dial");
    track->type = Image::Type::Filled;
    track->fillMethod = Image::FillMethod::Radial360;
    // Three quarters of a turn is 270 degrees, which leaves the gap at the bottom of the dial.
    track->fillAmount = 0.75f;
    track->color = Vec4(0.106f, 0.133f, 0.188f, 0.7f);
    track->raycastTarget = false;
    RectTransform* fillBox = RectTransform::Create("Revs", speedo);
    fillBox->Stretch();
    auto* fill = fillBox->gameObject().AddComponent<Image>();
    fill->texture = HudIcon("dial");
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->fillAmount = 0;
    fill->color = kOrange;
    fill->raycastTarget = false;
    // Turned like the track: the three-quarter ring runs from lower left round to lower right.
    fillBox->transform().SetLocalRotation(engine::math::Euler(0, 0, -45));
    // The rev gauge: its value (0..1) fills three quarters of the ring.
    auto* revs = speedo->gameObject().AddComponent<Slider>();
    revs->interactable = false;
    engine::Ref<Image> fillRef = fill;
    // The slider has no fill rectangle, so this listener is the only link between its value and
    // the ring. A value of 0.5 gives a fill of 0.375, or 135 degrees, and 1 gives 0.75, the full
    // length of the track.
    revs->onValueChanged.AddListener([fillRef](float v) {
        if (fillRef) fillRef->fillAmount = 0.75f * v;
    });
    // The manager and the UI get the same slider, so a value set through either one moves the same
    // ring.
    scene.manager->revSlider = revs;
    scene.ui->revSlider = revs;
    scene.manager->hizText = Label(speedo, "Speed", "0", 72, Vec2(0.5f, 0.5f), Vec2(0, 10), Vec2(200, 80));
    Label(speedo, "Unit", "km/h", 22, Vec2(0.5f, 0.5f), Vec2(0, -40), Vec2(120, 28));
    scene.manager->gearText = Label(speedo, "Gear", "0", 30, Vec2(0.5f, 0.5f), Vec2(0, -70), Vec2(60, 36));
    scene.manager->gearText->color = kGold;
}

}  // namespace

void AttachRaceHud(RaceScene& scene, const std::string& sceneName) {
    (void)sceneName;
    engine::ui::Canvas* canvas = engine::ui::Canvas::Create("RaceHud");
    RectTransform* root = &canvas->rectTransform();

    // The builders below all hang their widgets under this group, so one SetActive call shows or
    // hides the driving HUD as a whole.
    RectTransform* hud = Group(root, "GameUIElements");
    scene.ui->gameUIelements = &hud->gameObject();
    BuildTopBar(scene, hud);
    BuildSpeedo(scene, hud);
    BuildControls(scene, hud);
    // Shown at the release, once the countdown is over.
    hud->gameObject().SetActive(false);

    // Centre: the announcement word, the objective line and the countdown stay outside the HUD
    // group, which is hidden while they show.
    scene.ui->wordsText = Label(root, "Words", "", 84, Vec2(0.5f, 0.5f), Vec2(0, 60), Vec2(900, 110));
    scene.ui->wordsText->color = kGold;
    scene.ui->wordsText->outlineWidth = 4;
    // The label starts inactive as well as empty, so setting its text is not enough; its object
    // must be activated too.
    scene.ui->wordsText->gameObject().SetActive(false);

    scene.manager->objectiveText =
        Label(root, "Objective", "", 34, Vec2(0.5f, 0.5f), Vec2(0, 190), Vec2(1100, 60));
    scene.manager->objectiveText->gameObject().SetActive(false);

    // The level title: a banner of the start gantry, shown over the scene during the start.
    RectTransform* banner = Box("RaceTitle", root, Vec2(0.5f, 1), Vec2(0, -24), Vec2(520, 90));
    Panel(banner, Vec4(1.0f, 0.541f, 0.122f, 0.92f));
    // Unlike the words, the objective and the countdown items, the banner is left active here,
    // with an empty title for the gantry to fill.
    scene.gantry->raceText = Label(banner, "Title", "", 54, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(500, 80));

    RectTransform* countdown = Group(root, "Countdown");
    // Drops entries from before, so the list holds just the four items built here, in the order 3,
    // 2, 1, GO. Code that steps through it by index relies on that order.
    scene.gantry->countDownItems.clear();
    for (const char* word : {"3", "2", "1", "GO"}) {
        Text* item = Label(countdown, word, word, 160, Vec2(0.5f, 0.5f), Vec2(0, -60), Vec2(500, 200));
        item->outlineWidth = 6;
        // Wrapped in a std::string to compare the characters; comparing the bare pointers would
        // test addresses.
        if (std::string(word) == "GO") item->color = kGreen;
        // The four items share one spot on the screen, so each starts hidden and is switched on by
        // itself; the group around them stays active.
        item->gameObject().SetActive(false);
        scene.gantry->countDownItems.push_back(&item->gameObject());
    }
}

}  // namespace content
