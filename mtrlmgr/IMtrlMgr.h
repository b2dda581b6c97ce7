#pragma once
// The material library: an in-memory tree mirroring the folder tree under a
// library root. Every folder below a root is a library; every file in a folder
// whose suffix is the material suffix ("mf2") is a material, known by its path
// without the suffix (folder + separator + name).
//
// Item kinds: 0 root, 1 library (folder), 2 material. Libraries precede
// materials among a node's children; both are ordered by name ignoring case.
// Paths cross the interface as QString with native separators and are compared
// without regard to case.
//
// Ownership: items are owned by their parent, roots by the manager; deleting the
// manager deletes the whole tree. Items handed out stay owned by the tree and are
// valid until the next Refresh/RefreshLib of a node above them.
// Threads: not thread-safe; use from one thread (the event thread).

#include <QString>
#include <memory>

namespace NmMtrlMgr {

enum EMtrlMgrItemType { kItem_Root = 0, kItem_Lib = 1, kItem_Mtrl = 2 };

class IMtrlMgrItem {
 public:
  virtual int GetType() const = 0;
  virtual QString GetName() const = 0;
  virtual QString GetPath() const = 0;
  virtual int GetChildCount() const = 0;
  // Null when i is outside 0 to count-1.
  virtual IMtrlMgrItem* GetChild(int i) const = 0;
  virtual IMtrlMgrItem* GetParent() const = 0;
  virtual ~IMtrlMgrItem() = default;
};

class IMtrlMgr {
 public:
  virtual int SetMtrlSuffix(const QString& suffix) = 0;
  // Appends a root for the folder and scans it; 0, or -1 when the scan of any
  // folder failed (the root is appended in either case).
  virtual int AddRoot(const QString& path) = 0;
  // The path given last to AddRoot.
  virtual QString GetRootPath() const = 0;
  // Rescans the roots in order until one rescan succeeds; 0 then, else -1.
  virtual int Refresh() = 0;
  // Rescans the root or library with that path; 0 when it was found.
  virtual int RefreshLib(const QString& path) = 0;
  // Adds a material by its fixed-file path (folder + name + ".mf2") to the
  // library holding it, creating the library node when the folder is new. 0 or -1
  // (not a material file, outside every root, or already listed).
  virtual int AddMtrl(const QString& fixedFilePath) = 0;
  virtual int GetRootCount() const = 0;
  // Null outside 0 to count-1.
  virtual IMtrlMgrItem* GetRoot(int i) const = 0;
  // The item with that path (a material by its path without suffix), or null.
  virtual IMtrlMgrItem* FindItem(const QString& path) const = 0;
  virtual ~IMtrlMgr() = default;
};

// A new, empty manager, the caller's.
[[nodiscard]] std::unique_ptr<IMtrlMgr> CreateMtrlMgr();

class CMtrlMgrUtils {
 public:
  // Materials in the item's subtree (1 for a material). The first material met
  // in depth-first order is stored into *first when first is given and *first is
  // still null.
  static int GetTotalMtrlCount(const IMtrlMgrItem* item, const IMtrlMgrItem** first = nullptr);
  // Sum over all roots.
  static int GetTotalMtrlCount(const IMtrlMgr* mgr, const IMtrlMgrItem** first = nullptr);
  // The material with that path (without suffix), or null. Unlike FindItem it
  // is not stopped by a library folder of the same name beside the material.
  static const IMtrlMgrItem* FindMtrl(const IMtrlMgr* mgr, const QString& path);
};

}  // namespace NmMtrlMgr
