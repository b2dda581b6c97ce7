#include "slib/libusrinfo/internal/CUsrInfo.h"

#include <QFile>
#include <QtEndian>
#include <limits>

#include "foundation/fileio/AtomicFile.h"
#include "slib/libusrinfo/CFileMode.h"

namespace NmUsrMgr {

namespace {

constexpr qint16 kFileVersion = 1;
constexpr int kFixedFields = 11;  // int32 fields before a record's strings
// Positions of the fields in a record's fixed part.
enum EField {
  kF_UsrNum,
  kF_NameLen,
  kF_GnrlValA,
  kF_GnrlValB,
  kF_SettingExtLen,
  kF_HistExtLen,
  kF_LastLrnMode,
  kF_LastMtrlLen,
  kF_Reserved,
  kF_LastLrnEndTime,
  kF_TotalLrnTime
};

// Sequential little-endian reader over the file's bytes; every read either
// takes a whole value or nothing.
class CReader {
 public:
  explicit CReader(const QByteArray& data) : mData(data) {}

  bool Read16(qint16& v) { return ReadLe(v); }
  bool Read32(qint32& v) { return ReadLe(v); }

  // A UTF-16LE string of byteLen bytes. Lengths that are negative, odd or run
  // past the end of the file mean the string cannot be read whole.
  bool ReadStr(qint32 byteLen, QString& out) {
    if (byteLen < 0 || byteLen % 2 != 0 || byteLen > Left()) return false;
    QString s(byteLen / 2, Qt::Uninitialized);
    for (int i = 0; i < s.size(); ++i)
      s[i] = QChar(qFromLittleEndian<quint16>(mData.constData() + mPos + 2 * i));
    mPos += byteLen;
    out = s;
    return true;
  }

 private:
  template <typename T>
  bool ReadLe(T& v) {
    if (Left() < qsizetype(sizeof(T))) return false;
    v = qFromLittleEndian<T>(mData.constData() + mPos);
    mPos += sizeof(T);
    return true;
  }
  qsizetype Left() const { return mData.size() - mPos; }

  const QByteArray& mData;
  qsizetype mPos = 0;
};

// Reads one record. What was read whole is kept in rec even when a later part
// fails; false when the record could not be read whole.
bool ReadRecord(CReader& in, SUsrRecord& rec) {
  qint32 f[kFixedFields];
  for (qint32& v : f)
    if (!in.Read32(v)) return false;
  rec.usrNum = f[kF_UsrNum];
  rec.gnrlValA = f[kF_GnrlValA];
  rec.gnrlValB = f[kF_GnrlValB];
  rec.lastLrnMode = f[kF_LastLrnMode];
  rec.lastLrnEndTime = f[kF_LastLrnEndTime];
  rec.totalLrnTime = f[kF_TotalLrnTime];
  return in.ReadStr(f[kF_NameLen], rec.name) && in.ReadStr(f[kF_SettingExtLen], rec.settingExt) &&
         in.ReadStr(f[kF_HistExtLen], rec.histExt) && in.ReadStr(f[kF_LastMtrlLen], rec.lastMtrlPath);
}

template <typename T>
void AppendLe(QByteArray& out, T v) {
  char buf[sizeof(T)];
  qToLittleEndian(v, buf);
  out.append(buf, sizeof(T));
}

void AppendStr(QByteArray& out, const QString& s) {
  for (QChar c : s) AppendLe<quint16>(out, c.unicode());
}

qint32 ByteLen(const QString& s) { return qint32(s.size() * 2); }

void AppendRecord(QByteArray& out, const SUsrRecord& rec) {
  qint32 f[kFixedFields] = {};
  f[kF_UsrNum] = rec.usrNum;
  f[kF_NameLen] = ByteLen(rec.name);
  f[kF_GnrlValA] = rec.gnrlValA;
  f[kF_GnrlValB] = rec.gnrlValB;
  f[kF_SettingExtLen] = ByteLen(rec.settingExt);
  f[kF_HistExtLen] = ByteLen(rec.histExt);
  f[kF_LastLrnMode] = rec.lastLrnMode;
  f[kF_LastMtrlLen] = ByteLen(rec.lastMtrlPath);
  f[kF_LastLrnEndTime] = rec.lastLrnEndTime;
  f[kF_TotalLrnTime] = rec.totalLrnTime;
  for (qint32 v : f) AppendLe(out, v);
  AppendStr(out, rec.name);
  AppendStr(out, rec.settingExt);
  AppendStr(out, rec.histExt);
  AppendStr(out, rec.lastMtrlPath);
}

// The extension with its last character advanced: the next character below
// 'z', "aa" in place of 'z' or anything above it.
QString AdvanceExt(QString ext) {
  if (ext.isEmpty()) return QStringLiteral("a");
  const ushort last = ext.back().unicode();
  if (last < 'z') {
    ext.back() = QChar(last + 1);
  } else {
    ext.chop(1);
    ext += QStringLiteral("aa");
  }
  return ext;
}

}  // namespace

std::unique_ptr<IUsrInfo> CreateUsrInfo() { return std::make_unique<CUsrInfo>(); }

CUsrInfo::CUsrInfo() : mGnrl(*this), mHist(*this) { ResetToDefault(); }

void CUsrInfo::ResetToDefault() {
  mRecords.assign(1, SUsrRecord());
  mCurUsr = 0;
}

int CUsrInfo::Load(const QString& path) {
  mPath = path;
  mDirty = false;
  ResetToDefault();
  if (!QFile::exists(path)) {
    WriteFile();
    return 0;
  }
  NmAppBase::NmBaseFileOperUsrInfo::CFileMode::CheckChangeToRW(path);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray data = file.readAll();
  CReader in(data);
  qint16 version = 0, reserved = 0, count = 0, cur = 0;
  if (!in.Read16(version) || !in.Read16(reserved) || !in.Read16(count) || !in.Read16(cur) || count <= 0) {
    // The next save writes the default user over the file: keep what may be recovered.
    NmFileIo::KeepUnreadableFile(path);
    return -1;
  }
  mRecords.assign(count, SUsrRecord());
  for (SUsrRecord& rec : mRecords)
    if (!ReadRecord(in, rec)) break;
  // A current index outside the list (a damaged file) falls back to the first user.
  mCurUsr = cur >= 0 && cur < count ? cur : 0;
  return 0;
}

bool CUsrInfo::WriteFile() const {
  if (mPath.isEmpty()) return false;
  QByteArray out;
  AppendLe<qint16>(out, kFileVersion);
  AppendLe<qint16>(out, 0);
  AppendLe<qint16>(out, qint16(mRecords.size()));
  AppendLe<qint16>(out, qint16(mCurUsr));
  for (const SUsrRecord& rec : mRecords) AppendRecord(out, rec);
  return NmFileIo::WriteFileAtomic(mPath, out);
}

int CUsrInfo::Save() {
  if (!mDirty) return 0;
  return WriteFile() ? 0 : -1;
}

int CUsrInfo::AddUser() {
  if (mRecords.size() >= size_t(std::numeric_limits<qint16>::max())) return -1;
  const SUsrRecord& last = mRecords.back();
  SUsrRecord rec;
  rec.usrNum = last.usrNum + 1;
  rec.settingExt = AdvanceExt(last.settingExt);
  rec.histExt = AdvanceExt(last.histExt);
  mRecords.push_back(rec);
  mCurUsr = int(mRecords.size()) - 1;
  MarkDirty();
  return 0;
}

int CUsrInfo::DeleteUser(int index) {
  // The list never becomes empty: the views always need a current user.
  if (index < 0 || index >= int(mRecords.size()) || mRecords.size() == 1) return -1;
  mRecords.erase(mRecords.begin() + index);
  if (index < mCurUsr) --mCurUsr;
  if (mCurUsr >= int(mRecords.size())) mCurUsr = int(mRecords.size()) - 1;
  MarkDirty();
  return 0;
}

int CUsrInfo::SetCurUsr(short index) { return SetCurUsr(int(index)); }

int CUsrInfo::SetCurUsr(int index) {
  if (index < 0 || index >= int(mRecords.size())) return -1;
  mCurUsr = index;
  MarkDirty();
  return 0;
}

}  // namespace NmUsrMgr
