#pragma once
// Shared set-up of the imitation tests: the sound environment of
// SoundTestEnv.h and a test timer for the cycle.

#include "playback/testsupport/SoundTestEnv.h"
#include "playback/testsupport/TestImitateTimer.h"

namespace NmImitateTest {

using NmPlaySoundTest::CTestTimer;
using NmPlaySoundTest::Find;
using NmPlaySoundTest::LoadSoundLibrary;
using NmPlaySoundTest::SpeechPath;
using NmPlaySoundTest::SpeechPcm;

}  // namespace NmImitateTest
