/*
 * Swaps the whole block for its broken look on a hit by "Player" or "NPC", and nothing here turns
 * it back.
 */
#include "vehicle/Block.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contacts.h"

namespace game {

void Block::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.CompareTag("Player") && !collision.CompareTag("NPC")) return;
    if (blockFull) blockFull->SetActive(false);
    if (blockExploded) blockExploded->SetActive(true);
    if (bc) bc->SetEnabled(false);
}

}  // namespace game
