/*
 * Declares the document implementation: it owns the TinyXML-2 tree by value and the element
 * wrappers it has handed out. Copying is deleted, because two copies would both free the same
 * wrappers.
 */
#pragma once
// IXmlDocument over a TinyXML-2 document created and deleted with this object.

#include <tinyxml2.h>

#include <vector>

#include "foundation/xml/IXmlDocument.h"
#include "foundation/xml/internal/CIXmlElement.h"

namespace NmXml {

class CIXmlDocument : public IXmlDocument {
 public:
  CIXmlDocument() = default;
  ~CIXmlDocument() override;
  CIXmlDocument(const CIXmlDocument&) = delete;
  CIXmlDocument& operator=(const CIXmlDocument&) = delete;

  int NewDecl() override;
  bool LoadFile(const char* path) override;
  bool SaveFile(const char* path) override;
  IXmlElement* GetFirstChild(const char* name) override;
  IXmlElement* AddChild(const char* name) override;

 private:
  tinyxml2::XMLDocument mDoc;
  // Wrappers from GetFirstChild and AddChild; each one in turn owns the wrappers reached from it,
  // and all are freed by the destructor.
  std::vector<CIXmlElement*> mOwned;
};

}  // namespace NmXml
