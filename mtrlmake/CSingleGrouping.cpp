/*
 * Stores one media file, subtitle paths and a material name. Finish derives the name from the
 * media path and makes GetCount report 1, and Reset clears everything back to a count of 0.
 */
#include "mtrlmake/CSingleGrouping.h"

namespace NmMtrlMake {
namespace NmCommon {

QString MtrlNameOfMedia(const QString& mediaPath) {
  // Both separators count: C:\v/ep.1.mp4 gives the element ep.1.mp4 and the name ep.1. With no
  // separator, slash is -1 and the whole path is the element.
  const int slash = std::max(mediaPath.lastIndexOf('/'), mediaPath.lastIndexOf('\\'));
  const QString element = mediaPath.mid(slash + 1);
  const int dot = element.lastIndexOf('.');
  // A file name without a dot yields an empty material name.
  return dot < 0 ? QString() : element.left(dot);
}

int CSingleGroupingBase::GetMediaFile(int, QString& path) const {
  path = mMedia;
  return 0;
}

int CSingleGroupingBase::GetMtrlName(int, QString& name) const {
  name = mName;
  return 0;
}

int CSingleGroupingBase::SetMtrlName(int, const QString& name) {
  mName = name;
  return 0;
}

int CSingleGroupingBase::SetAudioStream(int, int index) {
  if (index >= 0) mAudioStream = index;
  return 0;
}

void CSingleGroupingBase::Reset() {
  mMedia.clear();
  mSub.clear();
  mName.clear();
  mAudioStream = 0;
  mSet = false;
}

void CSingleGroupingBase::Finish() {
  // This must follow SetMediaFile, and it overwrites any name set earlier through SetMtrlName.
  mName = MtrlNameOfMedia(mMedia);
  mSet = true;
}

int C1SubGrouping::GetVobSub(int, QString& path, int& targetLang, int& nativeLang) const {
  path = mSub;
  targetLang = mTargetLang;
  nativeLang = mNativeLang;
  return 0;
}

void C1SubGrouping::Reset() {
  CSingleGroupingBase::Reset();
  mTargetLang = mNativeLang = -1;
}

void C1SubGrouping::SetLangIndices(int targetLang, int nativeLang) {
  mTargetLang = targetLang;
  mNativeLang = nativeLang;
}

int CSingle2SubsGrouping::GetTxtSubs(int, QString& targetPath, QString& nativePath) const {
  targetPath = mSub;
  nativePath = mNative;
  return 0;
}

void CSingle2SubsGrouping::Reset() {
  CSingleGroupingBase::Reset();
  mNative.clear();
}

}  // namespace NmCommon
}  // namespace NmMtrlMake
