#pragma once
#include <cstdint>

namespace content {

// The layer that the computer drivers' rays see (barriers, blocks, lamps, trucks). Named on first
// use when no one has named it yet.
int InterActiveLayer();

// The layer of the minimap's markers: only the minimap camera draws it.
int MiniMapLayer();

// The race view's culling mask: every layer but the minimap's.
std::uint32_t RaceViewMask();

}  // namespace content
