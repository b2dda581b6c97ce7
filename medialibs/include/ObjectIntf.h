#pragma once
// Reference-counted object interface shared by the program and the libraries it
// loads at run time. A new object holds one reference; Release() destroys it
// when the count reaches zero.

namespace NmObject {

class IObject {
 public:
  virtual int AddRef() = 0;
  virtual int Release() = 0;

 protected:
  virtual ~IObject() = default;
};

}  // namespace NmObject
