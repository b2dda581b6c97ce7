#pragma once
// The sound environment of SoundTestEnv.h and a spoken material for the
// learning-mode tests that play through SDL's test drivers.

#include <QString>

#include "lrnmode/tests/LrnModeFixture.h"
#include "playback/testsupport/SoundTestEnv.h"

namespace NmLrnModeTest {

constexpr int kRate = 22050;

using NmPlaySoundTest::Find;
using NmPlaySoundTest::LoadSoundLibrary;
using NmPlaySoundTest::SpeechPath;
using NmPlaySoundTest::SpeechPcm;

// A material at dir/name over a copy of the speech; empty on failure.
QString MakeSpokenMtrl(const QString& dir, const QString& name, const SMtrlSpec& spec);

}  // namespace NmLrnModeTest
