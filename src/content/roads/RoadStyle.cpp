/*
 * Unpacks a 0xRRGGBB number into an opaque colour with channels from 0 to 1.
 */
#include "content/roads/RoadStyle.h"

namespace content::palette {

engine::Vec4 Hex(unsigned rgb) {
    return engine::Vec4(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                        1.0f);
}

}  // namespace content::palette
