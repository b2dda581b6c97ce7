#pragma once
// Groupings of one material: C1SubGrouping (a media file with one picture
// subtitle file, for the VobSub and DVD wizards) and CSingle2SubsGrouping (a
// media file with a pair of text subtitle files). Both ignore the index.

#include "mtrlmake/IRawStffsGrouping.h"

namespace NmMtrlMake {
namespace NmCommon {

// What both single groupings hold.
class CSingleGroupingBase : public IRawStffsGrouping {
 public:
  int GetCount() const override { return mSet ? 1 : 0; }
  int GetMediaFile(int, QString& path) const override;
  int GetMtrlName(int, QString& name) const override;
  int SetMtrlName(int, const QString& name) override;
  int SetAudioStream(int, int index) override;
  int GetAudioStream(int) const override { return mAudioStream; }

  // Setters of the input pages.
  void Reset();
  void SetMediaFile(const QString& path) { mMedia = path; }
  // Derives the material name from the media file and marks the grouping set.
  void Finish();

 protected:
  QString mMedia;
  QString mSub;  // the picture-subtitle file, or the target text file
  QString mName;
  int mAudioStream = 0;
  bool mSet = false;
};

class C1SubGrouping : public CSingleGroupingBase {
 public:
  int GetVobSub(int, QString& path, int& targetLang, int& nativeLang) const override;
  int GetTxtSubs(int, QString&, QString&) const override { return 0; }

  void Reset();
  void SetSubFile(const QString& path) { mSub = path; }
  void SetLangIndices(int targetLang, int nativeLang);

 private:
  int mTargetLang = -1;
  int mNativeLang = -1;
};

class CSingle2SubsGrouping : public CSingleGroupingBase {
 public:
  int GetVobSub(int, QString&, int&, int&) const override { return 0; }
  int GetTxtSubs(int, QString& targetPath, QString& nativePath) const override;

  void Reset();
  void SetSubFile(const QString& targetPath) { mSub = targetPath; }
  void SetNativeFile(const QString& nativePath) { mNative = nativePath; }

 private:
  QString mNative;
};

}  // namespace NmCommon
}  // namespace NmMtrlMake
