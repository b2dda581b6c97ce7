/*
 * Tests the groupings that pair media files with subtitle files. CGroup2SubsGrouping takes target,
 * native and media path lists through SetLists. BuildCandidates then matches them by media base
 * name, and BuildGroups keeps only the candidates that got a subtitle, so the calls must come in
 * that order. C1SubGrouping and CSingle2SubsGrouping each hold a single material: it is filled by
 * setters and counted only after Finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mtrlmake/CGroup2SubsGrouping.h"
#include "mtrlmake/CSingleGrouping.h"

using namespace NmMtrlMake::NmCommon;

namespace {

// Candidates as "name:state:target|native".
std::vector<std::string> Candidates(QStringList targets, QStringList natives, QStringList medias) {
  // In each candidate string, state is 0 when both a target and a native subtitle matched, 1 when
  // only a target matched, and -1 when none matched, as the table shows.
  CGroup2SubsGrouping g;
  g.SetLists(targets, natives, medias);
  g.BuildCandidates();
  std::vector<std::string> out;
  for (const SRawStffGroup& c : g.Candidates())
    out.push_back((c.mtrlName + ":" + QString::number(c.state) + ":" + c.targetPath + "|" + c.nativePath)
                      .toStdString());
  return out;
}

}  // namespace

TEST(Group2SubsGrouping, BaseNameMatchingTable) {
  struct Case {
    const char* what;
    QStringList targets, natives, medias;
    std::vector<std::string> candidates;
  } cases[] = {
      {"two films, one native subtitle",
       {"/s/Ep02.en.srt", "/s/Ep01.en.srt"},
       {"/s/Ep01.zh.srt"},
       {"/m/Ep02.avi", "/m/Ep01.avi"},
       {"Ep01:0:/s/Ep01.en.srt|/s/Ep01.zh.srt", "Ep02:1:/s/Ep02.en.srt|"}},
      {"no subtitle: red", {"/s/Other.srt"}, {}, {"/m/Film.mkv"}, {"Film:-1:|"}},
      {"case-sensitive", {"/s/ep01.srt"}, {}, {"/m/Ep01.avi"}, {"Ep01:-1:|"}},
      {"no dot: empty base name takes the first remaining files",
       {"/s/b.srt", "/s/a.srt"},
       {"/s/n.srt"},
       {"/m/noext"},
       {":0:/s/a.srt|/s/n.srt"}},
      {"lists are sorted: Film.srt comes before Film2.srt",
       {"/s/Film2.srt", "/s/Film.srt"},
       {},
       {"/m/Film2.avi", "/m/Film.avi"},
       {"Film:1:/s/Film.srt|", "Film2:1:/s/Film2.srt|"}},
      {"Film.avi sorts first and takes the first entry containing Film, Film2's",
       {"/s/Film2.en.srt"},
       {},
       {"/m/Film.avi", "/m/Film2.avi"},
       {"Film:1:/s/Film2.en.srt|", "Film2:-1:|"}},
      {"wildcard characters in a base name act as wildcards",
       {"/s/Movie 1.srt"},
       {},
       {"/m/Movie [0-9].avi"},
       {"Movie [0-9]:1:/s/Movie 1.srt|"}},
  };
  // Worked case: the lists are sorted first, so Ep01.avi takes Ep01.en.srt and Ep01.zh.srt (state
  // 0), and Ep02.avi then takes Ep02.en.srt alone (state 1). Matching means the subtitle path
  // contains the base name, which is why Film takes Film2.en.srt.
  for (const Case& c : cases) EXPECT_EQ(Candidates(c.targets, c.natives, c.medias), c.candidates) << c.what;
}

TEST(Group2SubsGrouping, GroupsAreTheCandidatesWithSubtitles) {
  CGroup2SubsGrouping g;
  g.SetLists({"/s/A.srt"}, {}, {"/m/A.avi", "/m/B.avi"});
  g.BuildCandidates();
  g.BuildGroups();
  // B.avi matched no subtitle, so it is a candidate but not a group.
  ASSERT_EQ(g.GetCount(), 1);
  QString target, native, media;
  EXPECT_EQ(g.GetTxtSubs(0, target, native), 0);
  EXPECT_EQ(target, "/s/A.srt");
  EXPECT_EQ(g.SetMtrlName(0, "Renamed"), 0);
  EXPECT_EQ(g.SetAudioStream(0, 2), 0);
  // A negative stream is accepted but ignored, so the stream stays 2. Reading an index out of
  // range gives 0.
  EXPECT_EQ(g.SetAudioStream(0, -1), 0);
  EXPECT_EQ(g.GetAudioStream(0), 2);
  EXPECT_EQ(g.GetAudioStream(5), 0);
  // Setting an index past the last group fails with -1, and so does reading one, which leaves the
  // output string empty.
  EXPECT_EQ(g.SetMtrlName(1, "x"), -1);
  EXPECT_EQ(g.GetMediaFile(1, media), -1);
  EXPECT_TRUE(media.isEmpty());
}

TEST(SingleGroupings, NamesStreamsAndLanguages) {
  // The material name is the file name with its last extension removed, after either kind of
  // separator. A name without a dot gives an empty name.
  EXPECT_EQ(MtrlNameOfMedia("C:\\films\\My.Film.avi"), "My.Film");
  EXPECT_EQ(MtrlNameOfMedia("/films/noext"), "");
  C1SubGrouping one;
  EXPECT_EQ(one.GetCount(), 0);
  QString path = "x";
  int t = 0, n = 0;
  one.GetVobSub(0, path, t, n);
  // Before Finish the grouping is empty, and GetVobSub reports target index -1.
  EXPECT_EQ(t, -1);
  one.SetMediaFile("/m/Film.vob");
  one.SetSubFile("/m/Film.idx");
  one.SetLangIndices(0, 2);
  one.SetAudioStream(7, 1);
  one.Finish();
  EXPECT_EQ(one.GetCount(), 1);
  QString name;
  // A single grouping ignores the index: the set audio stream (index 7) and the name (index 3)
  // both belong to its one material. The name comes from the media file.
  one.GetMtrlName(3, name);
  EXPECT_EQ(name, "Film");
  one.GetVobSub(0, path, t, n);
  EXPECT_EQ(path, "/m/Film.idx");
  EXPECT_EQ(n, 2);
  EXPECT_EQ(one.GetAudioStream(0), 1);
  // Reset clears the material, so the count and audio stream go back to 0.
  one.Reset();
  EXPECT_EQ(one.GetCount(), 0);
  EXPECT_EQ(one.GetAudioStream(0), 0);

  CSingle2SubsGrouping two;
  two.SetMediaFile("/m/a.mkv");
  two.SetSubFile("/m/a.en.srt");
  two.SetNativeFile("/m/a.fr.srt");
  two.Finish();
  QString target, native;
  EXPECT_EQ(two.GetTxtSubs(0, target, native), 0);
  EXPECT_EQ(native, "/m/a.fr.srt");
}
