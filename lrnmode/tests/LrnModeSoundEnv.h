#pragma once
// The sound library and a spoken material for the learning-mode tests that
// play through SDL's test drivers.

#include <QString>
#include <cstdint>
#include <vector>

#include "lrnmode/tests/LrnModeFixture.h"

namespace NmLrnModeTest {

constexpr int kRate = 22050;

bool LoadSoundLibrary();
// The generated speech (22050 Hz mono Ogg Vorbis), made once, and its PCM.
QString SpeechPath();
const std::vector<int16_t>& SpeechPcm();
// A material at dir/name over a copy of the speech; empty on failure.
QString MakeSpokenMtrl(const QString& dir, const QString& name, const SMtrlSpec& spec);
// Where ref occurs in out at or after from (its first 400 samples from the
// first non-zero one); -1 when it does not.
int64_t Find(const std::vector<int16_t>& out, const std::vector<int16_t>& ref, int64_t from);

}  // namespace NmLrnModeTest
