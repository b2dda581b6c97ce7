#pragma once
// The files of a material on disk as creation handles them.
//
// BackupPlainFile: a file that is named exactly like the material path without
// suffix would hide the material's own files from the learner's view of the
// folder, so the subtitle converters keep it aside as path + ".old" (replacing
// an older ".old").
//
// IsMtrlFileName: a material name becomes the file names of the material
// (name + ".ogg", ".mf2", ".mha") inside the chosen library folder, so it must
// be one plain, visible file name: not empty, without a folder separator, not
// beginning with a dot (which also rules out "." and ".."). The name pages, the
// conversion driver and the tool all ask this one function.
//
// CopyMtrlAudio: copies a sound file to a material's audio path that does not
// exist yet; a failed copy leaves nothing behind.
//
// CMtrlReplacement: a material that the learner agreed to replace is only set
// aside (each file renamed to its name + ".old", which needs no disk space)
// until the new one is complete; a new one that fails or is stopped gives the
// old files back.
// Threads: event thread only.

#include <QString>
#include <QStringList>

namespace NmMtrlMake {

void BackupPlainFile(const QString& mtrlPath);

bool IsMtrlFileName(const QString& name);
// "The material name must be a file name, without a folder." (context
// "TChangeMtrlNamePage").
QString MtrlFileNameError();

// false when the target exists already or the copy fails (a partly written
// target is removed).
bool CopyMtrlAudio(const QString& source, const QString& target);

// Both paths name one existing file (a source that is the material's own sound
// already is neither replaced nor copied).
bool IsSameFile(const QString& a, const QString& b);

class CMtrlReplacement {
 public:
  // Sets aside the files base + each suffix that exist. False (and nothing
  // moved) when one cannot be moved.
  bool SetAside(const QString& base, const QStringList& suffixes);
  // Removes the files written in place of those set aside and moves these back.
  void Restore();
  // The new material is complete: the old files go.
  void Discard();
  bool IsPending() const { return !mMoved.isEmpty(); }

 private:
  QStringList mMoved;  // paths of the files set aside, without ".old"
};

}  // namespace NmMtrlMake
