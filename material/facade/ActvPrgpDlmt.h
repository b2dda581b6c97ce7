#pragma once
// The paragraph delimiter selected in the paragraph editor and the views
// around it: none, an existing delimiter (the end of a paragraph), or a time
// where a new delimiter may be added. A plain value record, passed by value in
// signals.
// Threads: any (the function reads the material: the event thread).

#include <QMetaType>

#include "material/facade/IMtrlInfo.h"

namespace NmGlblDef {
namespace NmModiPrgp {

enum EnActvPrgpDlmtType {
  PrgpDlmtNone = 0,
  PrgpDlmtExist = 1,  // prgpIndx: the paragraph the delimiter ends
  PrgpDlmtNew = 2     // prgpIndx: the paragraph before the time, -1 when none
};

struct SActvPrgpDlmt {
  int type = PrgpDlmtNone;  // EnActvPrgpDlmtType
  int prgpIndx = -1;
  int ms = -1;  // the delimiter's time, or the time of a new one
};

// The delimiter at ms: ms equal to a paragraph's end gives that paragraph's
// delimiter (the first such paragraph), except the last paragraph's end, the
// material's end, which gives none (PrgpDlmtNone, -1, ms); otherwise a new-delimiter time whose
// paragraph is the one before the last paragraph holding ms strictly inside,
// -1 when none does.
SActvPrgpDlmt PrgpDlmtAt(int ms, const NmMtrlInfo::IMtrlInfoFixed& fixed);

}  // namespace NmModiPrgp
}  // namespace NmGlblDef

Q_DECLARE_METATYPE(NmGlblDef::NmModiPrgp::SActvPrgpDlmt)
