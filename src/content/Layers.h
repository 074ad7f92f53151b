#pragma once

namespace content {

// The layer that the computer drivers' rays see (barriers, blocks, lamps, trucks). Named on first
// use when no one has named it yet.
int InterActiveLayer();

}  // namespace content
