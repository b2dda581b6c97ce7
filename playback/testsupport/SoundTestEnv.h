#pragma once
// The sound library and a spoken fixture for the tests that play through
// SDL's test drivers: Quorvel loaded once through the program's wrapper, a
// generated speech file and its PCM, SDL's disk output in a folder, and where
// a sample run occurs in recorded PCM.
// Threads: the test's main thread. Everything made once lives until exit.

#include <QString>
#include <cstdint>
#include <vector>

class QTemporaryDir;

namespace NmPlaySoundTest {

// Loads Quorvel once; false when it cannot.
bool LoadSoundLibrary();

// The generated speech file (22050 Hz mono Ogg Vorbis), made once.
QString SpeechPath();

// Every frame of the speech file, decoded straight through.
const std::vector<int16_t>& SpeechPcm();

// Points SDL's disk driver at dir/name.raw and answers that path.
QString DiskOutput(const QTemporaryDir& dir, const QString& name);

// Where ref occurs in out at or after from (exact match of its first 400
// samples from its first non-zero one); -1 when it does not.
int64_t Find(const std::vector<int16_t>& out, const std::vector<int16_t>& ref, int64_t from);

}  // namespace NmPlaySoundTest
