/*
 * Expands LibLog.h's shared log definitions inside the NmTamrix namespace.
 */
#include "medialibs/tamrix/TxLog.h"

#include "medialibs/common/LibLog.h"

namespace NmTamrix {

VP_DEFINE_LIB_LOG()

}  // namespace NmTamrix
