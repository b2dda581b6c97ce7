/*
 * Implements the DVD subtitle ripper on libdvdread. SearchDisc opens a disc, either from a given
 * path or from the first mounted VIDEO_TS folder or optical device that opens. ReadStructure fills
 * the title-set tree, Select picks a set, chain and angle, and StartRip hands them to a CRipJob
 * run on a worker thread. SearchDisc, ReadStructure, Select, SetOutputPath, SetCallback and
 * StartRip refuse or do nothing while a rip runs. Before they change state, JoinFinished joins any
 * finished thread.
 */
#include "medialibs/tamrix/CDVDSubRipper.h"

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
#include <sys/stat.h>

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "medialibs/tamrix/TxLog.h"
#include "medialibs/tamrix/TxRipJob.h"
#include "medialibs/tamrix/TxUtf.h"

namespace NmTamrix {

using namespace NmDll::NmVobSubDll;

namespace {

// Only libdvdread's errors log at level 3; everything else logs at level 1. vsnprintf cuts a
// message to 511 characters.
void DvdLog(void*, dvd_logger_level_t level, const char* fmt, va_list args) {
  char text[512];
  vsnprintf(text, sizeof(text), fmt, args);
  Log(level == DVD_LOGGER_LEVEL_ERROR ? 3 : 1, "NmTamrix::libdvdread", "%s\n", text);
}

const dvd_logger_cb kLogger = {&DvdLog};

// Only the file-type bits are compared; stat follows symbolic links, so a link is judged by its
// target.
bool Exists(const std::string& path, mode_t type) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

// Mount points of the system holding a VIDEO_TS folder, then the optical drives.
std::vector<std::string> SystemCandidates() {
  std::vector<std::string> out;
  std::ifstream mounts("/proc/self/mounts");
  std::string line;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string dev, dir;
    fields >> dev >> dir;
    // Spaces in mount points are written as \040.
    for (size_t p; (p = dir.find("\\040")) != std::string::npos;) dir.replace(p, 4, " ");
    if (Exists(dir + "/VIDEO_TS", S_IFDIR) || Exists(dir + "/video_ts", S_IFDIR)) out.push_back(dir);
  }
  // Devices come after mounted folders, so a mounted copy is tried first; a device counts only if
  // it is a block device.
  for (const char* dev : {"/dev/sr0", "/dev/sr1", "/dev/sr2", "/dev/sr3", "/dev/dvd", "/dev/cdrom"}) {
    if (Exists(dev, S_IFBLK)) out.push_back(dev);
  }
  return out;
}

// Trailing slashes go first, so /mnt/dvd/ gives dvd.
std::string BaseName(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name;
}

}  // namespace

// The rip is stopped and joined before the disc it reads is closed.
CDVDSubRipper::~CDVDSubRipper() {
  StopRip();
  CloseDisc();
}

void CDVDSubRipper::Destroy() { delete this; }

void CDVDSubRipper::SetCallback(IDVDSubRipperCallback* callback) {
  if (Ripping()) return;
  // A finished rip's thread may still be reporting its end to the old callback.
  JoinFinished();
  m_Callback = callback;
}

void CDVDSubRipper::Message(int kind, int value, const std::string& text) {
  // Kind 0 logs at level 2, kind 1 at 3, kind 2 and above at 4.
  Log(kind >= 2 ? 4 : kind == 1 ? 3 : 2, "NmTamrix::CDVDSubRipper::Rip", "%s", text.c_str());
  if (m_Callback) m_Callback->Message(kind, value, text.c_str());
}

void CDVDSubRipper::CloseDisc() {
  m_Tree.sets.clear();
  m_HaveTree = false;
  // Closing the disc also drops the tree and any selection, since both belong to it.
  m_Set = m_Chain = m_Angle = -1;
  if (m_Dvd) DVDClose(m_Dvd);
  m_Dvd = nullptr;
}

void CDVDSubRipper::JoinFinished() {
  if (m_Thread.joinable() && m_Done.load()) m_Thread.join();
}

int CDVDSubRipper::TryDisc(const std::string& path) {
  // Folders, image files and block devices are accepted; anything else fails before libdvdread is
  // asked.
  if (!Exists(path, S_IFDIR) && !Exists(path, S_IFREG) && !Exists(path, S_IFBLK)) return kDvdErrBadPath;
  dvd_reader_t* dvd = DVDOpen2(nullptr, &kLogger, path.c_str());
  if (!dvd) return kDvdErrNotVideo;
  // A DVD-Video disc has 1 to 99 title sets.
  ifo_handle_t* vmg = ifoOpenVMGI(dvd);
  // A missing VMG or VMG table counts as zero sets, and so as not a video disc.
  const int sets = vmg && vmg->vmgi_mat ? vmg->vmgi_mat->vmg_nr_of_title_sets : 0;
  if (vmg) ifoClose(vmg);
  if (sets < 1 || sets > 99) {
    DVDClose(dvd);
    return kDvdErrNotVideo;
  }
  // volid holds up to 32 characters plus the terminator. The UDF label is tried first, the ISO
  // label second, and trailing spaces are trimmed.
  char volid[33] = "";
  unsigned char setid[128];
  std::string name;
  if (DVDUDFVolumeInfo(dvd, volid, sizeof(volid), setid, sizeof(setid)) == 0 && volid[0])
    name = volid;
  else if (DVDISOVolumeInfo(dvd, volid, sizeof(volid), setid, sizeof(setid)) == 0 && volid[0])
    name = volid;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // Without a label, a name comes from the path: .../Movie/VIDEO_TS gives Movie, and image file
  // movie.iso gives movie. Requiring dot > 0 keeps a name like .hidden whole.
  if (name.empty()) {
    name = BaseName(path);
    if (name == "VIDEO_TS" || name == "video_ts") name = BaseName(path.substr(0, path.rfind('/')));
    const size_t dot = name.rfind('.');
    if (Exists(path, S_IFREG) && dot != std::string::npos && dot > 0) name.resize(dot);
  }
  // Only a disc that opened replaces the current disc, path and name.
  CloseDisc();
  m_Dvd = dvd;
  m_Path = path;
  m_Name = Utf8ToUtf16(name);
  return 0;
}

int CDVDSubRipper::SearchDisc(const char* path) {
  if (Ripping()) return -1;
  JoinFinished();
  CloseDisc();
  m_Path.clear();
  m_Name.clear();
  // A given path is tried alone. With none, the first system candidate that TryDisc accepts wins.
  if (path && *path) {
    const int rc = TryDisc(path);
    if (rc != 0) Log(4, "NmTamrix::CDVDSubRipper::SearchDisc", "%s is not a DVD-Video disc (%d)\n", path, rc);
    return rc;
  }
  for (const std::string& c : SystemCandidates())
    if (TryDisc(c) == 0) return 0;
  Log(2, "NmTamrix::CDVDSubRipper::SearchDisc", "no disc found\n");
  return kDvdErrNoDisc;
}

int CDVDSubRipper::ReadStructure() {
  if (Ripping()) return -1;
  JoinFinished();
  if (!m_Dvd) return kDvdErrNoVtsPath;
  // A fresh read makes any earlier selection invalid.
  m_Set = m_Chain = m_Angle = -1;
  const int rc = ReadDvdStructure(m_Dvd, &m_Tree);
  m_HaveTree = rc == 0;
  return rc;
}

IDVDTitleSetList* CDVDSubRipper::GetTitleSetList() { return m_HaveTree && !Ripping() ? &m_Tree : nullptr; }

int CDVDSubRipper::Select(int titleSet, int programChain, int angle) {
  if (Ripping()) return -1;
  if (!m_HaveTree) return kDvdErrNoVtsPath;
  CDvdTitleSet* set = titleSet >= 0 && titleSet < m_Tree.GetCount() ? m_Tree.sets[titleSet].get() : nullptr;
  if (!set || programChain < 0 || programChain >= set->GetCount()) return kDvdErrPgcIndex;
  if (angle < 0 || angle >= set->chains[programChain]->GetCount()) return kDvdErrAngleIndex;
  m_Set = titleSet;
  m_Chain = programChain;
  m_Angle = angle;
  return 0;
}

void CDVDSubRipper::SetOutputPath(const char* pathWithoutSuffix) {
  if (!Ripping()) m_Output = pathWithoutSuffix ? pathWithoutSuffix : "";
}

int CDVDSubRipper::StartRip() {
  if (Ripping()) return -1;
  JoinFinished();
  // m_Set is 0 or more only after a Select on the current tree, so the indexes below are in range.
  if (!m_Dvd || m_Set < 0) return kDvdErrNoCell;
  const CDvdTitleSet& set = *m_Tree.sets[m_Set];
  const CDvdProgramChain& chain = *set.chains[m_Chain];
  SRipSpec spec;
  spec.vts = set.vts;
  spec.cells = chain.angles[m_Angle].cells;
  if (spec.cells.empty()) return kDvdErrNoCell;
  for (const CDvdStream& s : chain.streams.streams)
    if (s.kind == 2) spec.subtitles.push_back({s.physicalId, s.lang});
  std::copy(std::begin(chain.palette), std::end(chain.palette), spec.palette);
  spec.width = set.width;
  spec.height = set.height;
  auto job = std::make_unique<CRipJob>(
      spec, [this](int kind, int value, const std::string& text) { Message(kind, value, text); });
  // An empty output path fails with kDvdErrOpenAudioOut before any file is created.
  const int rc = m_Output.empty() ? kDvdErrOpenAudioOut : job->Open(m_Output);
  if (rc != 0) {
    Log(4, "NmTamrix::CDVDSubRipper::StartRip", "cannot create %s.vob/.sub\n", m_Output.c_str());
    return rc;
  }
  m_Stop = false;
  m_Done = false;
  // The job moves into the thread and lives as long as it does. The thread uses m_Dvd and
  // m_Callback, which the setters therefore leave alone while Ripping().
  m_Thread = std::thread([this, job = std::move(job)] {
    int code = job->Run(m_Dvd, m_Stop, [this](double f) {
      if (m_Callback) m_Callback->Progress(f);
    });
    code = job->Finish(code);
    if (code != 0 && code != kDvdStopped)
      Message(2, code, "ripping failed with code " + std::to_string(code) + "\n");
    // Done before the end is reported: whoever hears of it may start the next
    // rip at once (StartRip then waits for this thread to return).
    m_Done = true;
    if (m_Callback) m_Callback->Finished(code);
  });
  return 0;
}

// Sets the flag handed to Run and joins the thread. The join also reaps a thread that has already
// finished.
void CDVDSubRipper::StopRip() {
  if (!m_Thread.joinable()) return;
  m_Stop = true;
  m_Thread.join();
}

}  // namespace NmTamrix
