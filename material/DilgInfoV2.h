#pragma once
// Common face of the two dialogue stores (text and bitmap): the dialogue
// interface plus what the dialogue manager needs to edit and write a store.
// Every setter marks the store changed and its serialised copy stale.
// Threads: event thread only. Ownership: owned by the dialogue manager.

#include <cstdint>

#include "material/DataBuf.h"
#include "material/IDilgMgrV2.h"

namespace NmMtrlInfoV2 {

class CDilgInfoVobSubBaseV2;

class CDilgInfoV2 : public CIDilgMgrV2 {
 public:
  int GetDilgKind() override { return GetDilgType(); }
  int GetDilgZero() override { return 0; }

  // Inserts an empty dialogue at i (clamped to 0..count); the dialogues behind
  // it are renumbered. 0, or -1 when the store is full (32767 dialogues).
  virtual int InsertDilg(int i) = 0;
  // Deletes dialogue i (clamped to 0..count - 1); 0, or -1 when the store is empty.
  virtual int DelDilg(int i) = 0;

  // Length of the serialised store (refreshes it). 0 or a material code.
  virtual int GetLength(int64_t& length) = 0;
  // Writes the store at offset when it changed or force is set; it may take at
  // most capacity bytes. 0 or a material code.
  virtual int SaveToFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t capacity, bool force) = 0;

  // The store as a bitmap store, or null for a text store.
  virtual const CDilgInfoVobSubBaseV2* GetBitmapStore() const { return nullptr; }

  virtual bool IsChanged() const = 0;
  virtual void ClearChanged() = 0;
};

}  // namespace NmMtrlInfoV2
