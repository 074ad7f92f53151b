#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class LevelGenerator;
class SplinePath;

// One generated stretch of road: sits on its own object (a child of the generator) with its path
// piece beside it; everything built on it (surface, barriers, props) hangs below that object.
class Segment : public Component {
  public:
    // 0 for the first segment of the scene, one more for each segment generated after it.
    int absoluteIndex = 0;
    // The segment generated after this one; empty until it exists.
    Ref<Segment> next;
    // Name of the design it was built from.
    std::string design;

    SplinePath* path() const;
    LevelGenerator* generator() const { return generator_.get(); }

  protected:
    void OnDestroy() override;

  private:
    friend class LevelGenerator;
    Ref<LevelGenerator> generator_;
    Ref<SplinePath> path_;  // the path the generator gave it (asked for every projection)
};

}  // namespace engine
