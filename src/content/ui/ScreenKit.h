#pragma once
// The pieces every menu and result screen is built from, so all screens look like one game:
// a full-screen canvas, the dark rounded panel, titles, labels, big numbers, money in gold, and
// big buttons in the four colours (orange = go on, blue = secondary, green, red) or as icons
// (back, home), each with the "tikla" press pulse and the "no" shake.
//
// Button handlers get the pressed button's animator, as the screens' button operations take it
// (`Forward(btnAnim)` fires "tikla" on it).
#include <functional>
#include <string>

#include "platform/math/Math.h"
#include "platform/ui/text/TextLayout.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Animator;
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace content::kit {

using engine::Vec2;
using engine::Vec4;
using engine::ui::RectTransform;

using Clicked = std::function<void(engine::ui::Animator* pressed)>;

enum class Look { Primary, Secondary, Positive, Negative, Dark };
Vec4 LookColour(Look look);

// Drawing orders: screens over the race HUD, notices over screens, the loading screen on top.
inline constexpr int kScreenOrder = 10;
inline constexpr int kNoticeOrder = 50;
inline constexpr int kLoadingOrder = 100;

// A canvas covering the whole screen: the root of one screen.
engine::ui::Canvas* ScreenCanvas(const std::string& name, int sortingOrder = kScreenOrder);
// A rectangle of a fixed size at an anchor point of its parent (pivot on the same point).
RectTransform* Box(const std::string& name, RectTransform* parent, Vec2 anchor, Vec2 position, Vec2 size);
// A rectangle filling its parent.
RectTransform* Fill(const std::string& name, RectTransform* parent);
// Darkens what lies behind a screen and keeps the pointer from reaching it.
engine::ui::Image* Backdrop(RectTransform* parent, float alpha = 0.6f);
// Paints a rectangle as a rounded shape of a colour (panels, banners, buttons).
engine::ui::Image* Rounded(RectTransform* r, const Vec4& colour);
// The dark rounded panel (#1B2230 at 85 %).
RectTransform* Panel(const std::string& name, RectTransform* parent, Vec2 anchor, Vec2 position, Vec2 size);

// White bold text with a dark outline, shrunk to fit its box.
engine::ui::Text* Label(RectTransform* parent, const std::string& name, const std::string& text, float size,
                        Vec2 anchor, Vec2 position, Vec2 box,
                        engine::ui::TextAlign align = engine::ui::TextAlign::Center);
// A screen title: large, at the top centre of its parent unless placed otherwise.
engine::ui::Text* Title(RectTransform* parent, const std::string& name, const std::string& text,
                        Vec2 anchor = {0.5f, 1.0f}, Vec2 position = {0, -30}, Vec2 box = {900, 80});
// A large readable number ("1.", "1900").
engine::ui::Text* BigNumber(RectTransform* parent, const std::string& name, const std::string& text,
                            Vec2 anchor, Vec2 position, Vec2 box = {300, 110},
                            const Vec4& colour = {1, 1, 1, 1});
// Money in gold after a coin; the returned label holds just the amount.
engine::ui::Text* Money(RectTransform* parent, const std::string& name, const std::string& amount,
                        Vec2 anchor, Vec2 position, float size = 40, Vec2 box = {260, 60});
// A picture from the screens' icons (ScreenIcons.h), tinted.
engine::ui::Image* Icon(RectTransform* parent, const std::string& name, const std::string& icon, Vec2 anchor,
                        Vec2 position, Vec2 size, const Vec4& tint = {1, 1, 1, 1});

// The press pulse "tikla" (1 → 0.9 → 1 in 0.15 s) and the refusal shake "no", in real time so
// they also play while the game is paused.
engine::ui::Animator* AddPressPulse(engine::GameObject& go);

// A big button with a caption (its label object is "Label"), at least thumb size.
engine::ui::Button* TextButton(RectTransform* parent, const std::string& name, const std::string& caption,
                               Look look, Vec2 anchor, Vec2 position, Vec2 size, Clicked onClick);
// A square icon button (back, home, restart ...), 110 units by default.
engine::ui::Button* IconButton(RectTransform* parent, const std::string& name, const std::string& icon,
                               Look look, Vec2 anchor, Vec2 position, Clicked onClick, float size = 110);
// The caption label of a text button.
engine::ui::Text* CaptionOf(engine::ui::Button* button);

}  // namespace content::kit
