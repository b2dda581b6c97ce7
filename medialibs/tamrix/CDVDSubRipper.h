/*
 * Declares the libdvdread-backed ripper. One object holds at most one open disc and the title-set
 * tree read from it. It also keeps a set/chain/angle triple that stays -1 until Select succeeds,
 * and one worker thread per rip. Ripping() is true from StartRip until the worker sets m_Done. A
 * thread that has finished but is not yet joined does not block the next call.
 */
#pragma once
// IDVDSubRipper on libdvdread: finds a disc, reads its structure and rips the
// selected angle on a thread of its own (see TxRipJob.h).

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "medialibs/include/VobSubDllIntf.h"
#include "medialibs/tamrix/TxDvdTree.h"

struct dvd_reader_s;

namespace NmTamrix {

class CDVDSubRipper final : public NmDll::NmVobSubDll::IDVDSubRipper {
 public:
  CDVDSubRipper() = default;
  CDVDSubRipper(const CDVDSubRipper&) = delete;
  CDVDSubRipper& operator=(const CDVDSubRipper&) = delete;
  ~CDVDSubRipper();

  void SetCallback(NmDll::NmVobSubDll::IDVDSubRipperCallback* callback) override;
  int SearchDisc(const char* path) override;
  int Reserved2() override { return -1; }
  const char* GetDiscPath() override { return m_Path.c_str(); }
  const char16_t* GetDiscName() override { return m_Name.c_str(); }
  int ReadStructure() override;
  NmDll::NmVobSubDll::IDVDTitleSetList* GetTitleSetList() override;
  int Select(int titleSet, int programChain, int angle) override;
  void SetOutputPath(const char* pathWithoutSuffix) override;
  int StartRip() override;
  void StopRip() override;
  void Destroy() override;

 private:
  // A thread that is joinable with m_Done set has finished its work and only needs joining.
  bool Ripping() const { return m_Thread.joinable() && !m_Done.load(); }
  void JoinFinished();
  int TryDisc(const std::string& path);
  void CloseDisc();
  void Message(int kind, int value, const std::string& text);

  // The worker calls this for progress, messages and the end, so it must outlive any rip.
  NmDll::NmVobSubDll::IDVDSubRipperCallback* m_Callback = nullptr;
  std::string m_Path;
  std::u16string m_Name;
  dvd_reader_s* m_Dvd = nullptr;
  CDvdTitleSetList m_Tree;
  bool m_HaveTree = false;
  // Indexes into m_Tree, its chain list and the chain's angles; -1 means nothing is selected.
  int m_Set = -1, m_Chain = -1, m_Angle = -1;
  std::string m_Output;
  std::thread m_Thread;
  std::atomic<bool> m_Stop{false};
  std::atomic<bool> m_Done{false};
};

}  // namespace NmTamrix
