#pragma once
#include <string>

// Every key of the preferences store the game uses. Keys with a number are built here so the
// spelling lives in one place ("car" + 3 is "car3").
namespace game::keys {

inline constexpr const char* kMoney = "money";
inline constexpr const char* kCareerLevel = "careerLevel";
inline constexpr const char* kLeagueLevel = "leagueLevel";
inline constexpr const char* kLeagueFirstStart = "ligFirstStart";
inline constexpr const char* kOffroad = "offroad";
inline constexpr const char* kTraffic = "traffic";
inline constexpr const char* kEndlessType = "endlessType";
inline constexpr const char* kControllerType = "controllerType";
inline constexpr const char* kVolume = "volume";  // the one float key
inline constexpr const char* kRate = "rate";
inline constexpr const char* kRaceStartCount = "GM";
inline constexpr const char* kOneTimeRecord = "oneTimeRecord";
inline constexpr const char* kMyBestCar = "myBestCar";
inline constexpr const char* kPlayerPoints = "YOU";
// Choices of the settings screen beyond the volume; 0 (or absent) means automatic.
inline constexpr const char* kLanguageChoice = "language";  // 1 + the language's number
inline constexpr const char* kQualityChoice = "quality";    // 1 + the quality level
// Player comforts of the settings screen.
inline constexpr const char* kLeftHanded = "leftHanded";            // 1: touch buttons mirrored
inline constexpr const char* kTiltLevel = "tiltLevel";              // sideways g read as level
inline constexpr const char* kTiltSensitivity = "tiltSensitivity";  // steering per g, 1 as shipped
inline constexpr const char* kTiltDeadZone = "tiltDeadZone";        // g around level that steers nothing

inline std::string CarOwned(int truck) {
    return "car" + std::to_string(truck);
}
inline std::string MaxSpeedLevel(int truck) {
    return "maxSpeed" + std::to_string(truck);
}
inline std::string AccelLevel(int truck) {
    return "accel" + std::to_string(truck);
}
inline std::string StabilLevel(int truck) {
    return "stabil" + std::to_string(truck);
}
inline std::string NosLevel(int truck) {
    return "nos" + std::to_string(truck);
}
inline std::string WellDoneGiftTaken(int careerLevel) {
    return "isPassed4race" + std::to_string(careerLevel);
}

}  // namespace game::keys
