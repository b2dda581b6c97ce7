#pragma once
// Loads Quorvel from the application folder once per test program, with a log
// sink that keeps the messages, and offers the helpers the tests share.

#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "medialibs/include/AudioDllIntf.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "medialibs/testsupport/RuntimeLibLoader.h"

namespace NmQuorvelTest {

using CLogSink = NmLibTest::CRecordingLogSink;

// The loaded table (the test fails when it cannot load), and its log sink.
const NmDll::NmAudioDll::SAudioDllIntf* Lib();
CLogSink& Sink();

// A generated speech file in a folder that lives for the whole test program.
QString Speech(const QString& baseName, int rate, int channels, const QString& ext);

// Every frame of a file, decoded straight through by the provider.
std::vector<int16_t> StraightDecode(const QString& path, int* rate = nullptr, int* channels = nullptr);

// Where ref's sound starts inside out, aligned on the first non-zero samples;
// -1 when either is all zeros.
int64_t Align(const std::vector<int16_t>& out, const std::vector<int16_t>& ref);

// Where ref occurs in out at or after from (exact match of its first 400
// samples from its first non-zero one); -1 when it does not.
int64_t Find(const std::vector<int16_t>& out, const std::vector<int16_t>& ref, int64_t from);

}  // namespace NmQuorvelTest
