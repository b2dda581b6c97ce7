#pragma once
// Speech recordings made for tests: espeak-ng speaks a text into a WAV file,
// which the ffmpeg command converts into the asked format (by the extension:
// "ogg" = Ogg Vorbis, "wav" = 16-bit PCM, anything else = ffmpeg's default
// for that extension) at the asked rate and channel count.

#include <QString>
#include <cstdint>
#include <vector>

namespace NmTest {

struct SSpeechFormat {
  int rate = 22050;
  int channels = 1;
  QString ext = "ogg";
};

// A few sentences of plain English, about 10 seconds spoken.
QString DefaultSpeechText();

// Writes folder/baseName.ext; answers its path, or an empty string (with the
// tool's complaint on stderr) when a tool failed.
QString MakeSpeech(const QString& folder, const QString& baseName, const QString& text,
                   const SSpeechFormat& format = SSpeechFormat());

// The samples of a raw signed 16-bit file in host order, such as SDL's disk
// driver writes; empty when it cannot be read.
std::vector<int16_t> ReadRawS16(const QString& path);

}  // namespace NmTest
