/*
 * Reads and writes single setting keys as child elements of a section, and names the enumerated
 * values. A missing key leaves the value alone. An enumerated key that is present but not
 * recognised takes the table's fallback.
 */
#include "settings/internal/SettingXml.h"

#include <tinyxml2.h>

#include <cstring>
#include <iterator>

#include "foundation/xml/XmlUtil.h"
#include "settings/LearnerSettingRanges.h"

namespace NmSetting {

namespace {

// Each table's index is the enum value, so the order must follow the enums in ISetting.h.
const char* const kMtrlEnd[] = {"Single", "Lib", "Stop", "Dilg"};
const char* const kPrgpEndOper[] = {"Replay", "Nxt", "Stop", "Dilg"};
const char* const kNxtDlgOper[] = {"NxtDilg", "Pause", "Replay"};
const char* const kCmpRltn[] = {">=", ">", "=", "<=", "<"};

// The key's text ("" for an empty element), or null when the key is missing.
const char* KeyText(const tinyxml2::XMLElement* parent, const char* key) {
  const tinyxml2::XMLElement* elem = parent ? parent->FirstChildElement(key) : nullptr;
  if (!elem) return nullptr;
  const char* text = elem->GetText();
  // An empty element counts as present, so ReadStr stores an empty string rather than keeping the
  // old one.
  return text ? text : "";
}

}  // namespace

// The last field is the fallback index: 0 for these tables except PrgpEndOper, whose fallback 1 is
// Nxt.
const SEnumNames kMtrlEndNames = {kMtrlEnd, int(std::size(kMtrlEnd)), 0};
const SEnumNames kPrgpEndOperNames = {kPrgpEndOper, int(std::size(kPrgpEndOper)), 1};
const SEnumNames kNxtDlgOperNames = {kNxtDlgOper, int(std::size(kNxtDlgOper)), 0};
const SEnumNames kCmpRltnNames = {kCmpRltn, int(std::size(kCmpRltn)), 0};
const SEnumNames kAudioQNames = {kAudioQ_FileNames, kAudioQ_FileNameCount, kAudioQ_Average};

void ReadBool(const tinyxml2::XMLElement* parent, const char* key, bool& value) {
  if (const char* text = KeyText(parent, key)) value = NmXml::TextToBool(text);
}

void ReadInt(const tinyxml2::XMLElement* parent, const char* key, int& value) {
  if (const char* text = KeyText(parent, key)) value = NmXml::TextToInt(text);
}

void ReadEnum(const tinyxml2::XMLElement* parent, const char* key, const SEnumNames& names, int& value) {
  const char* text = KeyText(parent, key);
  if (!text) return;
  // For example, "Err!" under PrgpEndOper matches no name and reads as Nxt.
  value = names.fallback;
  for (int i = 0; i < names.count; ++i)
    if (std::strcmp(text, names.names[i]) == 0) value = i;
}

void ReadStr(const tinyxml2::XMLElement* parent, const char* key, std::string& value) {
  if (const char* text = KeyText(parent, key)) value = text;
}

tinyxml2::XMLElement* AddElement(tinyxml2::XMLElement* parent, const char* key) {
  // New children are appended, so the keys appear in the file in the order they are written.
  return parent->InsertNewChildElement(key);
}

void WriteStr(tinyxml2::XMLElement* parent, const char* key, const std::string& value) {
  AddElement(parent, key)->InsertNewText(value.c_str());
}

void WriteBool(tinyxml2::XMLElement* parent, const char* key, bool value) {
  WriteStr(parent, key, value ? "true" : "false");
}

void WriteInt(tinyxml2::XMLElement* parent, const char* key, int value) {
  WriteStr(parent, key, std::to_string(value));
}

void WriteEnum(tinyxml2::XMLElement* parent, const char* key, const SEnumNames& names, int value) {
  // An out-of-range value is written as "Err!", which reads back as the table's fallback.
  WriteStr(parent, key, value >= 0 && value < names.count ? names.names[value] : "Err!");
}

}  // namespace NmSetting
