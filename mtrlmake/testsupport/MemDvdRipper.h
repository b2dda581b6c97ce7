/*
 * Test double for the DVD ripping interface, driven by a fixed call order. SearchDisc must match
 * the stored path before ReadStructure succeeds, and only then does GetTitleSetList return the
 * in-memory tree. Select accepts title set 0 and program chain 0 only, and it must succeed before
 * StartRip. StartRip runs the callback on a thread it owns. That thread blocks on mEnd under mLock
 * until End sets it, and End, Join and the destructor make sure the thread has finished before the
 * object or its next rip goes on.
 */
#pragma once
// A DVD ripper over a disc described in memory, for tests of the ripping step:
// one title set with one program chain whose angles have the given lengths and
// streams. A rip creates small new ".vob", ".idx" and ".sub" files at once, reports
// half of its progress and then waits on its own thread until the test calls
// Complete (progress 1.0, finished 0) or the program calls StopRip (finished
// with the stop code).

#include <QFile>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "medialibs/include/VobSubDllIntf.h"

namespace NmTestMake {

// Destroy deletes the object, so an instance whose Destroy is called must have been created with
// new.
class CMemDvdRipper final : public NmDll::NmVobSubDll::IDVDSubRipper {
 public:
  // One entry per angle of the single program chain; each stream is a kind code and a name.
  struct SAngle {
    int lengthSeconds;
    std::vector<std::pair<int, std::string>> streams;  // kind, name
  };

  // discPath: the only path SearchDisc accepts.
  CMemDvdRipper(std::string discPath, std::vector<SAngle> angles)
      : mDiscPath(std::move(discPath)), mTree(std::move(angles)) {}
  // The thread captures this, so it has to be joined before the members it reads are destroyed.
  ~CMemDvdRipper() { Join(); }

  void SetCallback(NmDll::NmVobSubDll::IDVDSubRipperCallback* callback) override { mCallback = callback; }
  int SearchDisc(const char* path) override {
    // Only an exact string match counts. A null path or a later failed search clears mFound again.
    mFound = path && mDiscPath == path;
    return mFound ? 0 : NmDll::NmVobSubDll::kDvdErrBadPath;
  }
  int Reserved2() override { return -1; }
  const char* GetDiscPath() override { return mFound ? mDiscPath.c_str() : ""; }
  const char16_t* GetDiscName() override { return mFound ? u"MEMDISC" : u""; }
  int ReadStructure() override {
    // A successful search must come first; otherwise mRead is cleared and the tree stays hidden.
    mRead = mFound;
    return mFound ? 0 : NmDll::NmVobSubDll::kDvdErrNoVtsPath;
  }
  NmDll::NmVobSubDll::IDVDTitleSetList* GetTitleSetList() override { return mRead ? &mTree : nullptr; }
  int Select(int titleSet, int programChain, int angle) override {
    if (titleSet != 0 || programChain != 0) return NmDll::NmVobSubDll::kDvdErrPgcIndex;
    // The angle count comes from the tree built in the constructor, so with two SAngle entries the
    // valid indexes are 0 and 1.
    if (angle < 0 || angle >= mTree.set.pgc.GetCount()) return NmDll::NmVobSubDll::kDvdErrAngleIndex;
    mSelected = angle;
    return 0;
  }
  void SetOutputPath(const char* path) override { mOut = path; }
  int StartRip() override {
    // mSelected stays -1 until a Select succeeds.
    if (mSelected < 0) return NmDll::NmVobSubDll::kDvdErrNoCell;
    // Waits for the thread of an earlier rip before mEnd is reset for the new one.
    Join();
    // Set before the thread is created, so the new thread sees kRunning without taking the lock.
    mEnd = kRunning;
    // New files only, as the library's ripper makes them.
    std::vector<QString> made;
    for (const char* suffix : {".vob", ".idx", ".sub"}) {
      QFile f(QFile::decodeName((mOut + suffix).c_str()));
      // NewOnly fails when the file already exists. For example, if ".idx" exists, the ".vob" made
      // a moment before is removed, so a failed start leaves none of the three files behind.
      if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        for (const QString& m : made) QFile::remove(m);
        return NmDll::NmVobSubDll::kDvdErrOpenAudioOut;
      }
      made.push_back(f.fileName());
      f.write("part");
    }
    // Message, Progress and Finished reach the callback on this thread, not on the caller's.
    mThread = std::thread([this] {
      mCallback->Message(0, 0, "ripping started\n");
      mCallback->Progress(0.5);
      std::unique_lock<std::mutex> lock(mLock);
      // The predicate covers an End that ran before the wait began, and spurious wakeups.
      mWake.wait(lock, [this] { return mEnd != kRunning; });
      if (mEnd == kCompleted) mCallback->Progress(1.0);
      // Complete ends with code 0; StopRip ends with the stop code and no final progress.
      mCallback->Finished(mEnd == kCompleted ? 0 : NmDll::NmVobSubDll::kDvdStopped);
    });
    return 0;
  }
  void StopRip() override { End(kStopped); }
  void Destroy() override { delete this; }

  // Lets a running rip end as done.
  void Complete() { End(kCompleted); }

 private:
  enum EEnd { kRunning, kCompleted, kStopped };
  struct CAngle : NmDll::NmVobSubDll::IDVDAngle {
    int length = 0;
    int GetLengthSeconds() override { return length; }
    // The size is derived from the length, e.g. 7200 seconds gives 3600 MB.
    int GetSizeMB() override { return length / 2; }
  };
  struct CStream : NmDll::NmVobSubDll::IDVDStream {
    int kind = 0;
    std::string name;
    int GetKind() override { return kind; }
    const char* GetName() override { return name.c_str(); }
  };
  struct CStreams : NmDll::NmVobSubDll::IDVDStreamList {
    std::vector<CStream> items;
    int GetCount() override { return int(items.size()); }
    NmDll::NmVobSubDll::IDVDStream* GetItem(int i) override {
      return i >= 0 && i < GetCount() ? &items[i] : nullptr;
    }
  };
  struct CPgc : NmDll::NmVobSubDll::IDVDProgramChain {
    std::vector<CAngle> angles;
    std::vector<CStreams> streams;
    int GetCount() override { return int(angles.size()); }
    NmDll::NmVobSubDll::IDVDAngle* GetItem(int i) override {
      return i >= 0 && i < GetCount() ? &angles[i] : nullptr;
    }
    NmDll::NmVobSubDll::IDVDStreamList* GetStreamList(int i) override {
      return i >= 0 && i < GetCount() ? &streams[i] : nullptr;
    }
  };
  struct CSet : NmDll::NmVobSubDll::IDVDTitleSet {
    CPgc pgc;
    int GetCount() override { return 1; }
    NmDll::NmVobSubDll::IDVDProgramChain* GetItem(int i) override { return i == 0 ? &pgc : nullptr; }
  };
  // Each SAngle adds one angle and one stream list, so index i of angles and of streams describe
  // the same angle.
  struct CTree : NmDll::NmVobSubDll::IDVDTitleSetList {
    explicit CTree(const std::vector<SAngle>& angles) {
      CPgc& pgc = set.pgc;
      for (const SAngle& a : angles) {
        pgc.angles.emplace_back();
        pgc.angles.back().length = a.lengthSeconds;
        pgc.streams.emplace_back();
        for (const auto& s : a.streams) {
          pgc.streams.back().items.emplace_back();
          pgc.streams.back().items.back().kind = s.first;
          pgc.streams.back().items.back().name = s.second;
        }
      }
    }
    CSet set;
    int GetCount() override { return 1; }
    NmDll::NmVobSubDll::IDVDTitleSet* GetItem(int i) override { return i == 0 ? &set : nullptr; }
  };

  // Only the first End after a start decides how the rip ends; later calls just join. Join runs
  // after notify, so End returns only once Finished has been delivered.
  void End(EEnd how) {
    {
      std::lock_guard<std::mutex> guard(mLock);
      if (mEnd == kRunning) mEnd = how;
    }
    mWake.notify_all();
    Join();
  }
  void Join() {
    if (mThread.joinable()) mThread.join();
  }

  std::string mDiscPath;
  CTree mTree;
  bool mFound = false;
  bool mRead = false;
  int mSelected = -1;
  std::string mOut;
  NmDll::NmVobSubDll::IDVDSubRipperCallback* mCallback = nullptr;
  std::mutex mLock;
  std::condition_variable mWake;
  // Starts as not running, so StopRip or Complete before any StartRip changes nothing.
  EEnd mEnd = kCompleted;
  std::thread mThread;
};

}  // namespace NmTestMake
