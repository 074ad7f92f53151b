/*
 * Builds the "ads" section from two independent sources, the test ad network and the ad service.
 * Each is looked up inside the section's callback and writes its own key only if it exists, so a
 * reader must expect either key to be absent. Both are only read, never changed.
 */
#include "app/AdsReport.h"

#include "ads/ReklamScript.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/core/Engine.h"

namespace app {

namespace {

nlohmann::json NetworkJson(const engine::ads::TestAdNetwork& network) {
    const engine::ads::TestAdNetwork::Status& s = network.status();
    // Starts as an explicit array, so that no consent entries give [] and not null; the adapters
    // below do the same.
    nlohmann::json consent = nlohmann::json::array();
    for (const auto& c : s.consent)
        consent.push_back({{"network", c.network}, {"key", c.key}, {"value", c.value}});
    nlohmann::json adapters = nlohmann::json::array();
    for (const auto& a : s.adapters)
        adapters.push_back({{"name", a.name}, {"ready", a.ready}, {"description", a.description}});
    // A braced list whose elements are all pairs starting with a string becomes a JSON object, not
    // an array.
    return {{"fill", engine::ads::FillName(s.fill)},
            {"initializeCalled", s.initializeCalled},
            {"initialized", s.initialized},
            {"mainThreadEvents", s.mainThreadEvents},
            {"childDirected", s.configuration.childDirectedTreatment},
            {"maxAdContentRating", s.configuration.maxAdContentRating},
            {"consent", consent},
            {"adapters", adapters},
            {"loadRequests", s.loadRequests},
            {"loadsFilled", s.loadsFilled},
            {"loadsFailed", s.loadsFailed},
            {"fullScreenShown", s.fullScreenShown},
            {"openFailures", s.openFailures},
            {"rewardsEarned", s.rewardsEarned},
            {"onScreen", s.onScreen},
            {"bannerShown", s.bannerShown}};
}

}  // namespace

void AddAdsSection(Report& report) {
    report.Add("ads", [] {
        // Stays null, not an empty object, when neither source exists.
        nlohmann::json out;
        if (const auto* network = engine::Engine::Get().FindSystem<engine::ads::TestAdNetwork>())
            out["network"] = NetworkJson(*network);
        if (const game::ReklamScript* ads = game::ReklamScript::Instance()) {
            // rewardedReady asks whether the ad can be shown now, whereas interstitialHeld and
            // bannerView only tell that an object is held.
            out["service"] = {{"rewardedReady", ads->VideoReklamVarMi()},
                              {"interstitialHeld", static_cast<bool>(ads->interstitialAd)},
                              {"bannerView", static_cast<bool>(ads->bannerView)},
                              {"is2Xmoney", ads->is2Xmoney},
                              {"isFreeMoney", ads->isFreeMoney},
                              {"isFreeAbility", ads->isFreeAbility},
                              {"isGameStart", ads->isGameStart},
                              {"reklamSirasi", ads->reklamSirasi}};
        }
        return out;
    });
}

}  // namespace app
