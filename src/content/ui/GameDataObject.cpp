/*
 * Creates the game's DATA object together with two full-screen canvases it owns as children: the
 * loading cover and the notice that no video is available. CreateGameDataObject is the entry
 * point; it returns the live DATA if there is one and otherwise builds both canvases, attaches
 * them and switches them off. DATA then reaches them through loadinCanvas, noAdsCanvas and
 * loadingBar, and the notice's OK button calls back into DATA. The translated texts are read
 * during the build, so later calls that return the live object do not refresh them.
 */
#include "content/ui/GameDataObject.h"

#include "content/UiPalette.h"
#include "content/ads/AdService.h"
#include "content/ui/ScreenKit.h"
#include "data/DATA.h"
#include "data/Localized.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content {

using namespace ui_palette;  // the screens' colours
using engine::Vec2;
using engine::Vec4;
using engine::ui::AnimationClip;
using engine::ui::RectTransform;

namespace {

// The translations follow a fixed order without tags: French, German, Indonesian, Portuguese,
// Russian, Spanish, Turkish. A new text has to keep it, or players would read the wrong language.
const game::Localized kLoading{"LOADING...",
                               {"CHARGEMENT...", "LADEN...", "MEMUAT...", "CARREGANDO...", "ЗАГРУЗКА...",
                                "CARGANDO...", "YÜKLENİYOR..."}};
const game::Localized kTip{
    "Tip: keep your nitro for the straights.",
    {"Astuce : garde ton nitro pour les lignes droites.", "Tipp: Spar dir das Nitro für die Geraden auf.",
     "Tips: simpan nitro untuk jalan lurus.", "Dica: guarde o nitro para as retas.",
     "Совет: берегите нитро для прямых.", "Consejo: guarda el nitro para las rectas.",
     "İpucu: nitroyu düzlükler için sakla."}};
const game::Localized kNoVideo{
    "NO VIDEO AVAILABLE",
    {"AUCUNE VIDÉO DISPONIBLE", "KEIN VIDEO VERFÜGBAR", "VIDEO TIDAK TERSEDIA", "NENHUM VÍDEO DISPONÍVEL",
     "ВИДЕО НЕДОСТУПНО", "NO HAY VÍDEO DISPONIBLE", "VİDEO YOK"}};
const game::Localized kTryLater{
    "Please try again later.",
    {"Réessaie plus tard.", "Bitte versuche es später noch einmal.", "Silakan coba lagi nanti.",
     "Tente novamente mais tarde.", "Попробуйте позже.", "Inténtalo de nuevo más tarde.",
     "Lütfen daha sonra tekrar dene."}};

// The full-screen cover shown while a scene loads.
RectTransform* BuildLoadingScreen(game::DATA& data) {
    engine::ui::Canvas* canvas = kit::ScreenCanvas("LoadingScreen", kit::kLoadingOrder);
    RectTransform* root = &canvas->rectTransform();
    auto* background = kit::Fill("Background", root)->gameObject().AddComponent<engine::ui::Image>();
    background->color = kDark;
    // A warm glow behind the truck.
    kit::Icon(root, "Glow", "glow", Vec2(0.5f, 0.5f), Vec2(0, 40), Vec2(620, 620),
              Vec4(1, 0.54f, 0.12f, 0.5f));

    engine::ui::Text* name =
        kit::Title(root, "GameName", "MUDLINE", Vec2(0.5f, 1), Vec2(0, -70), Vec2(900, 120));
    name->fontSize = 110;
    name->color = kOrange;
    name->outlineWidth = 6;

    engine::ui::Image* truck =
        kit::Icon(root, "Truck", "truck", Vec2(0.5f, 0.5f), Vec2(0, 20), Vec2(360, 225), kOrange);
    auto* bounce = truck->gameObject().AddComponent<engine::ui::Animator>();
    // Runs on real time, so the truck keeps hopping even when game time is slowed or stopped
    // during a load.
    bounce->unscaledTime = true;
    AnimationClip hop;
    hop.loop = true;
    // The first and last keys are equal, so the loop repeats every 0.6 seconds without a jump; the
    // peak of 14 comes halfway, at 0.3.
    hop.Move({{0.0f, Vec2(0)}, {0.3f, Vec2(0, 14)}, {0.6f, Vec2(0)}});
    bounce->AddFlag("bounce", hop);
    // The flag has to be added under this name before it can be set. It stays on, as nothing here
    // clears it.
    bounce->SetBool("bounce", true);

    kit::Label(root, "Tip", kTip.Now(), 30, Vec2(0.5f, 0), Vec2(0, 150), Vec2(1000, 44));
    kit::Label(root, "Loading", kLoading.Now(), 26, Vec2(0.5f, 0), Vec2(0, 100), Vec2(400, 36))->color =
        kGold;

    RectTransform* barBox = kit::Box("Progress", root, Vec2(0.5f, 0), Vec2(0, 56), Vec2(720, 30));
    kit::Rounded(barBox, Vec4(1, 1, 1, 0.15f));
    RectTransform* fill = RectTransform::Create("Fill", barBox);
    // An inset of 4 on each side leaves 712 by 22 of the 720 by 30 box for the fill, so the pale
    // track shows as a rim around it.
    fill->Stretch(4, 4, 4, 4);
    kit::Rounded(fill, kOrange)->raycastTarget = false;
    auto* bar = barBox->gameObject().AddComponent<engine::ui::Slider>();
    // The slider serves as a progress display, so the player must not be able to drag it.
    bar->interactable = false;
    bar->fillRect = fill;
    bar->SetValue(0);
    data.loadingBar = bar;

    // "open" brings it back at full strength, "close" fades it out; both in real time.
    canvas->gameObject().AddComponent<engine::ui::CanvasGroup>();
    auto* fade = canvas->gameObject().AddComponent<engine::ui::Animator>();
    fade->unscaledTime = true;
    AnimationClip open;
    // Both keys hold full strength, so this clip is no fade-in: it undoes the zero that an earlier
    // "close" left behind, and the cover hides the scene at once.
    open.Fade({{0.0f, 1.0f}, {0.01f, 1.0f}});
    fade->AddTrigger("open", open);
    AnimationClip close;
    // Takes the cover from full strength to nothing in 0.45 seconds. The clip changes the strength
    // alone; switching the object off is a separate step.
    close.Fade({{0.0f, 1.0f}, {0.45f, 0.0f}});
    fade->AddTrigger("close", close);
    // This is the canvas's own rectangle, so the caller gets the whole canvas object through it,
    // not a child.
    return root;
}

// "No video available": shown by the ad service when a reward cannot be watched.
RectTransform* BuildNoAdsNotice(game::DATA& data) {
    engine::ui::Canvas* canvas = kit::ScreenCanvas("NoAdsCanvas", kit::kNoticeOrder);
    RectTransform* root = &canvas->rectTransform();
    kit::Backdrop(root);
    RectTransform* panel = kit::Panel("Panel", root, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(640, 340));
    kit::Icon(panel, "Icon", "video", Vec2(0.5f, 1), Vec2(0, -24), Vec2(80, 80), kGold);
    kit::Label(panel, "Message", kNoVideo.Now(), 40, Vec2(0.5f, 1), Vec2(0, -116), Vec2(580, 54));
    kit::Label(panel, "Detail", kTryLater.Now(), 28, Vec2(0.5f, 1), Vec2(0, -170), Vec2(580, 40));
    // The button handler outlives this function, so it keeps its own Ref copy and tests it before
    // the call instead of capturing the data parameter.
    engine::Ref<game::DATA> owner = &data;
    kit::TextButton(panel, "OK", "OK", kit::Look::Primary, Vec2(0.5f, 0), Vec2(0, 28), Vec2(240, 96),
                    [owner](engine::ui::Animator* pressed) {
                        // The press animation starts first, and a missing animator skips just
                        // that, not the call to DATA below.
                        if (pressed) pressed->SetTrigger("tikla");
                        if (owner) owner->OkNoAds();
                    });
    return root;
}

}  // namespace

game::DATA* CreateGameDataObject() {
    // The ad service comes with the first game data and lives as long.
    CreateAdService();
    // Keeps a second call from building another DATA with its own pair of canvases. The ad service
    // call above it runs either way.
    if (game::DATA* live = game::DATA::I()) return live;
    engine::GameObject* object = engine::GameObject::Create("DATA");
    auto* data = object->AddComponent<game::DATA>();
    RectTransform* loading = BuildLoadingScreen(*data);
    loading->transform().SetParent(&object->transform(), false);
    // Switched off once fully built, so the cover stays hidden until something activates it
    // through loadinCanvas.
    loading->gameObject().SetActive(false);
    data->loadinCanvas = &loading->gameObject();
    RectTransform* notice = BuildNoAdsNotice(*data);
    notice->transform().SetParent(&object->transform(), false);
    notice->gameObject().SetActive(false);
    data->noAdsCanvas = &notice->gameObject();
    return data;
}

}  // namespace content
