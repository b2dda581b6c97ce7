/*
 * Keeps the library-wide playback volume in one atomic, clamped to 0..255 on every set.
 */
#include "medialibs/quorvel/QvVolume.h"

#include <algorithm>
#include <atomic>

namespace NmQuorvel {

namespace {
std::atomic<int> g_PlaybackVolume{255};
}

void SetPlaybackVolume(int volume) { g_PlaybackVolume = std::clamp(volume, 0, 255); }

int PlaybackVolume() { return g_PlaybackVolume; }

}  // namespace NmQuorvel
