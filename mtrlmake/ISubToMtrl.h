#pragma once
// A converter of subtitles into the fixed part of a new material, driven by the
// conversion steps once per material after its audio was converted.
// Threads: event thread only. Ownership: whoever makes a converter deletes it.

#include <QString>
#include <functional>

namespace NmMtrlMake {

class ISubToMtrl {
 public:
  // Creates the library objects the converter needs: 0, or -1 when one of them
  // could not be created.
  virtual int Init() = 0;
  virtual void Uninit() = 0;
  // The folder the material is written into, ending with a separator.
  virtual void SetOutDir(const QString& dir) = 0;
  // The suffix of the material's audio file ("ogg").
  virtual void SetAudioSuffix(const QString& suffix) = 0;
  // A picture-subtitle material (the text converter answers 0 and does nothing).
  virtual int MakeMtrl1Sub(const QString& subPath, int targetLang, int nativeLang, const QString& mtrlName,
                           QString& errorMessage) = 0;
  // A text material from a target and a native subtitle file, either of which
  // may be missing (not both); the picture converter answers 0 and does nothing.
  // 0, or -1 with the text to show the learner in errorMessage.
  virtual int MakeMtrl2Sub(const QString& targetPath, const QString& nativePath, const QString& mtrlName,
                           QString& errorMessage) = 0;
  virtual ~ISubToMtrl() = default;
};

// What both converters keep between runs: the output folder and the audio
// suffix, and how their library loader is made and ended (a seam for tests).
template <class TLoaderIntf>
class TSubToMtrlBase : public ISubToMtrl {
 public:
  using TLoader = TLoaderIntf;
  struct SLoaderFactory {
    std::function<TLoader*()> create;
    std::function<void(TLoader*)> destroy;
  };

  explicit TSubToMtrlBase(SLoaderFactory factory) : mFactory(std::move(factory)) {}
  void SetOutDir(const QString& dir) override { mOutDir = dir; }
  void SetAudioSuffix(const QString& suffix) override { mAudioSuffix = suffix; }

 protected:
  SLoaderFactory mFactory;
  QString mOutDir;
  QString mAudioSuffix;
};

}  // namespace NmMtrlMake
