#pragma once
// Spoken materials and MP3 read-back for the export's tests: the material's
// .ogg is espeak-ng speech converted by ffmpeg, its .mf2 and history are
// written through the creation facade.

#include <QString>
#include <memory>
#include <vector>

#include "material/facade/IMtrlInfo.h"

namespace NmExportTest {

struct SDilgSpec {
  int beginMs;
  int endMs;
  int mark;  // written as mark type 2 and, plus one, as type 3
};

// Five dialogues inside the default speech text, marks 1, 2, 3, 2, 0.
std::vector<SDilgSpec> DefaultDilgs();

// Loads Quorvel from appDir (once) and makes appDir the application folder,
// where lame_enc lies; false when the sound library does not load.
bool LoadLibraries(const QString& appDir);

// Writes the material whose audio is the file ogg (path + ".ogg", made by the
// test, e.g. NmTest::MakeSpeech): its .mf2 and history ("mha"); text
// dialogues "Orig <i>" / "Tran <i>", or bitmap dialogues with bitmap set.
// Answers the material path, empty on failure.
QString MakeSpokenMtrl(const QString& ogg, const std::vector<SDilgSpec>& dilgs, bool bitmap = false);

// Opens the material through the facade; null on failure.
std::unique_ptr<NmMtrlInfo::IMtrlInfo> OpenMtrl(const QString& path);

// Frames of the MP3 file decoded by the ffmpeg command (as 2 channels); -1 on failure.
long long DecodedFrames(const QString& mp3);

// The sample rate of the file's first audio stream as ffprobe reads it; 0 on failure.
int DecodedRate(const QString& mp3);

// SHA-256 of the file's bytes in hex; empty when it cannot be read.
QString FileSha256(const QString& path);

// What python3-mutagen reads from the file's ID3v2 tag.
struct STagInfo {
  bool ok = false;
  QString title;
  std::vector<std::pair<int, QString>> sylt;  // (ms, text)
  QString uslt;
};
STagInfo ReadTag(const QString& mp3);

// Frames of one playing of a dialogue from beginMs to endMs: whole chunks of 576
// frames until the chunks' milliseconds (rounded down) reach the length.
long long PlayingFrames(int beginMs, int endMs, int rate);

}  // namespace NmExportTest
