/*
 * Builds the widgets that both league screens share: a plain picture box and the four-row points
 * table. BuildStandingsBoard returns raw pointers to the labels it creates under the given parent,
 * and WireStandings then copies them into a screen's own fields, so the layout is kept in one
 * place.
 */
#include "content/league/LeagueScreenParts.h"

#include <string>

#include "content/UiPalette.h"
#include "content/ui/ScreenKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

using namespace ui_palette;
using engine::Vec2;
using engine::Vec4;
using engine::ui::TextAlign;

// The image comes back without a texture; the caller sets one or leaves that to the screen's
// component.
engine::ui::Image* PictureBox(engine::ui::RectTransform* parent, const std::string& name, Vec2 anchor,
                              Vec2 position, Vec2 size) {
    engine::ui::RectTransform* r = kit::Box(name, parent, anchor, position, size);
    auto* image = r->gameObject().AddComponent<engine::ui::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

StandingsBoard BuildStandingsBoard(engine::ui::RectTransform* parent, Vec2 anchor, Vec2 position) {
    StandingsBoard board;
    board.panel = kit::Panel("Standings", parent, anchor, position, kStandingsSize);
    kit::Icon(board.panel, "Cup", "star", Vec2(0.5f, 1), Vec2(0, -12), Vec2(56, 56), kGold);
    for (int i = 0; i < 4; ++i) {
        // Starts below the star icon and steps by 64 for rows 60 high, the same spacing as the
        // finishing order on the race result.
        const float y = -78 - 64 * static_cast<float>(i);
        engine::ui::RectTransform* row =
            kit::Box("Row" + std::to_string(i + 1), board.panel, Vec2(0.5f, 1), Vec2(0, y), Vec2(360, 60));
        // The top row gets a gold tint and the others a faint white one. The colour belongs to the
        // row and not to a racer, so names must be written in table order.
        kit::Rounded(row, i == 0 ? Vec4(1.0f, 0.784f, 0.239f, 0.25f) : Vec4(1, 1, 1, 0.07f))->raycastTarget =
            false;
        kit::Label(row, "Place", std::to_string(i + 1), 30, Vec2(0, 0.5f), Vec2(8, 0), Vec2(44, 50));
        board.names[static_cast<std::size_t>(i)] =
            kit::Label(row, "Name", "", 30, Vec2(0, 0.5f), Vec2(60, 0), Vec2(200, 50), TextAlign::Left);
        engine::ui::Text* points =
            kit::Label(row, "Points", "0", 34, Vec2(1, 0.5f), Vec2(-14, 0), Vec2(90, 50), TextAlign::Right);
        // The pulse is attached to the points label alone, so the row and the name stay still when
        // it plays.
        kit::AddPressPulse(points->gameObject());
        board.points[static_cast<std::size_t>(i)] = points;
    }
    return board;
}

}  // namespace content
