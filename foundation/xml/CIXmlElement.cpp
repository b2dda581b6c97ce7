/*
 * Wraps one TinyXML-2 element. Each finder or adder makes a new wrapper that this one keeps in
 * mOwned, so wrappers form a tree that mirrors the path by which they were reached. DeleteAll
 * frees that tree with a work list. Every value is read from the element's first child when it is
 * a text, and is written by appending a new text child.
 */
#include "foundation/xml/internal/CIXmlElement.h"

#include <tinyxml2.h>

#include <string>

#include "foundation/xml/XmlUtil.h"

namespace NmXml {

CIXmlElement::CIXmlElement(tinyxml2::XMLElement* elem) : mElem(elem) {}

CIXmlElement::~CIXmlElement() { DeleteAll(mOwned); }

IXmlElement* CIXmlElement::Hand(std::vector<CIXmlElement*>& owned, tinyxml2::XMLElement* elem) {
  if (!elem) return nullptr;
  owned.push_back(new CIXmlElement(elem));
  return owned.back();
}

void CIXmlElement::DeleteAll(std::vector<CIXmlElement*>& owned) {
  std::vector<CIXmlElement*> todo;
  // Swapping empties the caller's vector first, so it never holds pointers to wrappers deleted
  // below.
  todo.swap(owned);
  while (!todo.empty()) {
    CIXmlElement* e = todo.back();
    todo.pop_back();
    // Children move to the work list and mOwned is cleared before the delete, so the destructor's
    // own DeleteAll finds nothing and the chain is freed in this loop instead of recursing.
    todo.insert(todo.end(), e->mOwned.begin(), e->mOwned.end());
    e->mOwned.clear();
    delete e;
  }
}

IXmlElement* CIXmlElement::GetFirstChild(const char* name) {
  return Hand(mOwned, mElem->FirstChildElement(name));
}

IXmlElement* CIXmlElement::AddChild(const char* name) {
  tinyxml2::XMLElement* child = mElem->GetDocument()->NewElement(name);
  mElem->InsertEndChild(child);
  return Hand(mOwned, child);
}

IXmlElement* CIXmlElement::GetNextSibling(const char* name) {
  return Hand(mOwned, mElem->NextSiblingElement(name));
}

int CIXmlElement::GetBool(bool* out) {
  // With no text first, *out keeps its old value and 0 is still returned.
  if (const char* text = GetText()) *out = TextToBool(text);
  return 0;
}

int CIXmlElement::SetBool(bool value) { return SetText(value ? "true" : "false"); }

int CIXmlElement::GetInt(int* out) {
  if (const char* text = GetText()) *out = TextToInt(text);
  return 0;
}

int CIXmlElement::SetInt(int value) { return SetText(std::to_string(value).c_str()); }

const char* CIXmlElement::GetText() {
  // Only the first child is looked at: after SetInt(12) and SetInt(34) it is the text "12", and an
  // element whose first child is an element gives null.
  const tinyxml2::XMLNode* first = mElem->FirstChild();
  const tinyxml2::XMLText* text = first ? first->ToText() : nullptr;
  return text ? text->Value() : nullptr;
}

int CIXmlElement::SetText(const char* text) {
  // Each call adds another text node after any existing one; a null is written as an empty text.
  mElem->InsertEndChild(mElem->GetDocument()->NewText(text ? text : ""));
  return 0;
}

}  // namespace NmXml
