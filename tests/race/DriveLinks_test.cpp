// The drive model's frame part reaching the race scene: nitro gauges, gear label, camera zoom,
// the endless fuel cut.
#include "race/DriveLinks.h"

#include <gtest/gtest.h>

#include "drivers/AllControl.h"
#include "drivers/CameraFollow.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "race/GameUI.h"
#include "support/RaceFixture.h"
#include "vehicle/DriveNew.h"

namespace {

using engine::GameObject;

// The manager ties the parts together: it holds the player's drive and the gear label, and a test
// sets values on the drive, runs frames and reads what reached the scene.
class DriveLinksTest : public testing_support::RaceTest {
  protected:
    void SetUp() override {
        RaceTest::SetUp();
        MakeData(static_cast<game::DATA::Types>(9));  // no start routine of its own
        gm = MakeManager();
        control = GameObject::Create("AllControl")->AddComponent<game::AllControl>();
        for (auto** gauge : {&left, &right}) {
            *gauge =
                engine::ui::RectTransform::Create("Gauge")->gameObject().AddComponent<engine::ui::Slider>();
            (*gauge)->SetRange(0, 5);
            (*gauge)->gameObject().AddComponent<engine::ui::Animator>()->AddFlag("Full", {});
        }
        // The right slider serves both layouts and the left one the alternative layout only, so a
        // value on the left tells which layout was written.
        control->alternativeSliderLeft = left;
        control->alternativeSliderRight = right;
        control->classicSliderRight = right;
        gm->gearText =
            engine::ui::RectTransform::Create("Gear")->gameObject().AddComponent<engine::ui::Text>();
        camera = GameObject::Create("RaceCamera")->AddComponent<game::CameraFollow>();
        drive = GameObject::Create("YOU")->AddComponent<game::DriveNew>();
        drive->isPlayer = true;
        drive->maxSpeed = 180;
        gm->playerDrive = drive;
        gm->desireDistance = 9;
        // A frame passes before the race starts, so the components have set themselves up by the
        // time the tests change their values.
        Frames(1);
        gm->isRace = true;
    }
    bool Full(engine::ui::Slider* g) {
        return g->gameObject().GetComponent<engine::ui::Animator>()->GetBool("Full");
    }

    game::GameManager* gm = nullptr;
    game::AllControl* control = nullptr;
    engine::ui::Slider* left = nullptr;
    engine::ui::Slider* right = nullptr;
    game::CameraFollow* camera = nullptr;
    game::DriveNew* drive = nullptr;
};

TEST_F(DriveLinksTest, NitroGaugesFollowTheChargeOnTheLayoutsGauges) {
    control->SetClassic();
    left->SetValue(1);
    // The gauge runs from 0 to 5, and 4.9 already counts as full. The tolerance of 0.02 allows for
    // a charge that moves by one frame's time, about 0.017 s.
    drive->nosTime = 4.9f;
    Frames(1);
    EXPECT_NEAR(right->value(), 4.9f, 0.02f);
    EXPECT_TRUE(Full(right));
    EXPECT_FLOAT_EQ(left->value(), 1);  // the classic layout leaves the left gauge alone
    control->SetAlternative();
    drive->nosTime = 2;
    Frames(1);
    EXPECT_NEAR(left->value(), 2, 0.02f);
    EXPECT_NEAR(right->value(), 2, 0.02f);
    EXPECT_FALSE(Full(right));
    EXPECT_FALSE(Full(left));
}

TEST_F(DriveLinksTest, GearLabelAndCameraZoom) {
    gm->gearText->text = "0";
    // Half of 180 is 90 and four sixths are 120, so at 100 the shifting must stop at gear 3 even
    // though five frames leave time for more.
    drive->speedKmH = 100;  // past 3/6 of the top speed: one shift per frame up to gear 3
    Frames(5);
    EXPECT_EQ(gm->gearText->text, "3");
    camera->distance = 9;
    drive->isNos = true;
    drive->nosTime = 5;
    // At three metres a second, half a second would take the view from 9 to 10.5. The upper bound
    // of 10 shows that the pull ends one metre beyond the desired distance.
    Seconds(0.5);
    EXPECT_GT(camera->distance, 9.5f);  // nitro pulls the view out, three metres a second
    EXPECT_LE(camera->distance, 10.0f);
}

TEST_F(DriveLinksTest, OutOfFuelCutsTheThrottleUnderNitro) {
    auto* ui = GameObject::Create("GameUI")->AddComponent<game::GameUI>();
    Frames(1);
    EXPECT_FALSE(game::drive_links::OutOfGas());
    ui->isOutOfGas = true;
    EXPECT_TRUE(game::drive_links::OutOfGas());
    drive->vertical = 1;
    // Called directly, with no frame in between that could change the throttle: full throttle must
    // drop to 0.2 because the HUD reports an empty tank.
    drive->ApplyNosForce(1 / 60.0f);
    EXPECT_FLOAT_EQ(drive->vertical, 0.2f);
}

}  // namespace
