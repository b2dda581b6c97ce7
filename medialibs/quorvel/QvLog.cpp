/*
 * Expands the shared VP_DEFINE_LIB_LOG macro inside NmQuorvel for the library's logging.
 */
#include "medialibs/quorvel/QvLog.h"

#include "medialibs/common/LibLog.h"

namespace NmQuorvel {

VP_DEFINE_LIB_LOG()

}  // namespace NmQuorvel
