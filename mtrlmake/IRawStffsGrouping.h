#pragma once
// The list of materials a creation wizard is about to make, each with its raw
// stuff: the media file whose audio is converted, the subtitle file or files,
// the audio stream and the material's name. The input pages fill it, the
// stream and name pages adjust it, the conversion steps read it.
// Results: 0, or -1; a failing getter empties its string out-values.
// Threads: event thread only. Ownership: the wizard owns its grouping.

#include <QString>

namespace NmMtrlMake {
namespace NmCommon {

class IRawStffsGrouping {
 public:
  virtual int GetCount() const = 0;
  virtual int GetMediaFile(int i, QString& path) const = 0;
  virtual int GetMtrlName(int i, QString& name) const = 0;
  virtual int SetMtrlName(int i, const QString& name) = 0;
  // A negative index is ignored.
  virtual int SetAudioStream(int i, int index) = 0;
  virtual int GetAudioStream(int i) const = 0;
  // The picture-subtitle file and its language indices (-1 when not chosen).
  virtual int GetVobSub(int i, QString& path, int& targetLang, int& nativeLang) const = 0;
  virtual int GetTxtSubs(int i, QString& targetPath, QString& nativePath) const = 0;
  virtual ~IRawStffsGrouping() = default;
};

// The material name a media file gives: its last path element ("/" or "\\")
// without the text from its last "." on; empty when the element has no ".".
QString MtrlNameOfMedia(const QString& mediaPath);

}  // namespace NmCommon
}  // namespace NmMtrlMake
