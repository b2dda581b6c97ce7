#pragma once
// Makes a small library of real learning materials: each material's speech is
// spoken by espeak-ng, joined with sox and converted to Ogg Vorbis with ffmpeg;
// its dialogues carry the spoken sentences and their translations, timed to the
// speech, and are written through the creation facade.
// Threads: any one thread; runs external programs and waits for them.

#include <QString>
#include <QStringList>
#include <vector>

namespace NmDemo {

struct SDemoLine {
  QString target;  // spoken, language learnt (English)
  QString native;  // translation (German)
};

struct SDemoMtrl {
  QString library;  // folder below the demo folder
  QString name;
  // Paragraphs of lines.
  std::vector<std::vector<SDemoLine>> paragraphs;
};

// The built-in demo materials.
std::vector<SDemoMtrl> DemoMaterials();

// Writes one material into folder + "/" + mtrl.library; work is a folder for
// temporary sound files. Returns 0, or -1 with the reason in *error.
int MakeDemoMtrl(const QString& folder, const SDemoMtrl& mtrl, const QString& work, QString* error);

}  // namespace NmDemo
