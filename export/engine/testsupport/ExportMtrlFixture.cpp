/*
 * Builds spoken test materials through the creation facade and reads exported MP3 files back with
 * outside tools. MakeSpokenMtrl writes a material next to an existing .ogg, and OpenMtrl loads
 * that material again. DecodedFrames, DecodedRate and ReadTag run ffmpeg, ffprobe and a python3
 * mutagen script. On a tool failure or timeout they answer -1, 0, or a tag with ok false.
 * PlayingFrames computes the frame count that a test compares against DecodedFrames.
 */
#include "export/engine/testsupport/ExportMtrlFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "foundation/base/AppFolders.h"
#include "playback/audiodll/AudioDllWrapper.h"

namespace NmExportTest {

std::vector<SDilgSpec> DefaultDilgs() {
  return {{300, 1500, 1}, {1800, 2900, 2}, {3300, 4800, 3}, {5000, 5700, 2}, {6000, 7000, 0}};
}

bool LoadLibraries(const QString& appDir) {
  NmApp::SetAppFolders(appDir);
  // The static runs Initialize only on the first call, and later calls return that first result
  // even when appDir differs. SetAppFolders still runs on every call.
  static const bool loaded = NmDll::NmAudioDll::CAudioDllWrapper::Initialize(appDir + "/Quorvel.so") == 0;
  return loaded;
}

QString MakeSpokenMtrl(const QString& ogg, const std::vector<SDilgSpec>& dilgs, bool bitmap) {
  if (!ogg.endsWith(QLatin1String(".ogg"))) return QString();
  // Dropping ".ogg" gives the material path, e.g. "/t/Film.ogg" becomes "/t/Film".
  const QString path = ogg.chopped(4);
  std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
  const int type = bitmap ? NmMtrlInfo::kDilgType_Bmp : NmMtrlInfo::kDilgType_Txt;
  // Any nonzero result from CreateMtrl is a failure and gives the empty path.
  if (create->CreateMtrl(path, QFile::encodeName(path), 0, static_cast<int>(dilgs.size()),
                         QStringLiteral("ogg"), "mha", type) != 0)
    return QString();
  NmMtrlInfo::IMtrlInfoFixedCreate* fixed = create->GetFixedCreate();
  NmMtrlInfo::IMtrlInfoHistCreate* hist = create->GetHistCreate();
  for (int i = 0; i < static_cast<int>(dilgs.size()); ++i) {
    const SDilgSpec& d = dilgs[static_cast<size_t>(i)];
    fixed->setDilgBeginMs(i, d.beginMs);
    fixed->setDilgEndMs(i, d.endMs);
    fixed->setDilgOrigTxt(i, QStringLiteral("Orig %1").arg(i));
    fixed->setDilgTranTxt(i, QStringLiteral("Tran %1").arg(i));
    // Each dialogue gets two history values, mark under kHist_Ls and mark + 1 under kHist_Pr; mark
    // 2 writes 2 and 3.
    hist->SetDilgHist(NmMtrlInfo::kHist_Ls, i, d.mark);
    hist->SetDilgHist(NmMtrlInfo::kHist_Pr, i, d.mark + 1);
  }
  return create->WriteMtrl() == 0 ? path : QString();
}

std::unique_ptr<NmMtrlInfo::IMtrlInfo> OpenMtrl(const QString& path) {
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
  if (mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)) != 0) return nullptr;
  return mtrl;
}

long long DecodedFrames(const QString& mp3) {
  QProcess p;
  p.start("ffmpeg", {"-v", "error", "-i", mp3, "-f", "s16le", "-ac", "2", "-"});
  // waitForFinished is false when ffmpeg cannot start or runs past two minutes; both cases give
  // -1.
  if (!p.waitForFinished(120000) || p.exitCode() != 0) return -1;
  // Signed 16-bit stereo takes 4 bytes per frame, so 4000 bytes of output give 1000 frames.
  return p.readAllStandardOutput().size() / 4;
}

STagInfo ReadTag(const QString& mp3) {
  static const char kScript[] =
      "import json, sys\n"
      "from mutagen.id3 import ID3\n"
      "t = ID3(sys.argv[1])\n"
      "s = t.getall('SYLT')\n"
      "u = t.getall('USLT')\n"
      "print(json.dumps({'title': str(t['TIT2']) if 'TIT2' in t else '',\n"
      "  'sylt': [[ms, text] for text, ms in s[0].text] if s else [],\n"
      "  'uslt': u[0].text if u else ''}))\n";
  STagInfo info;
  QProcess p;
  // The script prints one JSON object; mutagen's SYLT entries are (text, ms) pairs, which it swaps
  // to (ms, text).
  p.start("/usr/bin/python3", {"-c", kScript, mp3});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return info;
  const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
  // ok only means python exited with 0; output that is not JSON still leaves every field empty.
  info.ok = true;
  info.title = o["title"].toString();
  for (const QJsonValue& v : o["sylt"].toArray())
    info.sylt.emplace_back(v.toArray()[0].toInt(), v.toArray()[1].toString());
  info.uslt = o["uslt"].toString();
  return info;
}

int DecodedRate(const QString& mp3) {
  QProcess p;
  p.start("ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries", "stream=sample_rate", "-of",
                      "default=nw=1:nk=1", mp3});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return 0;
  // trimmed drops ffprobe's newline; output that is not a number gives 0.
  return p.readAllStandardOutput().trimmed().toInt();
}

QString FileSha256(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  // The whole file is read into memory before hashing.
  return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
}

long long PlayingFrames(int beginMs, int endMs, int rate) {
  long long chunks = 0;
  while (chunks * 576 * 1000 / rate < endMs - beginMs) ++chunks;
  return chunks * 576;
}

}  // namespace NmExportTest
