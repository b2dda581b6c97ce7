#pragma once
// Objects of the subtitle-bitmap and DVD library (Tamrix), made by the factories
// of the entry table in CreationDllIntf.h: IVobSubLoader reads a VobSub pair
// (.idx/.sub), IDVDSubRipper reads a DVD-Video disc's structure and rips one
// angle into an MPEG-PS audio file and a VobSub pair.
//
// Slot order is part of the contract: the program calls these objects through
// their virtual tables, so never reorder, insert or remove an operation. A slot
// marked reserved is kept for the order only and is never called. The library's
// objects have protected, non-virtual destructors and take no destructor slot:
// the loader and the ripper end with their own destroy operation (loader slot 13,
// ripper slot 11); the nodes of the title-set tree belong to the ripper.
//
// Strings: paths and names in char are UTF-8 (the platform's local 8-bit
// encoding); char16_t strings are UTF-16; all are zero-terminated. Pointers a
// getter hands out belong to the object and stay valid until the next call on
// that object (any slot), unless stated otherwise.
//
// Threads: each object is driven from one program thread at a time; separate
// objects may be used on separate threads. The ripper rips on its own thread,
// which makes every callback call; StopRip and Destroy end that thread before
// they return, so no callback comes afterwards. While ripping, only StopRip,
// Destroy and the getters of the disc path and name may be called; the other
// operations answer -1 (or null, or 0).
//
// Ownership: the program owns its IDVDSubRipperCallback and keeps it alive until
// the ripper is destroyed (or given another callback); the library never deletes
// it.
//
// Results: 0 success, -1 a call the object's state does not allow, or one of the
// codes below.

#include <cstdint>

namespace NmDll {
namespace NmVobSubDll {

// Results of IVobSubLoader::Load and SelectLanguage besides 0.
enum EVobSubError : int {
  kVobSubErrUnknown = 0x40000,     // "Unknown error."
  kVobSubErrInternal = 0x40001,    // "Internal dll error."
  kVobSubErrNoInput = 0x40002,     // "Have no input file."
  kVobSubErrOpenIdx = 0x40003,     // "Open .idx file error."
  kVobSubErrOpenSub = 0x40004,     // "Open .sub file error."
  kVobSubErrOpenIfo = 0x40005,     // "Open .ifo file error."
  kVobSubErrParseIdx = 0x40006,    // "Parse .idx file error."
  kVobSubErrNoUnrar = 0x40007,     // "Cannot load unrar.dll." (archives are not read here)
  kVobSubErrBadUnrar = 0x40008,    // "unrar.dll is invalid"
  kVobSubErrOpenRar = 0x40009,     // "Cannot open .rar file."
  kVobSubErrProcessRar = 0x4000a,  // "Cannot process .rar file."
};

// Results of IDVDSubRipper operations and finished codes besides 0.
enum EDVDRipError : int {
  kDvdErrUnknown = 266240,       // "Unknown error."
  kDvdStopped = 266241,          // finished code of a rip ended by StopRip (no text)
  kDvdErrBug = 266242,           // "Programming bug."
  kDvdErrNoDisc = 266243,        // "No disc found ..."
  kDvdErrUnlock = 266244,        // "Cannot unlock disc with aspi."
  kDvdErrLocked = 266245,        // "Some files are still locked. ..."
  kDvdErrNoFile = 266246,        // "Cannot find any file."
  kDvdErrOpenFile = 266247,      // "Cannot open some file. ..."
  kDvdErrReadFile = 266248,      // "Cannot read some file. ..."
  kDvdErrBadPath = 266249,       // "Search path is not a valid dvd path."
  kDvdErrNoVtsPath = 266250,     // "No vts path. Please search dvd path first."
  kDvdErrIfoName = 266252,       // "Invalid ifo file name."
  kDvdErrOpenIfo = 266253,       // "Cannot open ifo file."
  kDvdErrIfoFormat = 266254,     // "Ifo file format error."
  kDvdErrNoVob = 266255,         // "No .vob file found under this folder."
  kDvdErrOpenVob = 266256,       // "Cannot open vob file."
  kDvdErrReadVob = 266257,       // "Cannot read vob file. The disk might be corrupted."
  kDvdErrPgcIndex = 266258,      // "Invalid PGC index for ripping."
  kDvdErrAngleIndex = 266259,    // "Invalid angle index for ripping."
  kDvdErrNoLanguage = 266260,    // "No language ID selected."
  kDvdErrNoCell = 266261,        // "No vobcell selected."
  kDvdErrOpenAudioOut = 266262,  // "Cannot open the audio out file."
  kDvdErrWriteAudio = 266263,    // "Cannot write audio data to file."
  kDvdErrScrambled = 266264,     // "Cannot find vob key. ..."
  kDvdErrBadSector = 266265,     // "Bad sector header encounted. Disc is corrupted."
  kDvdErrNotVideo = 266266,      // "It is not a valid DVD-Video disk."
  kDvdErrSaveSubs = 266267,      // "Cannot save idx/sub file."
  kDvdErrNoSubtitles = 266268,   // "No vob subtitles exists."
};

// Reads one VobSub pair. Load finds the .idx (the path as given, or the path plus
// ".idx" when it has no such suffix) and the .sub beside it. A language is one
// "id:" line of the .idx, in file order; a language without subtitles has none.
// Damaged entries (timestamps that do not parse, packets that end early or whose
// offsets point outside them) are left out and the rest is kept. Subtitles of a
// language are in file order; times are ms from the start of the film.
class IVobSubLoader {
 public:
  // 0: UTF-16 path. Replaces an earlier load; on failure the loader is empty.
  virtual int Load(const char16_t* path) = 0;
  virtual void Close() = 0;            // 1: forgets the loaded pair
  virtual int GetLanguageCount() = 0;  // 2
  // 3: the language's code ("en") and its English name ("English"; the code
  // itself when unknown), each cut to its buffer's size (in char16_t, with the
  // terminating zero). -1 for an index out of range (buffers set to "").
  virtual int GetLanguageInfo(int index, char16_t* code, int codeSize, char16_t* name, int nameSize) = 0;
  // 4: the 16 palette colours (0x00RRGGBB) of the .idx; a grey ramp when it has none.
  virtual void GetPalette(uint32_t palette[16]) = 0;
  // 5: whether the .idx's custom colours are on, and the 4 colours (0x00RRGGBB).
  virtual void GetCustomColors(bool* inUse, uint32_t colors[4]) = 0;
  virtual int SelectLanguage(int index) = 0;  // 6: -1 for an index out of range
  virtual int Reserved7() = 0;                // 7: reserved
  virtual int GetSubtitleCount() = 0;         // 8: of the selected language; 0 when none is selected
  // 9: subtitle i decoded: its rectangle on the screen (x1, y1 exclusive) and its
  // pixels, 32-bit 0xAARRGGBB, (x1 - x0) * (y1 - y0) of them row by row. The custom
  // colours replace the palette's when they are on. -1 (pixels null) for an index
  // out of range or a picture that does not decode.
  virtual int GetImage(int i, int* x0, int* y0, int* x1, int* y1, const uint32_t** pixels) = 0;
  virtual int GetBegin(int i) = 0;  // 10: ms; 0 for an index out of range
  virtual int GetEnd(int i) = 0;    // 11: ms; 0 for an index out of range
  // 12: the subpicture unit as stored (bytes 0-1 its size, bytes 2-3 the offset of
  // its control area, which is also *param); it stays valid until the next Load,
  // Close or Destroy. -1 with null and 0 for an index out of range.
  virtual int GetPacket(int i, const uint8_t** packet, int* length, int* param) = 0;
  virtual void Destroy() = 0;  // 13: deletes the loader

 protected:
  ~IVobSubLoader() = default;
};

// The title-set tree of IDVDSubRipper::GetTitleSetList: read-only nodes owned by
// the ripper, valid until its next ReadStructure or Destroy. Every level gives
// its count (slot 0) and item (slot 1; null for an index out of range).
class IDVDStream {
 public:
  virtual int GetKind() = 0;          // 0: 1 audio, 2 subtitle
  virtual const char* GetName() = 0;  // 1: "English (AC3 2ch)", "French"

 protected:
  ~IDVDStream() = default;
};

class IDVDStreamList {
 public:
  virtual int GetCount() = 0;              // 0: audio streams first, then subtitle streams
  virtual IDVDStream* GetItem(int i) = 0;  // 1

 protected:
  ~IDVDStreamList() = default;
};

class IDVDAngle {
 public:
  virtual int GetLengthSeconds() = 0;  // 0: playing time of the angle's cells
  virtual int GetSizeMB() = 0;         // 1: size of the angle's cells, MB of 2^20 bytes, rounded up

 protected:
  ~IDVDAngle() = default;
};

class IDVDProgramChain {
 public:
  virtual int GetCount() = 0;                            // 0: angles, at least 1
  virtual IDVDAngle* GetItem(int i) = 0;                 // 1
  virtual IDVDStreamList* GetStreamList(int angle) = 0;  // 2: the streams the angle plays

 protected:
  ~IDVDProgramChain() = default;
};

class IDVDTitleSet {
 public:
  virtual int GetCount() = 0;                    // 0: program chains
  virtual IDVDProgramChain* GetItem(int i) = 0;  // 1

 protected:
  ~IDVDTitleSet() = default;
};

class IDVDTitleSetList {
 public:
  virtual int GetCount() = 0;                // 0: title sets (VTS 1 is item 0)
  virtual IDVDTitleSet* GetItem(int i) = 0;  // 1

 protected:
  ~IDVDTitleSetList() = default;
};

// Program side; called on the ripper's thread. Every operation returns 0.
class IDVDSubRipperCallback {
 public:
  // 0: kind 0 note, 1 warning, 2 error, 3 fatal error; value a code or a count;
  // UTF-8 text ending in "\n".
  virtual int Message(int kind, int value, const char* text) = 0;
  virtual int Progress(double fraction) = 0;   // 1: sectors read / sectors of the angle, 0 to 1
  virtual int Finished(int code) = 0;          // 2: 0 done, kDvdStopped, or an error code
  virtual ~IDVDSubRipperCallback() = default;  // 3
};

// Finds a disc, reads its structure and rips one angle. Ripping writes the
// output path + ".vob" (every audio pack of the angle, as MPEG-PS), ".sub" and
// ".idx" (every subtitle stream of the program chain, one language each, with
// the chain's palette). Time stamps are made continuous across the angle's
// cells, and the subtitles' times count from the first audio sample of the .vob,
// which is where a decoder of the .vob starts: a picture shows with its speech.
// A scrambled disc is not ripped (kDvdErrScrambled). Unreadable or damaged
// sectors are skipped with a warning; a long run of them ends the rip with
// kDvdErrReadVob or kDvdErrBadSector. The files written up to an error or a stop
// are complete files (the .idx lists the subtitles written so far), except
// after a failed write (a full disk): then the three files are removed before
// Finished. The three files are always new files: a name in use is not taken.
class IDVDSubRipper {
 public:
  virtual void SetCallback(IDVDSubRipperCallback* callback) = 0;  // 0: null for none
  // 1: path null or empty: looks for a DVD-Video disc among the mounted volumes
  // and the optical drives; otherwise uses the path: a folder holding VIDEO_TS,
  // the VIDEO_TS folder itself, an ISO image or a device. The first disc found is
  // kept: kDvdErrNoDisc, kDvdErrBadPath or kDvdErrNotVideo when none is.
  virtual int SearchDisc(const char* path) = 0;
  virtual int Reserved2() = 0;                      // 2: reserved
  virtual const char* GetDiscPath() = 0;            // 3: "" before a successful search
  virtual const char16_t* GetDiscName() = 0;        // 4: the volume name, or the folder's name
  virtual int ReadStructure() = 0;                  // 5: reads the IFO files of the disc
  virtual IDVDTitleSetList* GetTitleSetList() = 0;  // 6: null before ReadStructure succeeded
  // 7: indices within the tree; kDvdErrPgcIndex or kDvdErrAngleIndex when out of range.
  virtual int Select(int titleSet, int programChain, int angle) = 0;
  virtual void SetOutputPath(const char* pathWithoutSuffix) = 0;  // 8
  // 9: starts ripping on the ripper's thread; -1 while ripping, kDvdErrNoCell
  // without a selection, kDvdErrOpenAudioOut (the .vob) or kDvdErrSaveSubs (the
  // .idx or .sub) when a file cannot be created or one of that name exists; no
  // file is left behind then. A rip whose end has been reported is not ripping.
  // The thread's end is reported with Finished.
  virtual int StartRip() = 0;
  virtual void StopRip() = 0;  // 10: ends a rip with Finished(kDvdStopped); nothing when idle
  virtual void Destroy() = 0;  // 11: stops and deletes the ripper

 protected:
  ~IDVDSubRipper() = default;
};

}  // namespace NmVobSubDll
}  // namespace NmDll
