/*
 * Holds the six setting sections and moves them to and from one XML file. A load resets every
 * section, parses the file and hands each section its element by name. A save prints all sections
 * into fresh text and writes it over the path remembered by the last load. Each section reads only
 * the keys it finds, so a missing or damaged part keeps its defaults.
 */
#include "settings/internal/CSetting.h"

#include <tinyxml2.h>

#include <QFile>
#include <QFileInfo>
#include <exception>

#include "foundation/dbglog/DbgLog.h"
#include "foundation/fileio/AtomicFile.h"
#include "settings/internal/SettingXml.h"
#include "slib/libusrinfo/CFileMode.h"

namespace NmSetting {

namespace {

// Function names carried by the log lines of the load and the save.
constexpr const char* kLoadFunc = "NmSetting::CSetting::LoadFromSettingFile";
constexpr const char* kUpdateFunc = "NmSetting::CSetting::UpdateToSettingFile";

}  // namespace

std::unique_ptr<ISetting> CreateSetting() { return std::make_unique<CSetting>(); }

// Each load calls this first, so keys absent from the new file end at their defaults rather than
// at values from an earlier load.
void CSetting::SetDefault() {
  mGlbl.SetDefault();
  mExtn.SetDefault();
  mListen.SetDefault();
  mImitate.SetDefault();
  mModify.SetDefault();
  mMtrlMake.SetDefault();
}

int CSetting::LoadFromSettingFile(const QString& path) {
  NmDbg::CDbgLogMain& log = NmDbg::DbgLog();
  log.LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Setting, 0, kLoadFunc, "++\n");
  // The path is kept before the existence check, so after a -1 for a missing file a later save
  // still creates that file with the defaults.
  mPath = path;
  SetDefault();
  if (!QFileInfo(path).isFile()) {
    log.LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Setting, 0, kLoadFunc, "setting file not exist!\n");
    return -1;
  }
  NmAppBase::NmBaseFileOperUsrInfo::CFileMode::CheckChangeToRW(path);

  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(QFile::encodeName(path).constData()) != tinyxml2::XML_SUCCESS) {
    log.LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Setting, 0, kLoadFunc, "parse setting file error: %s\n",
                doc.ErrorStr());
    // Read as an empty document: every default stays. The file is kept aside
    // first, since the next save writes the defaults over it.
    NmFileIo::KeepUnreadableFile(path);
    // A cleared document has no children, so each FirstChildElement below yields null and every
    // section keeps its defaults.
    doc.Clear();
  }
  // The version ("Ver") changes nothing in how the sections are read.
  mGlbl.Load(doc.FirstChildElement("Glbl"));
  // The section names in the file differ from the member names, and Print must write the same
  // names for a saved file to load back.
  mExtn.Load(doc.FirstChildElement("Exten"));
  mListen.Load(doc.FirstChildElement("Listen"));
  mImitate.Load(doc.FirstChildElement("Imit"));
  mModify.Load(doc.FirstChildElement("Modify"));
  mMtrlMake.Load(doc.FirstChildElement("MtrlMake"));
  log.LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Setting, 0, kLoadFunc, "--\n");
  return 0;
}

std::string CSetting::Print() const {
  tinyxml2::XMLDocument doc;
  doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
  doc.InsertEndChild(doc.NewElement("Ver"))->InsertEndChild(doc.NewText("1"));
  auto section = [&doc](const char* name) { return doc.InsertEndChild(doc.NewElement(name))->ToElement(); };
  mGlbl.Save(section("Glbl"));
  mExtn.Save(section("Exten"));
  mListen.Save(section("Listen"));
  mImitate.Save(section("Imit"));
  mModify.Save(section("Modify"));
  mMtrlMake.Save(section("MtrlMake"));
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  // CStrSize counts the terminating null, which is left out of the returned string.
  return std::string(printer.CStr(), printer.CStrSize() - 1);
}

int CSetting::UpdateToSettingFile() {
  NmDbg::CDbgLogMain& log = NmDbg::DbgLog();
  log.LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Setting, 0, kUpdateFunc, "++\n");
  // Empty only before the first load, since a load of a missing file still sets it.
  if (mPath.isEmpty()) {
    log.LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Setting, 0, kUpdateFunc, "prog bug! no setting file loaded\n");
    return -1;
  }
  try {
    const std::string text = Print();
    if (!NmFileIo::WriteFileAtomic(mPath, text.data(), qint64(text.size()))) {
      log.LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Setting, 0, kUpdateFunc, "save setting file error: %s\n",
                  QFile::encodeName(mPath).constData());
      return -1;
    }
  } catch (const std::exception& e) {
    log.LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Setting, 0, kUpdateFunc, "%s\n", e.what());
    return -1;
  }
  log.LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Setting, 0, kUpdateFunc, "--\n");
  return 0;
}

}  // namespace NmSetting
