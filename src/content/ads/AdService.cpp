/*
 * Hands back the live ReklamScript if there is one, otherwise creates a game object carrying a new
 * one.
 */
#include "content/ads/AdService.h"

#include "ads/ReklamScript.h"
#include "platform/core/GameObject.h"

namespace content {

game::ReklamScript* CreateAdService() {
    if (game::ReklamScript* live = game::ReklamScript::Instance()) return live;
    return engine::GameObject::Create("ReklamScript")->AddComponent<game::ReklamScript>();
}

}  // namespace content
