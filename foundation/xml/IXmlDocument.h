#pragma once
// Small XML access layer: every value is the text of an element.
//
// Ownership: CreateXmlDocument() returns a document the caller deletes. Every
// element object belongs to the object that returned it (the document, or the
// element it was asked from; a next sibling belongs to the element it was
// reached from) and is deleted with it, so deleting the document frees every
// element object reached from it. Callers never delete an element object and
// never use one after its document is gone. Asking twice for the same element
// gives two objects. LoadFile replaces the tree: element objects taken before
// it must not be used afterwards.
// Setters append a text child; they never replace a text already there, so a
// document for writing is always built fresh: CreateXmlDocument, NewDecl,
// AddChild and the setters, then SaveFile.
// Failures: nothing is thrown and nothing logged; LoadFile and SaveFile report
// by false, the finders by null.
// Threads: a document and its elements are used by one thread at a time.

namespace NmXml {

class IXmlElement {
 public:
  // First child element with that name, or null.
  virtual IXmlElement* GetFirstChild(const char* name) = 0;
  // Appends a new child element with that name; returns its object.
  virtual IXmlElement* AddChild(const char* name) = 0;
  // The next element with that name on the same level after this one, or null.
  virtual IXmlElement* GetNextSibling(const char* name) = 0;
  // When the first child is a text: *out = (text is exactly "true"). Otherwise
  // *out is left as it was. Returns 0.
  virtual int GetBool(bool* out) = 0;
  // Appends the text "true" or "false". Returns 0.
  virtual int SetBool(bool value) = 0;
  // When the first child is a text: *out = the text read like atoi (leading
  // blanks skipped, stops at the first character not part of the number, 0
  // when there is none; values beyond int are clamped). Otherwise unchanged.
  // Returns 0.
  virtual int GetInt(int* out) = 0;
  // Appends the value as decimal text. Returns 0.
  virtual int SetInt(int value) = 0;
  // The first child's text (UTF-8, valid as long as the document), or null when
  // the first child is not a text or there is none.
  virtual const char* GetText() = 0;
  // Appends a text child (UTF-8; null is taken as empty). Returns 0.
  virtual int SetText(const char* text) = 0;
  virtual ~IXmlElement() = default;
};

class IXmlDocument {
 public:
  // Puts the declaration <?xml version="1.0" encoding="UTF-8"?> at the front
  // of the document. Returns 0.
  virtual int NewDecl() = 0;
  // Loads and parses the file (UTF-8 path). False when it cannot be opened or
  // parsed.
  virtual bool LoadFile(const char* path) = 0;
  // Writes the document, replacing the file through a temporary file and a
  // rename, so a failed save leaves the old file whole. True on success.
  virtual bool SaveFile(const char* path) = 0;
  // First top-level element with that name, or null.
  virtual IXmlElement* GetFirstChild(const char* name) = 0;
  // Appends a new top-level element with that name; returns its object.
  virtual IXmlElement* AddChild(const char* name) = 0;
  virtual ~IXmlDocument() = default;
};

// A new, empty document; the caller deletes it.
IXmlDocument* CreateXmlDocument();

}  // namespace NmXml
