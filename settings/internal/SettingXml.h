#pragma once
// Reading and writing the keys of the settings file. A key is the first child
// element of that name under its section; its value is the element's text.
// A missing key leaves the value as it was; an empty element is read as the
// empty text (false, 0, the enumeration's fallback, "").

#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace NmSetting {

// The handle the public section classes take for an element of the file: the
// TinyXML-2 element it stands for (part of the document, not owned).
class CSettingElement {
 public:
  explicit CSettingElement(tinyxml2::XMLElement* elem) : mElem(elem) {}
  tinyxml2::XMLElement* Xml() const { return mElem; }

 private:
  tinyxml2::XMLElement* mElem;
};

// The names of an enumerated key: names[i] is value i; a text not among them
// reads as fallback.
struct SEnumNames {
  const char* const* names;
  int count;
  int fallback;
};

extern const SEnumNames kMtrlEndNames;
extern const SEnumNames kPrgpEndOperNames;
extern const SEnumNames kNxtDlgOperNames;
extern const SEnumNames kCmpRltnNames;
extern const SEnumNames kAudioQNames;

// Only the exact text "true" is true.
void ReadBool(const tinyxml2::XMLElement* parent, const char* key, bool& value);
// Read the way atoi reads: a text that is not a number gives 0.
void ReadInt(const tinyxml2::XMLElement* parent, const char* key, int& value);
// Compares the whole text, case-sensitive.
void ReadEnum(const tinyxml2::XMLElement* parent, const char* key, const SEnumNames& names, int& value);
void ReadStr(const tinyxml2::XMLElement* parent, const char* key, std::string& value);

// Appends a new element named key under parent and returns it.
tinyxml2::XMLElement* AddElement(tinyxml2::XMLElement* parent, const char* key);
void WriteBool(tinyxml2::XMLElement* parent, const char* key, bool value);
void WriteInt(tinyxml2::XMLElement* parent, const char* key, int value);
// A value outside the table is written as "Err!".
void WriteEnum(tinyxml2::XMLElement* parent, const char* key, const SEnumNames& names, int value);
void WriteStr(tinyxml2::XMLElement* parent, const char* key, const std::string& value);

}  // namespace NmSetting
