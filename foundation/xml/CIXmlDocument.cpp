/*
 * Implements the document over a TinyXML-2 tree held by value. GetFirstChild and AddChild wrap the
 * tree's nodes through CIXmlElement::Hand, which records each wrapper in mOwned, and the
 * destructor frees them all with DeleteAll. SaveFile prints the whole tree into memory and hands
 * the bytes to an atomic file write.
 */
#include "foundation/xml/internal/CIXmlDocument.h"

#include <QFile>

#include "foundation/fileio/AtomicFile.h"
#include "foundation/xml/XmlUtil.h"

namespace NmXml {

IXmlDocument* CreateXmlDocument() { return new CIXmlDocument; }

CIXmlDocument::~CIXmlDocument() { CIXmlElement::DeleteAll(mOwned); }

int CIXmlDocument::NewDecl() {
  // InsertFirstChild puts the declaration ahead of any element already added, so calling NewDecl
  // after AddChild still yields a declaration at the top.
  mDoc.InsertFirstChild(mDoc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
  return 0;
}

bool CIXmlDocument::LoadFile(const char* path) {
  return path && mDoc.LoadFile(path) == tinyxml2::XML_SUCCESS;
}

bool CIXmlDocument::SaveFile(const char* path) {
  if (!path) return false;
  tinyxml2::XMLPrinter printer;
  mDoc.Print(&printer);
  // CStrSize counts the terminating null, so one is subtracted to keep that byte out of the file.
  return NmFileIo::WriteFileAtomic(QFile::decodeName(path), printer.CStr(), printer.CStrSize() - 1);
}

IXmlElement* CIXmlDocument::GetFirstChild(const char* name) {
  return CIXmlElement::Hand(mOwned, mDoc.FirstChildElement(name));
}

IXmlElement* CIXmlDocument::AddChild(const char* name) {
  tinyxml2::XMLElement* elem = mDoc.NewElement(name);
  mDoc.InsertEndChild(elem);
  return CIXmlElement::Hand(mOwned, elem);
}

}  // namespace NmXml
