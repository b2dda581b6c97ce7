#pragma once
// The library the random learner studies: text and picture materials of 1 to
// 5000 dialogues, their sound shorter than their dialogues (generated WAV tones
// at several rates, mono and stereo, lengths that are not round, and one real
// speech file), paragraphs or none, a history or none, and one material whose
// sound file cannot be read. Beside it a folder of raw files (speech and its
// subtitles) for the creation wizards' file dialogs.
// Threads: the caller's; made through the creation facade in well under a second.

#include <QString>
#include <QStringList>
#include <random>

namespace NmSoak {

struct SSoakLibrary {
  QStringList materials;  // paths without suffix
  QString unreadable;     // the material whose sound file is damaged
  QStringList rawFiles;   // raw files for the wizards
  QString error;          // why the library could not be made; empty on success
};

// Makes the library below root (the library root, "materials") and the raw
// files in raw; rng decides the sizes and the shapes.
SSoakLibrary MakeSoakLibrary(const QString& root, const QString& raw, std::mt19937_64& rng);

}  // namespace NmSoak
