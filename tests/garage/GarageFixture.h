/*
 * Builds the garage's components in code, so tests can run them without real menu content. SetUp
 * makes the game data first, then a test calls OpenGarage or one of the Make methods, moves time
 * on with Frames or Seconds, and reads the result through the small static helpers. Each Make
 * method holds a ConstructionScope while it fills in the fields, so a component starts its
 * lifecycle fully wired. A new field that a component needs at its start must therefore be set
 * inside the matching Make method.
 */
#pragma once
// A headless menu corner for the garage: game data, a canvas with bare widgets wired to the
// truck screen, the upgrade screen and the daily gift, and a showroom whose display models are
// plain objects with an animator. The widgets are the minimum the components address.
#include <string>

#include "ads/ReklamScript.h"
#include "data/DATA.h"
#include "garage/CarContainer.h"
#include "garage/CarsMenu.h"
#include "garage/DailyChest.h"
#include "garage/MenuSound.h"
#include "garage/UpgradeMenu.h"
#include "menu/MenuController.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Animator.h"
#include "support/UIFixture.h"

namespace testing_support {

// Base of the garage tests. Its members are protected rather than private so that the test bodies,
// which are derived classes, can use them directly.
class GarageTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        engine::Prefs::Close();  // a fresh install: nothing stored
        data = engine::GameObject::Create("DATA")->AddComponent<game::DATA>();
        // Hidden from the start, so a test that finds it active knows that the code under test
        // turned it on.
        data->noAdsCanvas = engine::GameObject::Create("NoAds");
        data->noAdsCanvas->SetActive(false);
    }
    void TearDown() override {
        UITest::TearDown();
        // Closed after the base class is done, so values written while the engine goes down do not
        // reach the next test either.
        engine::Prefs::Close();
    }

    // An object with the animator states the garage fires; state() tells the last one.
    engine::GameObject* Animated(const std::string& name, engine::ui::RectTransform* parent = nullptr) {
        auto* rt = engine::ui::RectTransform::Create(name, parent ? parent : &root());
        auto* anim = rt->gameObject().AddComponent<engine::ui::Animator>();
        // The same triggers go on every widget, so one helper serves buttons, locks, models and
        // boxes alike. A new trigger fired by the garage has to be added here before State can
        // report it.
        for (const char* trigger : {"tikla", "no", "lock", "buy", "upgrade"}) {
            engine::ui::AnimationClip clip;
            // The scale stays at 1 for the whole 0.1 s, so firing a trigger changes the state name
            // but not the look of the widget.
            clip.Scale({{0.0f, 1.0f}, {0.1f, 1.0f}});
            anim->AddTrigger(trigger, clip);
        }
        return &rt->gameObject();
    }
    // Gives an empty string for a null object or one without an animator, so a missing widget
    // fails the comparison instead of crashing the test.
    static std::string State(engine::GameObject* go) {
        auto* anim = go ? go->GetComponent<engine::ui::Animator>() : nullptr;
        return anim ? anim->state() : "";
    }
    engine::ui::Slider* Bar(const std::string& name) {
        auto* rt = engine::ui::RectTransform::Create(name, &root());
        return rt->gameObject().AddComponent<engine::ui::Slider>();
    }
    engine::ui::Text* Text(const std::string& name) { return Label(name, nullptr, ""); }

    // The showroom with ten display models and its two arrows.
    game::CarContainer* MakeShowroom() {
        engine::ConstructionScope scope;  // fields first, then the lifecycle, as content builds
        auto* go = engine::GameObject::Create("CarContainer");
        auto* showroom = go->AddComponent<game::CarContainer>();
        // The templates are factories, not objects: nothing is built until the showroom asks for a
        // truck. Each keeps its own copy of i, but reaches the fixture through this, so the
        // showroom must not outlive the test.
        for (int i = 0; i < 10; ++i)
            showroom->carTemplates.push_back([this, i] {
                // Counts builds rather than live models, so a truck that is built twice counts
                // twice.
                ++modelsBuilt;
                return Animated("Display" + std::to_string(i));
            });
        showroom->carPlatform = engine::GameObject::Create("Platform");
        showroom->nextCar = Animated("NextCar");
        showroom->previousCar = Animated("PreviousCar");
        return showroom;
    }

    game::CarsMenu* MakeCarsMenu() {
        engine::ConstructionScope scope;  // fields first, then the lifecycle, as content builds
        auto* rt = engine::ui::RectTransform::Create("CarsMenu", &root());
        auto* m = rt->gameObject().AddComponent<game::CarsMenu>();
        m->maxSpeedSlider = Bar("MaxSpeedBar");
        m->accelSlider = Bar("AccelBar");
        m->stabilSlider = Bar("StabilBar");
        m->nosPowerSlider = Bar("NosBar");
        m->maxSpeedRank = Text("MaxSpeedRank");
        m->accelRank = Text("AccelRank");
        m->stabilRank = Text("StabilRank");
        m->nosPowerRank = Text("NosRank");
        m->maxSpeedText = Text("MaxSpeedCaption");
        m->carMenuHeaderText = Text("Header");
        m->buyText = Text("BuyCaption");
        m->carBill = Text("Price");
        m->nameText = Text("Name");
        m->coinText = Text("Coins");
        m->buyCarBtn = Animated("Buy");
        m->upgradeCarBtn = Animated("Upgrade");
        m->kilitImg = Animated("Lock");
        m->getFreeCoinBtn = Animated("FreeCoins");
        // Starts hidden, as does the +1000 sign below, so a test can tell that the screen itself
        // brought it up.
        m->getFreeCoinBtn->SetActive(false);
        m->coinContainer = Animated("CoinBox");
        m->arti1000 = Animated("Plus1000");
        m->arti1000->SetActive(false);
        return m;
    }

    game::UpgradeMenu* MakeUpgradeMenu() {
        engine::ConstructionScope scope;  // fields first, then the lifecycle, as content builds
        auto* rt = engine::ui::RectTransform::Create("UpgradeMenu", &root());
        auto* m = rt->gameObject().AddComponent<game::UpgradeMenu>();
        // One bar is enough here, while all four ranks, prices and buttons are wired, since each
        // ability is bought on its own.
        m->maxSpeedSlider = Bar("UpMaxSpeedBar");
        m->maxSpeedRank = Text("UpMaxSpeedRank");
        m->accelRank = Text("UpAccelRank");
        m->stabilRank = Text("UpStabilRank");
        m->nosPowerRank = Text("UpNosRank");
        m->maxSpeedBill = Text("MaxSpeedBill");
        m->accelBill = Text("AccelBill");
        m->stabilBill = Text("StabilBill");
        m->nosBill = Text("NosBill");
        m->nameText = Text("UpName");
        m->coinText = Text("UpCoins");
        m->getMaxSpeedBtn = Animated("GetMaxSpeed");
        m->getAccelBtn = Animated("GetAccel");
        m->getStabilBtn = Animated("GetStabil");
        m->getNosBtn = Animated("GetNos");
        m->freeMaxSpeed = Animated("FreeMaxSpeed");
        m->freeAccel = Animated("FreeAccel");
        m->freeStabil = Animated("FreeStabil");
        m->freeNos = Animated("FreeNos");
        m->videoAd = Animated("VideoAd");
        m->coinContainer = Animated("UpCoinBox");
        m->arti1000 = Animated("UpPlus1000");
        return m;
    }

    game::DailyChest* MakeDailyChest() {
        engine::ConstructionScope scope;  // fields first, then the lifecycle, as content builds
        auto* rt = engine::ui::RectTransform::Create("DailyChest", &root());
        // Switched off before the component is added, so the chest does not open by itself when
        // the scope ends; the test activates it when its data is ready.
        rt->gameObject().SetActive(false);
        auto* chest = rt->gameObject().AddComponent<game::DailyChest>();
        chest->dailyChestText = Label("GiftHeader", rt, "");
        // The parts hang under the chest's own object, not the canvas root, so they come and go
        // with it on screen.
        chest->getBtn = Animated("Take", rt);
        chest->closeBtn = Animated("Close", rt);
        chest->chestFull = Animated("ChestFull", rt);
        chest->chestEmpty = Animated("ChestEmpty", rt);
        chest->okImg = Animated("Tick", rt);
        chest->arti1000 = Animated("GiftPlus1000", rt);
        return chest;
    }

    // Screen, showroom, first frame: what the menu scene does at its start.
    void OpenGarage() {
        // Both pointers are kept in the fixture, and MakeMenu later takes the truck screen from
        // here. The single frame runs once both exist, so the screen and the showroom start
        // together.
        menu = MakeCarsMenu();
        showroom = MakeShowroom();
        Frames(1);
    }

    // The menu scene's controller with the screens the garage moves between, the menu camera,
    // and the screens loaded by key: the upgrade screen of this fixture and bare stand-ins.
    game::MenuController* MakeMenu() {
        engine::ConstructionScope scope;
        auto* controller = engine::GameObject::Create("MenuController")->AddComponent<game::MenuController>();
        controller->startMenu = Animated("StartMenu");
        controller->gameModesMenu = Animated("GameModesMenu");
        // Stays null unless OpenGarage has run, so call that first when a test moves to the truck
        // screen.
        controller->carsMenu = menu ? &menu->gameObject() : nullptr;
        controller->screenContainer = engine::GameObject::Create("Screens");
        auto* camera = Animated("MenuCamera")->GetComponent<engine::ui::Animator>();
        // The camera's states are added to the triggers it already has from Animated, one for each
        // screen it can look at.
        for (const char* state : {"StartMenuCam", "CarsMenuCam", "GameModesMenuCam", "UpgradeMenuCam"}) {
            engine::ui::AnimationClip clip;
            clip.Scale({{0.0f, 1.0f}, {0.1f, 1.0f}});
            camera->AddTrigger(state, clip);
        }
        controller->animCamera = camera;
        // Only registers a builder: the upgrade screen is made when the controller loads this key,
        // not now. It captures this, so the load has to happen while the fixture is alive.
        engine::Assets::Register("UI_UpgradeMenu", [this] { return &MakeUpgradeMenu()->gameObject(); });
        for (const char* key : {"UI_CareerMenu", "UI_LeagueMenu", "UI_EndlessMenu"})
            engine::Assets::Register(key, [key] { return engine::GameObject::Create(key); });
        return controller;
    }
    // Names the screen the controller holds, or gives an empty string if it holds none.
    static std::string Loaded(game::MenuController* controller) {
        return controller->assignedUI ? controller->assignedUI->name : "";
    }

    // The marker keeps a label that was never wired apart from one whose text is empty.
    static std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t ? t->text : "<none>"; }
    // Reads the object's own flag only, so a part still counts as shown under a hidden parent. A
    // null or destroyed object counts as hidden, which means EXPECT_FALSE(Shown(...)) also passes
    // for a widget nobody wired.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    // A running count: compare it before and after a call to see how many sounds the call played.
    static int SoundsPlayed() { return game::LastMenuSound().count; }
    static game::MenuSound LastSound() { return game::LastMenuSound().last; }

    // Plain pointers to components that live in the engine, so they are not cleared when a test
    // destroys the objects. After that, OpenGarage must set menu and showroom again before they
    // are used.
    game::DATA* data = nullptr;
    game::CarsMenu* menu = nullptr;
    game::CarContainer* showroom = nullptr;
    int modelsBuilt = 0;
};

}  // namespace testing_support
