#pragma once
// The reference count every object of the library shares. A new object holds
// one reference; AddRef adds one, Release(1) drops one and destroys the object
// when none remain, Release(0) only answers the count. The count is atomic; the
// rest of an object follows the threading of its interface.
//
// TQvObject<Intf> implements the interface's AddRef and Release slots (AddRef
// only where the interface has one; elsewhere it is a plain member). Its
// destructor is virtual and declared after the interface's operations, so the
// slot order stays the interface's.

#include <atomic>

namespace NmQuorvel {

template <class Intf>
class TQvObject : public Intf {
 public:
  int AddRef() { return ++m_Refs; }
  int Release(int release) {
    if (!release) return m_Refs;
    const int left = --m_Refs;
    if (left == 0) delete this;
    return left;
  }

 protected:
  TQvObject() = default;
  virtual ~TQvObject() = default;

 private:
  std::atomic<int> m_Refs{1};
};

}  // namespace NmQuorvel
