#pragma once
// IXmlElement over one element of a TinyXML-2 tree. The tree node belongs to the
// document; this object owns only the element objects it hands out.

#include <vector>

#include "foundation/xml/IXmlDocument.h"

namespace tinyxml2 {
class XMLElement;
}

namespace NmXml {

class CIXmlElement : public IXmlElement {
 public:
  explicit CIXmlElement(tinyxml2::XMLElement* elem);
  ~CIXmlElement() override;
  CIXmlElement(const CIXmlElement&) = delete;
  CIXmlElement& operator=(const CIXmlElement&) = delete;

  IXmlElement* GetFirstChild(const char* name) override;
  IXmlElement* AddChild(const char* name) override;
  IXmlElement* GetNextSibling(const char* name) override;
  int GetBool(bool* out) override;
  int SetBool(bool value) override;
  int GetInt(int* out) override;
  int SetInt(int value) override;
  const char* GetText() override;
  int SetText(const char* text) override;

  // Wraps elem in a new object kept in owned (null for a null elem).
  static IXmlElement* Hand(std::vector<CIXmlElement*>& owned, tinyxml2::XMLElement* elem);
  // Deletes every object in owned and everything they own, without recursion,
  // so long sibling chains cannot exhaust the stack.
  static void DeleteAll(std::vector<CIXmlElement*>& owned);

 private:
  tinyxml2::XMLElement* mElem;
  std::vector<CIXmlElement*> mOwned;
};

}  // namespace NmXml
