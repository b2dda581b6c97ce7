#pragma once
// Reference counting for objects handed out through NmObject interfaces.
// CObjectOf<TIntf> implements AddRef/Release of an interface derived from
// IObject; CObject is the plain reference-counted object. The count starts at
// 1; Release() deletes the object when it reaches 0, so such objects are made
// with new and never deleted directly. The count is atomic: any thread may
// call AddRef and Release.

#include <atomic>

#include "medialibs/include/ObjectIntf.h"

namespace NmObject {

template <class TIntf>
class CObjectOf : public TIntf {
 public:
  CObjectOf() = default;
  CObjectOf(const CObjectOf&) = delete;
  CObjectOf& operator=(const CObjectOf&) = delete;

  // The new count.
  int AddRef() override { return ++mRefCount; }
  // The new count; the object is gone when it answers 0.
  int Release() override {
    int count = --mRefCount;
    if (count == 0) delete this;
    return count;
  }

 protected:
  ~CObjectOf() override = default;

 private:
  std::atomic<int> mRefCount{1};
};

using CObject = CObjectOf<IObject>;

}  // namespace NmObject
