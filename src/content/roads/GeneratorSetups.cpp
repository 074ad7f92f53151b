/*
 * Sets up the endless and fixed-length generated roads, scene by scene. A table entry names the
 * shapes a scene may use and how often pickups, blocks and the finish occur. From it the generator
 * receives a list of designs, a function that chooses the next design from where the road
 * currently ends, and a function for each design that fills a new segment with road, scenery and
 * objects. Random contents depend on the seed and the segment's index, so the same seed gives the
 * same segment again.
 */
#include "content/roads/GeneratorSetups.h"

#include <cmath>
#include <memory>
#include <random>

#include "content/Layers.h"
#include "content/roads/RoadBuilder.h"
#include "content/roads/RoadProps.h"
#include "content/roads/Scenery.h"
#include "content/roads/SegmentDesigns.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/roads/LevelGenerator.h"
#include "platform/roads/Segment.h"

namespace content {

using engine::RoadSample;
using engine::Segment;

namespace {

// Names are looked up when a generator is set up, and one that finds no shape is skipped. Each of
// the three lists must keep "Straight", which the chooser falls back on.
const std::vector<std::string> kOffroadShapes = {
    "Straight", "BendLeft", "BendRight", "SharpLeft", "SharpRight", "SLeftRight",   "SRightLeft",
    "Hill",     "Climb",    "Descent",   "Crest",     "Jump",       "HillBendLeft", "HillBendRight"};
// The offroad list without "Jump".
const std::vector<std::string> kRivalShapes = {
    "Straight", "BendLeft", "BendRight", "SharpLeft", "SharpRight",   "SLeftRight",   "SRightLeft",
    "Hill",     "Climb",    "Descent",   "Crest",     "HillBendLeft", "HillBendRight"};
const std::vector<std::string> kAsphaltShapes = {"Straight",   "BendLeft", "BendRight", "SLeftRight",
                                                 "SRightLeft", "Hill",     "Climb",     "Descent"};

// Static because segment builders keep a pointer to their entry long after setup has returned. In
// "Level1", 31 is the finish segment and 8 the segments after it, so the road ends with segment
// 39; a finish of -1 means no finish at all.
const std::vector<GeneratorSetup>& Setups() {
    static const std::vector<GeneratorSetup> setups = {
        // Offroad time trial: hills and jumps, finish at about 2,500 m.
        {"Level1", false, kOffroadShapes, 31, 8, 0, 0, 0.0f},
        // Traffic race on a three-lane asphalt road.
        {"Level3", true, kAsphaltShapes, 31, 8, 0, 0, 0.0f},
        // Offroad rival race with breakable blocks in the way.
        {"Level4", false, kRivalShapes, 31, 8, 0, 0, 0.3f},
        // Endless offroad: a fuel can on every segment keeps a good driver going even with the
        // smallest tank; nitro now and then.
        {"EndlessOffroad", false, kOffroadShapes, -1, 0, 1, 4, 0.2f},
        {"EndlessTraffic", true, kAsphaltShapes, -1, 0, 1, 0, 0.0f},
    };
    return setups;
}

// The road never turns back on itself nor climbs away: headings stay within this of +z.
constexpr float kMaxHeadingDeg = 50.0f;
// Limits on the road's height, which keep a run of climbs or descents from adding up without end.
constexpr float kMinHeight = -3.0f, kMaxHeight = 12.0f;

// Each call uses up one number from the generator, so adding or moving a call changes what the
// later draws in the same segment give.
float Lane(std::mt19937& rng) {
    static const float lanes[] = {-7.0f, 0.0f, 7.0f};
    return lanes[rng() % 3];
}

RoadStyle StyleFor(const GeneratorSetup& s) {
    RoadStyle style;
    style.asphalt = s.asphalt;
    style.laneDashes = s.asphalt;
    const SceneryLook& look = LookForScene(s.scene);
    style.grass = look.grass;
    style.grassDark = look.grassDark;
    return style;
}

void AddRoadEnd(engine::Transform& parent, const RoadSample& at) {
    // A wall across the end of the road, so nothing drives off into nowhere.
    engine::GameObject* wall = engine::GameObject::Create("RoadEnd", &parent);
    wall->layer = InterActiveLayer();
    // Raised by half its height of 3 along the road's own up direction, so it stands on the
    // surface on a slope too.
    wall->transform().SetLocalPosition(at.position + at.up * 1.5f);
    wall->transform().SetLocalRotation(at.rotation);
    const engine::Vec3 size(26.0f, 3.0f, 1.0f);
    wall->AddComponent<engine::BoxCollider>()->size = size;
    wall->AddComponent<engine::MeshRenderer>(engine::ProceduralMesh::Box(size, palette::BarrierRed()),
                                             engine::Material::Create(engine::Vec4(1.0f)));
}

// Road behind the start, so the camera's fly-in looks at a road and not at its cut end. It is
// scenery: not part of the generated road.
void AddLeadIn(engine::Transform& parent, const GeneratorSetup& setup) {
    constexpr float kLength = 80.0f;
    engine::GameObject* lead = engine::GameObject::Create("LeadIn", &parent);
    auto* path = lead->AddComponent<engine::SplinePath>();
    // Ends at the local origin, where the first segment's road begins, so the two surfaces join.
    // As a child of that segment it also shares its placement.
    path->SetPoints({{engine::Vec3(0, 0, -kLength)}, {engine::Vec3(0, 0, 0)}}, false);
    BuildRoadStretch(lead->transform(), *path, 0.0f, kLength, StyleFor(setup));
    // One metre in from the far end, so the wall stands at local z -79.
    RoadSample back = PlaceOnRoad(*path, 1.0f, 0.0f);
    AddRoadEnd(lead->transform(), back);
}

// Fills one new segment. Distances are measured along the segment's own path, and the index
// decides what belongs here: the start, pickups, blocks, the finish or the road's end.
void BuildContents(Segment& segment, const GeneratorSetup& setup, std::uint32_t seed) {
    const engine::SplinePath* path = segment.path();
    if (!path || path->empty()) return;
    const float len = path->length();
    const int index = segment.absoluteIndex;
    BuildRoadStretch(segment.transform(), *path, 0.0f, len, StyleFor(setup));
    // Mixing in the index gives each segment its own sequence that doesn't depend on what was
    // built before it.
    std::mt19937 rng(seed ^ (static_cast<std::uint32_t>(index) * 2654435761u));
    engine::Transform& t = segment.transform();
    if (index == 0) AddLeadIn(t, setup);
    const SceneryLook& look = LookForScene(setup.scene);
    // Scenery gets a seed of its own, so a change in how much scenery is drawn leaves the lanes of
    // pickups and blocks as they were.
    const std::uint32_t scenerySeed = seed ^ (static_cast<std::uint32_t>(index) * 0x9E3779B9u);
    AddRoadsideScenery(t, *path, 0.0f, len, StyleFor(setup), look, scenerySeed, false);
    AddMountainsBeside(t, PlaceOnRoad(*path, 0.5f * len, 0.0f), look, scenerySeed + 1);
    // The crowd watches the start (the gantry stands 34 m into the first segment).
    if (index == 0) AddGrandstands(t, PlaceOnRoad(*path, 34.0f, 0.0f), StyleFor(setup).barrierOffset + 4.5f);

    if (setup.asphalt) {
        // Lamps on alternate sides; a lamp on the left turns round so its arm reaches over the road.
        RoadSample left = PlaceOnRoad(*path, 10.0f, -11.4f);
        left.rotation = left.rotation * engine::math::AngleAxis(180.0f, engine::math::kUp);
        MakeStreetLamp(t, left);
        MakeStreetLamp(t, PlaceOnRoad(*path, 50.0f, 11.4f));
    }
    // True from the segment before the finish onwards, so no blocks stand on the final run: with a
    // finish at 31, from segment 30.
    const bool finishArea = setup.finishSegment >= 0 && index >= setup.finishSegment - 1;
    const SegmentShape* shape = FindSegmentShape(segment.design);
    const bool flat = shape && shape->flat;
    // Matches no lane, so without a fuel can the block keeps the lane it drew.
    float usedLane = 99.0f;
    if (setup.gasCanEvery > 0 && index >= 2 && index % setup.gasCanEvery == 0) {
        usedLane = Lane(rng);
        MakeGasCan(t, PlaceOnRoad(*path, 40.0f, usedLane));
    }
    // With nosEvery 4 this picks segments 3, 7, 11 and so on; the remainder is the last of each
    // group, not 0. The lane may equal the fuel can's, as the two are 25 m apart.
    if (setup.nosEvery > 0 && index >= 2 && index % setup.nosEvery == setup.nosEvery - 1) {
        float lane = Lane(rng);
        MakeNos(t, PlaceOnRoad(*path, 65.0f, lane));
    }
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    // Blocks stand only on flat shapes from the fourth segment on. The chance is drawn last, so a
    // segment ruled out by the earlier tests uses no random number for it.
    if (setup.blockChance > 0.0f && index >= 3 && flat && !finishArea && chance(rng) < setup.blockChance) {
        float lane = Lane(rng);
        // Moves a block out of the fuel can's lane: -7 goes to 0, 0 to 7, and 7 back to 0.
        if (lane == usedLane) lane = lane >= 7.0f ? 0.0f : lane + 7.0f;
        MakeBlock(t, PlaceOnRoad(*path, 20.0f, lane));
    }
    if (setup.finishSegment >= 0) {
        // For a finish at 31 the "PreFinish" trigger comes in segment 30, the gantry in 31 and the
        // end wall in 39, after 8 segments of run-out.
        if (index == setup.finishSegment - 1)
            MakeRoadTrigger(t, PlaceOnRoad(*path, kPreFinishAlong, 0.0f), "PreFinish");
        if (index == setup.finishSegment) {
            MakeFinishGantry(t, PlaceOnRoad(*path, kFinishLineAlong, 0.0f));
            AddGrandstands(t, PlaceOnRoad(*path, kFinishLineAlong, 0.0f),
                           StyleFor(setup).barrierOffset + 4.5f);
        }
        if (index == setup.finishSegment + setup.runOutSegments)
            AddRoadEnd(t, PlaceOnRoad(*path, len - 2.0f, 0.0f));
    }
}

// The lowest and highest heading and height a shape reaches along its way, relative to its start,
// with its weight in the draw and the number of straight segments it needs behind it.
struct Choice {
    float turnLo, turnHi, riseLo, riseHi;
    unsigned weight;
    int landing;
};

// A weighted draw among the shapes that keep the road's heading and height within bounds.
int Pick(const std::vector<Choice>& choices, int straight, const RoadSample& end, std::mt19937& rng) {
    // 0 along +z and positive towards +x, the same sense as a shape's turn to the right.
    const float heading = std::atan2(end.forward.x, end.forward.z) * engine::math::kRad2Deg;
    const float height = end.position.y;
    std::vector<int> allowed;
    unsigned total = 0;
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        const Choice& c = choices[i];
        // Tests the extremes within the shape, not just its end. At heading 40 a shape that swings
        // 20 to the right would reach 60, so it is left out even if it swings back.
        if (heading + c.turnLo < -kMaxHeadingDeg || heading + c.turnHi > kMaxHeadingDeg) continue;
        if (height + c.riseLo < kMinHeight || height + c.riseHi > kMaxHeight) continue;
        allowed.push_back(i);
        total += c.weight;
    }
    // Must come before the draw, because the remainder by a total of 0 is undefined.
    if (allowed.empty()) return straight;
    // With weights 3, 1 and 1 the roll is 0 to 4. A roll of 3 passes the first shape, leaves 0 and
    // takes the second.
    unsigned roll = rng() % total;
    for (int i : allowed) {
        const unsigned w = choices[i].weight;
        if (roll < w) return i;
        roll -= w;
    }
    return straight;
}

}  // namespace

// Matches the exact scene name and gives null for a scene without a generated road.
const GeneratorSetup* FindGeneratorSetup(const std::string& sceneName) {
    for (const GeneratorSetup& s : Setups())
        if (s.scene == sceneName) return &s;
    return nullptr;
}

// Replaces the generator's designs and hooks its chooser up to the scene's entry. An unknown scene
// returns false and leaves the generator untouched.
bool MakeGeneratorSetup(const std::string& sceneName, engine::LevelGenerator& generator, std::uint32_t seed) {
    const GeneratorSetup* setup = FindGeneratorSetup(sceneName);
    if (!setup) {
        engine::Log::Warning("No generated road for scene \"" + sceneName + "\"");
        return false;
    }
    generator.designs.clear();
    // Filled in step with generator.designs, so one index means the same shape in both. It is
    // shared because the chooser outlives this function.
    auto choices = std::make_shared<std::vector<Choice>>();
    int straight = -1;
    for (const std::string& name : setup->shapes) {
        const SegmentShape* shape = FindSegmentShape(name);
        if (!shape) continue;
        // Taken before the push, when the list's size is the index the shape is about to get.
        if (shape->name == "Straight") straight = static_cast<int>(generator.designs.size());
        generator.designs.push_back({shape->name, TraceRoad(shape->pieces),
                                     [setup, seed](Segment& s) { BuildContents(s, *setup, seed); }});
        // "Straight" counts three times as much as any other shape.
        Choice c{0, 0, 0, 0, shape->name == "Straight" ? 3u : 1u, shape->landing};
        shape->Extremes(c.turnLo, c.turnHi, c.riseLo, c.riseHi);
        choices->push_back(c);
    }
    // The segment up to which the road must run straight for a truck landing from a crest.
    auto straightUntil = std::make_shared<int>(-1);
    generator.chooseDesign = [setup, choices, straight, straightUntil](int index, const RoadSample& end,
                                                                       std::mt19937& rng) {
        const int finish = setup->finishSegment;
        // -1 means there is no further segment; with 31 and 8, index 40 is the first to get it.
        if (finish >= 0 && index > finish + setup->runOutSegments) return -1;
        // A straight start for the grid, and a straight run to the line and beyond it.
        if (index <= 1 || (finish >= 0 && index >= finish - 2)) return straight;
        if (index <= *straightUntil) return straight;
        const int picked = Pick(*choices, straight, end, rng);
        // A shape with a landing of 2 picked at index 10 keeps 11 and 12 straight. The mark
        // carries over between calls, so indices are expected to rise.
        if (picked >= 0 && picked != straight) *straightUntil = index + (*choices)[picked].landing;
        return picked;
    };
    generator.segmentsAhead = kSegmentsAhead;
    generator.segmentsBehind = kSegmentsBehind;
    generator.seed = seed;
    return true;
}

engine::LevelGenerator* BuildGeneratorRoad(const std::string& sceneName, std::uint32_t seed) {
    // Checked before the object is created, so an unknown scene leaves no idle generator behind,
    // and the setup call below can't fail on the name.
    if (!FindGeneratorSetup(sceneName)) {
        engine::Log::Warning("No generated road for scene \"" + sceneName + "\"");
        return nullptr;
    }
    auto* generator = engine::GameObject::Create("LevelGenerator")->AddComponent<engine::LevelGenerator>();
    MakeGeneratorSetup(sceneName, *generator, seed);
    return generator;
}

}  // namespace content
