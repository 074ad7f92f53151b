#pragma once
#include <array>

#include "platform/math/Math.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace content {

// The points table both league screens show: a panel "Standings" with rows "Row1".."Row4"
// (top first), each with its place, a "Name" and a "Points" label (the points pulse on "tikla").
// The rows leave a place for the cup on top; the board is this big wherever it stands.
inline constexpr engine::Vec2 kStandingsSize{390, 340};

struct StandingsBoard {
    engine::ui::RectTransform* panel = nullptr;
    std::array<engine::ui::Text*, 4> names{};
    std::array<engine::ui::Text*, 4> points{};
};
StandingsBoard BuildStandingsBoard(engine::ui::RectTransform* parent, engine::Vec2 anchor,
                                   engine::Vec2 position);

}  // namespace content
