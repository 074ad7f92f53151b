#pragma once
#include <array>
#include <string>

#include "platform/math/Math.h"

namespace engine::ui {
class Image;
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

// Hands the board's labels to a screen that keeps them as scoreName1Text.. and score1Text...
template <class Screen>
void WireStandings(Screen& screen, const StandingsBoard& board) {
    screen.scoreName1Text = board.names[0];
    screen.scoreName2Text = board.names[1];
    screen.scoreName3Text = board.names[2];
    screen.scoreName4Text = board.names[3];
    screen.score1Text = board.points[0];
    screen.score2Text = board.points[1];
    screen.score3Text = board.points[2];
    screen.score4Text = board.points[3];
}

// A picture at a place, kept in proportion, letting the pointer through.
engine::ui::Image* PictureBox(engine::ui::RectTransform* parent, const std::string& name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size);

}  // namespace content
