#include "material/facade/ActvPrgpDlmt.h"

namespace NmGlblDef {
namespace NmModiPrgp {

SActvPrgpDlmt PrgpDlmtAt(int ms, const NmMtrlInfo::IMtrlInfoFixed& fixed) {
  SActvPrgpDlmt dlmt;
  dlmt.type = PrgpDlmtNew;
  dlmt.prgpIndx = -1;
  dlmt.ms = ms;
  const int count = fixed.GetPrgpCount();
  for (int p = 0; p < count; ++p) {
    int begin = 0;
    int end = 0;
    if (fixed.GetPrgpTimeRange(p, &begin, &end) != 0) continue;
    if (ms == end) {
      // The last paragraph's end is the material's end, not a delimiter.
      dlmt.type = p + 1 < count ? PrgpDlmtExist : PrgpDlmtNone;
      dlmt.prgpIndx = p + 1 < count ? p : -1;
      return dlmt;
    }
    if (begin < ms && ms < end) dlmt.prgpIndx = p - 1;
  }
  return dlmt;
}

}  // namespace NmModiPrgp
}  // namespace NmGlblDef
