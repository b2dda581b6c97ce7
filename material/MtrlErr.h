#pragma once
// Result codes of the material files. 0 is success; the messages that the
// material error box shows for them belong to the facade.

namespace NmMtrlInfoCommon {

enum EMtrlErr : int {
  kMtrlErr_Unexpected = 0x10000000,    // unexpected failure while reading or writing
  kMtrlErr_Internal = 0x10000001,      // name not set, block larger than its room, file state error
  kMtrlErr_IncorrectDir = 0x10000002,  // the material path has no folder part
  kMtrlErr_NotExist = 0x10000004,
  kMtrlErr_NotReadable = 0x10000005,
  kMtrlErr_NotWritable = 0x10000006,
  kMtrlErr_Open = 0x10000007,
  kMtrlErr_ReadSeek = 0x10000008,
  kMtrlErr_Read = 0x10000009,     // a read fails or is short
  kMtrlErr_Format = 0x1000000a,   // a wrong magic or a damaged record
  kMtrlErr_Version = 0x1000000b,  // an unsupported version
  kMtrlErr_OpenWrite = 0x1000000c,
  kMtrlErr_WriteSeek = 0x1000000d,
  kMtrlErr_Write = 0x1000000e,
};

}  // namespace NmMtrlInfoCommon
