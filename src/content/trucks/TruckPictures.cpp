#include "content/trucks/TruckPictures.h"

#include <algorithm>
#include <array>

#include "content/trucks/MonsterPrefab.h"
#include "content/trucks/TruckDesign.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "race/CarInfo.h"
#include "vehicle/DriveNew.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;

// The studio sits far below the world, on a layer of its own that only its camera draws. Each
// truck has its own spot, out of the other cameras' reach: models shot earlier in the same frame
// are only removed at its end.
constexpr int kStudioLayer = 29;
Vec3 StudioSpot(int index) {
    return Vec3(0.0f, -600.0f - 60.0f * static_cast<float>(index), 0.0f);
}

struct PictureSlot {
    std::shared_ptr<engine::Texture> texture;
    bool filled = false;
    // Alive while a renderer holds a pass that will draw this picture.
    std::weak_ptr<int> pending;
};
std::array<PictureSlot, kTruckCount> gSlots;

void SetLayerRecursively(GameObject* go, int layer) {
    go->layer = layer;
    for (engine::Transform* child : go->transform().children())
        SetLayerRecursively(&child->gameObject(), layer);
}

int StudioLayer() {
    if (engine::Physics::LayerToName(kStudioLayer).empty())
        engine::Physics::SetLayerName(kStudioLayer, "TruckPicture");
    return kStudioLayer;
}

// Renders the truck at `width` x `height` (bottom row first); empty when nothing could be drawn.
// `distance` moves the camera back from its usual spot (a square icon frames the truck wider).
std::vector<std::uint8_t> ShootPixels(engine::Renderer& renderer, int index, int width, int height,
                                      float distance = 1.0f) {
    GameObject* model = BuildTruckDisplayModel(index);
    const Vec3 spot = StudioSpot(index);
    model->transform().SetPosition(spot);
    SetLayerRecursively(model, StudioLayer());

    GameObject* cameraObject = GameObject::Create("TruckPictureCamera");
    // Three-quarter view from the front right, a little above the roof line.
    const Vec3 target = spot + Vec3(0.0f, 1.25f, 0.0f);
    cameraObject->transform().SetPosition(target + distance * Vec3(7.6f, 3.6f, 9.4f));
    cameraObject->transform().LookAt(target);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetEnabled(false);  // only drawn on request
    camera->fieldOfView = 30.0f;
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = 25.0f * distance;
    camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
    camera->backgroundColor = engine::Vec4(0.0f);
    camera->cullingMask = 1u << StudioLayer();

    std::shared_ptr<engine::Texture> shot = renderer.RenderToTexture(*camera, width, height, true);
    engine::Destroy(model);
    engine::Destroy(cameraObject);
    if (!shot) return {};
    // Kept in memory, so the picture outlives this renderer's context.
    std::vector<std::uint8_t> pixels = shot->ReadPixels();
    if (pixels.size() != static_cast<std::size_t>(width * height * 4)) return {};
    return pixels;
}

// Renders the truck into its slot's texture; false when nothing could be drawn.
bool Shoot(engine::Renderer& renderer, int index) {
    const std::vector<std::uint8_t> pixels =
        ShootPixels(renderer, index, kTruckPictureWidth, kTruckPictureHeight);
    if (pixels.empty()) return false;
    gSlots[static_cast<std::size_t>(index)].texture->Update(0, 0, kTruckPictureWidth, kTruckPictureHeight,
                                                            pixels.data());
    return true;
}

void RequestShot(int index) {
    PictureSlot& slot = gSlots[static_cast<std::size_t>(index)];
    if (slot.filled || !slot.pending.expired()) return;
    engine::Engine* engine = engine::Engine::TryGet();
    if (!engine) return;
    engine::Renderer& renderer = engine->System<engine::Renderer>();
    auto token = std::make_shared<int>(index);
    slot.pending = token;
    // Drawn first thing among the overlays, the next time the renderer draws anything at all.
    auto id = std::make_shared<int>(0);
    *id = renderer.AddOverlayPass(-1000, [&renderer, index, token, id](int, int) {
        PictureSlot& s = gSlots[static_cast<std::size_t>(index)];
        if (!s.filled) s.filled = Shoot(renderer, index);
        renderer.RemoveOverlayPass(*id);
    });
}

}  // namespace

GameObject* BuildTruckDisplayModel(int index) {
    GameObject* model = nullptr;
    {
        // Switched off before anything wakes: a model for show neither drives nor races.
        engine::ConstructionScope scope;
        model = BuildMonster(index);
        model->name = "Display" + MonsterKey(index);
        if (auto* body = model->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
        if (auto* drive = model->GetComponent<game::DriveNew>()) drive->SetEnabled(false);
        if (auto* info = model->GetComponent<game::CarInfo>()) info->SetEnabled(false);
        if (engine::Transform* icon = model->transform().Find("MiniMapIcon"))
            icon->gameObject().SetActive(false);
    }
    return model;
}

std::shared_ptr<engine::Texture> TruckPicture(int index) {
    if (index < 0 || index >= kTruckCount) {
        engine::Log::Warning("No truck picture for truck " + std::to_string(index));
        return nullptr;
    }
    PictureSlot& slot = gSlots[static_cast<std::size_t>(index)];
    if (!slot.texture) slot.texture = engine::Texture::Create(kTruckPictureWidth, kTruckPictureHeight);
    RequestShot(index);
    return slot.texture;
}

bool WriteTruckIcon(engine::Renderer& renderer, int index, int size, const std::string& path) {
    const std::vector<std::uint8_t> pixels = ShootPixels(renderer, index, size, size, 1.2f);
    if (pixels.empty()) {
        engine::Log::Error("Truck icon not drawn: " + path);
        return false;
    }
    engine::Image image;
    image.width = image.height = size;
    image.rgba.resize(pixels.size());
    const std::size_t row = static_cast<std::size_t>(size) * 4;
    for (int y = 0; y < size; ++y)  // the picture comes bottom row first, a PNG top row first
        std::copy_n(
            pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(size - 1 - y)), row,
            image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    return engine::Renderer::WritePng(image, path);
}

std::vector<std::shared_ptr<engine::Texture>> TruckPictures() {
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (int i = 0; i < kTruckCount; ++i) pictures.push_back(TruckPicture(i));
    return pictures;
}

}  // namespace content
