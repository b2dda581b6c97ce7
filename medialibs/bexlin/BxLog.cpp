/*
 * Provides the library's log definitions in namespace NmBexlin.
 */
#include "medialibs/bexlin/BxLog.h"

#include "medialibs/common/LibLog.h"

namespace NmBexlin {

VP_DEFINE_LIB_LOG()

}  // namespace NmBexlin
