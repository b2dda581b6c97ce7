#pragma once
// Makes a small library of real learning materials the way a learner makes
// them: each material's speech is spoken by espeak-ng and joined with sox into
// a film or a sound file (ffmpeg), its sentences and their translations are
// written as subtitle files timed to the speech, and "vantrelo-tool make" turns
// film and subtitles into the material.
// Threads: any one thread; runs external programs and waits for them.

#include <QString>
#include <QStringList>
#include <vector>

namespace NmDemo {

struct SDemoLine {
  QString target;  // spoken, language learnt (English)
  QString native;  // translation (German)
};

// How a demo material's raw files look.
enum EDemoMedia {
  kMedia_FilmTwoSubs,      // a Matroska film; target subtitles in UTF-8, native ones in Latin-1
  kMedia_SoundTargetOnly,  // an MP3 sound file with target subtitles only
  kMedia_FilmUtf16Native   // an AVI film; native subtitles in UTF-16
};

struct SDemoMtrl {
  QString library;  // folder below the demo folder
  QString name;
  EDemoMedia media;
  // Paragraphs of lines.
  std::vector<std::vector<SDemoLine>> paragraphs;
};

// The built-in demo materials.
std::vector<SDemoMtrl> DemoMaterials();

// Writes one material into folder + "/" + mtrl.library through tool (the path
// of vantrelo-tool); work is a folder for the raw files. Returns 0, or -1 with
// the reason in *error.
int MakeDemoMtrl(const QString& folder, const SDemoMtrl& mtrl, const QString& work, const QString& tool,
                 QString* error);

}  // namespace NmDemo
