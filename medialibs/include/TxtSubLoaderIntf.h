#pragma once
// The text-subtitle loader of the Bexlin library (.srt, .ssa, .ass), made and
// destroyed by entries 3 and 4 of its table (CreationDllIntf.h).
//
// Slot order is part of the contract: the program calls the loader through its
// virtual table, so never reorder, insert or remove an operation. Slots 2 and 3
// are reserved and never called. The destructor is protected and non-virtual and
// takes no slot: a loader is destroyed only by the table's DestroyLoader.
//
// Strings cross the interface as UTF-16 (char16_t), zero-terminated. The loader
// decides the file's character set itself and hands out every text as UTF-16.
// GetText's pointer belongs to the loader and stays valid until the next call on
// that loader (any slot): the caller copies the text at once.
// Threads: a loader is driven from one thread at a time; separate loaders may be
// used on separate threads.
//
// Entries are in file order (not sorted by time); times are milliseconds from
// the start of the film. A text's lines are separated by "\n"; formatting tags,
// drawings and escapes are removed.

namespace NmDll {
namespace NmTxtSubsLoader {

// Results of Load besides 0.
enum ETxtSubError : int {
  kTxtSubErrUnknown = 0x40000,  // "Unknown error!"
  kTxtSubErrNoInput = 0x40001,  // "Have no input file!"
  kTxtSubErrParse = 0x40002,    // "Parsing subtitle file error!"
};

class ITxtSubLoader {
 public:
  // 0: reads the subtitle file at path. charset names the file's character set
  // (an iconv name such as "GB18030"); empty lets the loader detect it, which is
  // what the program does. Replaces the entries of an earlier load; on failure
  // the loader is left empty and the result is one of ETxtSubError.
  virtual int Load(const char16_t* path, const char16_t* charset) = 0;
  // 1: drops all entries.
  virtual void Clear() = 0;
  // 2, 3: reserved.
  virtual void Reserved2() {}
  virtual void Reserved3() {}
  // 4: number of entries.
  virtual int GetCount() = 0;
  // 5, 6: begin and end of entry i in ms; 0 for an index out of range.
  virtual int GetBegin(int i) = 0;
  virtual int GetEnd(int i) = 0;
  // 7: text of entry i; an empty string for an index out of range.
  virtual const char16_t* GetText(int i) = 0;

 protected:
  ~ITxtSubLoader() = default;
};

}  // namespace NmTxtSubsLoader
}  // namespace NmDll
