/*
 * Starts a headless engine just to draw one truck at each icon size and write the pictures to a
 * folder, which is created if needed.
 */
#include "app/RenderIcons.h"

#include <filesystem>
#include <iostream>

#include "content/trucks/TruckPictures.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"

namespace app {

namespace {
constexpr int kIconTruck = 0;  // the Bull Frog
}

int RenderIcons(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "mudline: cannot make the icon folder " << dir << ": " << ec.message() << "\n";
        return 1;
    }
    engine::EngineConfig config;
    config.headless = true;
    // The renderer belongs to this local engine, so it must not be used after the function
    // returns.
    engine::Engine engine(config);
    engine::Renderer& renderer = engine.System<engine::Renderer>();
    int status = 0;
    for (int size : kIconSizes) {
        const std::string path =
            (std::filesystem::path(dir) / ("mudline-" + std::to_string(size) + ".png")).string();
        // One failed size sets the status to 1 but does not stop the remaining sizes from being
        // written.
        if (!content::WriteTruckIcon(renderer, kIconTruck, size, path)) status = 1;
    }
    if (status == 0) engine::Log::Info("Icons written to " + dir);
    return status;
}

}  // namespace app
