#pragma once
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine::ui {

class RectTransform;
class UIMesh;

// What a graphic is told when it draws.
struct GraphicContext {
    const RectTransform& rect;
    float canvasScale;  // screen pixels per canvas unit
};

// Base of everything drawn on a canvas. Drawn while its object is shown and it is enabled.
class Graphic : public Component {
  public:
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // Takes the pointer (and hides what lies beneath from it).
    bool raycastTarget = true;
    // Set by a Button for its pressed and disabled looks; multiplies the colour.
    Vec4 tint{1.0f};

    // Emits triangles in the rectangle's own space (the mesh's transform is already set).
    virtual void Populate(UIMesh& mesh, const GraphicContext& context) = 0;
    RectTransform* rectTransform() const;

  protected:
    void Awake() override;
};

}  // namespace engine::ui
