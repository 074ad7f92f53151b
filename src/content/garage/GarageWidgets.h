#pragma once
// The parts the truck and upgrade screens share: an ability row (caption, a bar of ten steps,
// the level in big digits) and the money box top right with its plus-1000 badge.
#include <string>

#include "content/ui/ScreenKit.h"

namespace engine::ui {
class Image;
class Slider;
}  // namespace engine::ui

namespace content::garage {

struct AbilityRow {
    engine::ui::Text* caption;
    engine::ui::Slider* bar;
    engine::ui::Text* rank;
    engine::ui::RectTransform* row;
};
// A row of `width` at `top` units below the top of its parent.
AbilityRow MakeAbilityRow(engine::ui::RectTransform* parent, const std::string& name,
                          const std::string& caption, float top, float width);

struct MoneyBox {
    engine::GameObject* box;  // shakes "no" when a purchase is refused
    engine::ui::Text* amount;
    engine::GameObject* badge;  // "+1000", hidden
};
MoneyBox MakeMoneyBox(engine::ui::RectTransform* parent);

// One of the garage's pictures (GaragePictures.h) in a box, kept to its shape.
engine::ui::Image* PictureBox(engine::ui::RectTransform* parent, const std::string& name,
                              const std::string& picture, engine::Vec2 anchor, engine::Vec2 position,
                              engine::Vec2 size);

}  // namespace content::garage
