#pragma once
// The whole of an open material as JSON, for scripts and support: header,
// paragraphs, dialogues, bitmap store and history, as held in memory.

#include <QJsonObject>

#include "material/facade/IMtrlInfoInspect.h"

namespace NmTool {

// withHist: whether the material's history file exists (otherwise "history"
// is null). fileMajor/fileMinor: the version read from the fixed file.
// mtrl: an inspector whose facade holds the open material.
QJsonObject DumpMtrl(NmMtrlInfo::IMtrlInfoInspect& mtrl, bool withHist, int fileMajor, int fileMinor);

}  // namespace NmTool
