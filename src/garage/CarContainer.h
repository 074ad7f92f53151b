#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/TruckNames.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace engine {
class Texture;
}

namespace game {

// The showroom: the current truck's display model on the turning platform, and the arrows that
// step through the ten trucks. Only the model on show stays alive while the player browses.
class CarContainer : public engine::Component, public engine::SingleInstance<CarContainer> {
  public:
    // One display model per truck index (the race trucks' looks, without physics).
    std::vector<engine::Prefab> carTemplates;
    // The live display model of each truck, or empty.
    std::vector<engine::Ref<engine::GameObject>> allCars;
    engine::Ref<engine::GameObject> carPlatform;
    // The arrow buttons; each has an animator that takes "tikla".
    engine::Ref<engine::GameObject> nextCar, previousCar;
    int myBestCar = 0;
    // One picture per truck, for the screens that show the player's and the rivals' trucks.
    std::vector<std::shared_ptr<engine::Texture>> monsterSPs;

    static inline const std::string names = kTruckNamesText;
    static inline const std::vector<std::string> separateSembol = {"<"};
    std::vector<std::string> nameArrayList;

    // Makes truck i the current truck and shows it.
    void CarMenuCarAtama(int i);
    // Puts truck i's display model on the platform.
    void SetCarPlatformCar(int i);
    void NextCar();
    void PreviousCar();

    // The current truck's index (0 without game data).
    static int CurrentTruck();
    // Fires a trigger ("buy", "upgrade") on truck i's display model, if it is on show.
    static void PlayOnCar(int i, const std::string& trigger);

  protected:
    void Awake() override;
    void Start() override;

  private:
    void DropModel(int i);
};

}  // namespace game
