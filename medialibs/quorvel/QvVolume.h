#pragma once
// The playback volume of the library: one value for all its output, set and
// read through SetVolume/GetVolume of any file player or audio out, and applied
// by every output device callback. 0 (silent) to 255 (unchanged); 255 at load.

namespace NmQuorvel {

// Clamps volume to 0..255 and makes it the playback volume.
void SetPlaybackVolume(int volume);
int PlaybackVolume();

}  // namespace NmQuorvel
