#pragma once
// A text material open in a facade for the editors' tests: count dialogues
// (dialogue i from 1000 + 1000 i to 1600 + 1000 i ms) in prgpCount
// paragraphs, the audio 1000 + 1000 count ms long.

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

#include "material/facade/IMtrlInfo.h"
#include "material/facade/testsupport/MtrlFixture.h"

namespace NmModiTest {

class CMtrl {
 public:
  CMtrl(int count, int prgpCount) : mtrl(NmMtrlInfo::CreateMtrlInfo()) {
    const QString path = NmTestMtrl::MakeTextMtrl(dir.path(), "m", count, prgpCount);
    ok = !path.isEmpty() && mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)) == 0;
    if (ok) ok = fixed().SetAudioDurMs(1000 + 1000 * count) == 0;
  }
  NmMtrlInfo::IMtrlInfoFixed& fixed() { return *mtrl->GetFixed(); }
  NmMtrlInfo::IMtrlInfoModify& modify() { return *mtrl->GetModify(); }
  std::pair<int, int> Dilg(int i) { return {fixed().getDilgBeginMs(i), fixed().getDilgEndMs(i)}; }
  bool Undo() {
    bool more = false;
    int ms = -1;
    return modify().Undo(&more, &ms) == 0;
  }
  bool Redo() {
    bool more = false;
    int ms = -1;
    return modify().Redo(&more, &ms) == 0;
  }
  // The paragraphs' ends but the last.
  std::vector<int> Dlmts() {
    std::vector<int> out;
    for (int p = 0; p + 1 < fixed().GetPrgpCount(); ++p) {
      int ms = -1;
      modify().getPrgpEndMs(p, &ms);
      out.push_back(ms);
    }
    return out;
  }

  QTemporaryDir dir;
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl;
  bool ok = false;
};

}  // namespace NmModiTest
