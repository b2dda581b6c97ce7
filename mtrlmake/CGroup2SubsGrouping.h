#pragma once
// Any number of text materials made from three file lists (target subtitles,
// native subtitles, media files) by matching base names: each media file takes
// the first remaining subtitle file of each list whose path contains its base
// name (a case-sensitive wildcard match, so wildcard characters in a base name
// act as wildcards). A subtitle file serves one material at most.

#include <QStringList>
#include <vector>

#include "mtrlmake/IRawStffsGrouping.h"

namespace NmMtrlMake {
namespace NmCommon {

struct SRawStffGroup {
  enum EState { kNone = -1, kBoth = 0, kOne = 1 };
  QString targetPath;
  QString nativePath;
  QString mediaPath;
  int audioStream = 0;
  QString mtrlName;
  int state = kNone;
};

class CGroup2SubsGrouping : public IRawStffsGrouping {
 public:
  int GetCount() const override { return int(mGroups.size()); }
  int GetMediaFile(int i, QString& path) const override;
  int GetMtrlName(int i, QString& name) const override;
  int SetMtrlName(int i, const QString& name) override;
  int SetAudioStream(int i, int index) override;
  int GetAudioStream(int i) const override;
  int GetVobSub(int, QString&, int&, int&) const override { return 0; }
  int GetTxtSubs(int i, QString& targetPath, QString& nativePath) const override;

  // The lists of the input page, each sorted ascending by character code.
  void SetLists(QStringList targets, QStringList natives, QStringList medias);
  // Matches every media file with the subtitle lists (when the grouping page opens).
  void BuildCandidates();
  std::vector<SRawStffGroup>& Candidates() { return mCandidates; }
  // The candidates that found a subtitle file become the groups (when the
  // grouping page is left).
  void BuildGroups();

 private:
  const SRawStffGroup* Group(int i) const;

  QStringList mTargets, mNatives, mMedias;
  std::vector<SRawStffGroup> mCandidates;
  std::vector<SRawStffGroup> mGroups;
};

}  // namespace NmCommon
}  // namespace NmMtrlMake
