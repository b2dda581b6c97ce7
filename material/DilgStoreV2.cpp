/*
 * Implements the half of the dialogue stores that does not depend on the record type. The logging
 * helpers prefix each message with the store's scope. GetLength and SaveToFileStream first let the
 * derived store's Refresh bring the serialised copy in mMem up to date. The save path then checks
 * the copy against the store's own limit and the caller's capacity, and only then writes it with
 * SaveBlockLogged.
 */
#include "material/DilgStoreV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "material/MtrlErr.h"

using namespace NmMtrlInfoCommon;

namespace NmMtrlInfoV2 {

namespace {
// The seek and write messages SaveBlockLogged uses when writing the block fails; the first two
// entries are null.
const SBlockMsgs kWriteMsgs = {nullptr, nullptr, "fseek to write block data error!\n",
                               "fwrite block data error!\n"};

std::string FuncName(const char* scope, const char* op) { return std::string(scope) + "::" + op; }
}  // namespace

void LogDilgIndxErr(const char* scope, const char* op, int i) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, FuncName(scope, op).c_str(),
                          "Dilg indx out of range %d!\n", i);
}

CDilgStoreBaseV2::CDilgStoreBaseV2(const char* scope, int64_t maxLen)
    : mScope(scope), mMaxLen(maxLen), mMem(NmDataBuf::CMemFile::kMtrlPageSize) {}

void CDilgStoreBaseV2::LogTooMany(int count) const {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, FuncName(mScope, "InsertDilg").c_str(),
                          "Too many dialogues %d!\n", count);
}

// length is zeroed first, so a failing Refresh leaves 0 behind as well as returning its code; on
// success it is the size of the rebuilt mMem.
int CDilgStoreBaseV2::GetLength(int64_t& length) {
  length = 0;
  const int ret = Refresh();
  if (ret == 0) length = mMem.GetSize();
  return ret;
}

int CDilgStoreBaseV2::SaveToFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t capacity, bool force) {
  const std::string func = FuncName(mScope, "SaveToFileStream");
  // An unchanged store is not written unless forced and answers 0. This method never clears
  // mChanged; that is left to ClearChanged.
  if (!mChanged && !force) return 0;
  int64_t len = 0;
  const int ret = GetLength(len);
  if (ret != 0) return ret;
  // mMaxLen is checked before capacity, and each has its own code: with len 5000, mMaxLen above
  // that and capacity 4096, the answer is kMtrlErr_Internal and nothing is written.
  if (len > mMaxLen) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func.c_str(),
                            "Dialogue Block is too big %d!\n", static_cast<int>(len));
    return kMtrlErr_Unexpected;
  }
  if (len > capacity) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func.c_str(),
                            "Len of dilg block %d is bigger than the size %d!\n", static_cast<int>(len),
                            static_cast<int>(capacity));
    return kMtrlErr_Internal;
  }
  return SaveBlockLogged(mMem, len, file, offset, kWriteMsgs, func.c_str());
}

}  // namespace NmMtrlInfoV2
