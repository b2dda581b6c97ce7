/*
 * Pairs media files with subtitle files by turning each media file's base name into a wildcard
 * pattern. SetLists stores the three lists sorted. BuildCandidates gives every media file the
 * first still-unclaimed match from each subtitle list. BuildGroups copies the candidates holding
 * at least one subtitle into the groups the accessors index.
 */
#include "mtrlmake/CGroup2SubsGrouping.h"

#include <QRegularExpression>
#include <algorithm>

namespace NmMtrlMake {
namespace NmCommon {

namespace {

// A wildcard pattern ("*" any text, "?" one character, "[...]" a set) as an
// anchored regular expression; every other character stands for itself,
// path separators included.
QRegularExpression Wildcard(const QString& pattern) {
  QString rx;
  for (int i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == '*') {
      rx += ".*";
    } else if (c == '?') {
      rx += '.';
    } else if (c == '[' && pattern.indexOf(']', i + 1) > i + 1) {
      const int end = pattern.indexOf(']', i + 1);
      rx += '[';
      for (int k = i + 1; k < end; ++k) {
        const QChar s = pattern[k];
        if (k == i + 1 && (s == '!' || s == '^')) {
          rx += '^';
        } else if (s == '-') {
          rx += '-';
        } else {
          if (!s.isLetterOrNumber()) rx += '\\';
          rx += s;
        }
      }
      rx += ']';
      i = end;
    } else {
      rx += QRegularExpression::escape(QString(c));
    }
  }
  return QRegularExpression(QRegularExpression::anchoredPattern(rx));
}

// Takes the first entry of list the pattern matches out of it.
QString TakeFirstMatch(QStringList& list, const QRegularExpression& rx) {
  for (int i = 0; i < list.size(); ++i) {
    // takeAt removes the match, so a later media file cannot claim the same subtitle file.
    if (rx.match(list[i]).hasMatch()) return list.takeAt(i);
  }
  return QString();
}

}  // namespace

void CGroup2SubsGrouping::SetLists(QStringList targets, QStringList natives, QStringList medias) {
  for (QStringList* list : {&targets, &natives, &medias}) std::sort(list->begin(), list->end());
  mTargets = std::move(targets);
  mNatives = std::move(natives);
  mMedias = std::move(medias);
}

void CGroup2SubsGrouping::BuildCandidates() {
  mCandidates.clear();
  // Working copies, so BuildCandidates can run again over the full lists.
  QStringList targets = mTargets, natives = mNatives;
  for (const QString& media : mMedias) {
    SRawStffGroup c;
    c.mediaPath = media;
    c.mtrlName = MtrlNameOfMedia(media);
    // Media /v/ep1.mp4 gives the pattern *ep1*, which matches both /s/ep1.srt and /s/ep10.srt; the
    // sorted list offers ep1.srt first because . sorts before 0. A media file with no dot gives an
    // empty name, and the pattern ** then takes any file.
    const QRegularExpression rx = Wildcard('*' + c.mtrlName + '*');
    c.targetPath = TakeFirstMatch(targets, rx);
    c.nativePath = TakeFirstMatch(natives, rx);
    const int found = int(!c.targetPath.isEmpty()) + int(!c.nativePath.isEmpty());
    c.state = found == 2 ? SRawStffGroup::kBoth : found == 1 ? SRawStffGroup::kOne : SRawStffGroup::kNone;
    mCandidates.push_back(c);
  }
}

void CGroup2SubsGrouping::BuildGroups() {
  mGroups.clear();
  // Groups are copies, so edits made through Candidates() before this call carry over and later
  // ones do not.
  for (const SRawStffGroup& c : mCandidates)
    if (c.state != SRawStffGroup::kNone) mGroups.push_back(c);
}

const SRawStffGroup* CGroup2SubsGrouping::Group(int i) const {
  return i >= 0 && i < int(mGroups.size()) ? &mGroups[i] : nullptr;
}

int CGroup2SubsGrouping::GetMediaFile(int i, QString& path) const {
  const SRawStffGroup* g = Group(i);
  path = g ? g->mediaPath : QString();
  return g ? 0 : -1;
}

int CGroup2SubsGrouping::GetMtrlName(int i, QString& name) const {
  const SRawStffGroup* g = Group(i);
  name = g ? g->mtrlName : QString();
  return g ? 0 : -1;
}

int CGroup2SubsGrouping::SetMtrlName(int i, const QString& name) {
  if (!Group(i)) return -1;
  mGroups[i].mtrlName = name;
  return 0;
}

int CGroup2SubsGrouping::SetAudioStream(int i, int index) {
  if (!Group(i)) return -1;
  // A negative index is ignored and the call still reports success.
  if (index >= 0) mGroups[i].audioStream = index;
  return 0;
}

int CGroup2SubsGrouping::GetAudioStream(int i) const {
  const SRawStffGroup* g = Group(i);
  return g ? g->audioStream : 0;
}

int CGroup2SubsGrouping::GetTxtSubs(int i, QString& targetPath, QString& nativePath) const {
  const SRawStffGroup* g = Group(i);
  targetPath = g ? g->targetPath : QString();
  nativePath = g ? g->nativePath : QString();
  return g ? 0 : -1;
}

}  // namespace NmCommon
}  // namespace NmMtrlMake
