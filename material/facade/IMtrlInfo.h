#pragma once
// The material facade: the only way the rest of the program reads, edits, saves
// and creates learning materials.
//
// A material is a file group named after its material path (a file path without
// extension): path + ".mf2" (dialogues and paragraphs), path + "." + the audio
// extension stored in the fixed file ("ogg"), path + "." + the history extension
// (per user, default "mha").
//
// Ownership: CreateMtrlInfo() and CreateMtrlInfoCreate() make objects the caller
// deletes. The interfaces a facade hands out (GetFixed, GetHist, GetModify,
// GetFixedCreate, GetHistCreate) belong to it, stay the same objects for its
// whole life and must not be deleted; while no material is open they answer the
// values of an unloaded material.
// Threads: a facade and everything it hands out are used on the event thread only.
// Results: 0, -1, or a material error code (MtrlErrors.h). Nothing throws.

#include "material/history/IMtrlInfoHist.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace NmMtrlInfo {

// Dialogue types (GetDilgType) and kinds (GetDilgKind: 2 for any other type).
enum EDilgType { kDilgType_Txt = 0, kDilgType_Bmp = 1, kDilgType_Other = 2 };

// The fixed part of the open material: dialogues, paragraphs, audio length.
// Dialogue and paragraph indices count from 0. While nothing is open the
// getters answer 0, empty texts or -1, and GetAudioDurMs() answers 10.
class IMtrlInfoFixed {
 public:
  virtual ~IMtrlInfoFixed() = default;
  virtual int GetDilgType() const = 0;
  virtual int GetDilgKind() const = 0;
  virtual int GetDilgCount() const = 0;
  virtual int GetAudioDurMs() const = 0;
  // Stores the duration in the header (written by the next save) and rebuilds
  // the paragraph-to-dialogue table.
  virtual int SetAudioDurMs(int ms) = 0;
  virtual int GetPrgpCount() const = 0;
  virtual int GetPrgpDilgRange(int prgp, int* first, int* last) const = 0;
  virtual int GetPrgpTimeRange(int prgp, int* beginMs, int* endMs) const = 0;
  virtual bool HasOrigDilg() const = 0;
  virtual bool HasTranDilg() const = 0;
  virtual bool HasDilgExtra() const = 0;
  virtual int getDilgBeginMs(int i) const = 0;  // -1 when out of range
  virtual int getDilgEndMs(int i) const = 0;
  virtual QString getDilgOrigTxt(int i) const = 0;
  virtual QString getDilgTranTxt(int i) const = 0;
  // Subtitle images (bitmap materials): 32-bit pixels, bytes blue, green, red,
  // alpha, the colours weighted by alpha (premultiplied), rows from the top without gaps, scaled for
  // targetWidth. The pixels belong to the material and stay valid until the next image request. -1 (width and
  // height 0) when there is no image.
  virtual int GetDilgOrigImage(int i, int targetWidth, const unsigned char** pixels, int* width,
                               int* height) = 0;
  virtual int GetDilgTranImage(int i, int targetWidth, const unsigned char** pixels, int* width,
                               int* height) = 0;
  // As above, with the subtitle's colours moved towards color (0xRRGGBB).
  virtual int GetDilgOrigImageColor(int i, int targetWidth, unsigned int color, const unsigned char** pixels,
                                    int* width, int* height) = 0;
  virtual int GetDilgTranImageColor(int i, int targetWidth, unsigned int color, const unsigned char** pixels,
                                    int* width, int* height) = 0;
};

// Edits of the open material, with merging of repeated changes, brackets, undo
// and redo. Every editing operation answers 0; index errors have no effect on
// the material but the command is recorded all the same.
class IMtrlInfoModify {
 public:
  virtual ~IMtrlInfoModify() = default;
  // more: whether the list just used still holds a step; ms: where the change
  // happened, -1 when nothing was done or it has no position.
  virtual int Undo(bool* more, int* ms) = 0;
  virtual int Redo(bool* more, int* ms) = 0;
  virtual int ClearUndoRedoList() = 0;
  // Everything between BeginCommand and EndCommand is one undo step.
  virtual int BeginCommand() = 0;
  virtual int EndCommand() = 0;
  virtual int InsertDialogue(int i, int beginMs, int endMs) = 0;
  virtual int DelDialogue(int i) = 0;
  virtual int setDilgBeginMs(int i, int ms) = 0;
  virtual int setDilgEndMs(int i, int ms) = 0;
  virtual int AdjustGroupTime(int first, int last, int shiftMs) = 0;
  virtual int setDilgOrigTxt(int i, const QString& text) = 0;
  virtual int setDilgTranTxt(int i, const QString& text) = 0;
  virtual int setDilgOrigBitmapIndx(int i, int number) = 0;
  virtual int setDilgTranBitmapIndx(int i, int number) = 0;
  virtual int getDilgOrigBitmapIndx(int i) const = 0;
  virtual int getDilgTranBitmapIndx(int i) const = 0;
  // Splits the paragraph that holds ms at ms.
  virtual int InsertPrgp(int ms) = 0;
  // Merges paragraphs first to last into first; nothing when first >= last.
  virtual int MergePrgp(int first, int last) = 0;
  virtual int getPrgpEndMs(int prgp, int* ms) const = 0;
  // Moves the delimiter between paragraph prgp and the next one.
  virtual int SetPrgpDelimitMs(int prgp, int ms) = 0;
};

// SaveHist's answer while the fixed part holds unsaved dialogue or paragraph
// changes.
constexpr int kHistSave_FixedPending = 1;

// The facade. Opening another material first closes the open one (without
// saving: the caller saves first).
class IMtrlInfo {
 public:
  virtual ~IMtrlInfo() = default;
  virtual IMtrlInfoFixed* GetFixed() = 0;
  virtual IMtrlInfoHist* GetHist() = 0;
  virtual IMtrlInfoModify* GetModify() = 0;
  virtual bool IsOpened() const = 0;
  // History extension (without the dot) of later opens; default "mha".
  virtual void SetHistExt(const QByteArray& ext) = 0;
  // path: the material path; path8: its 8-bit form. 0 or a material error code;
  // the facade is open only after full success.
  virtual int LoadFromMtrlFile(const QString& path, const QByteArray& path8) = 0;
  virtual void CloseMtrl() = 0;
  // Updates the fixed file and writes the history; both are tried. 0, or the
  // code of the first that failed (logged too); the material stays open with
  // its changes kept, so a later save can still write them.
  virtual int SaveMtrl() = 0;
  // Opens the same material again from its files, dropping unsaved changes.
  virtual int ReloadMtrl() = 0;
  // Writes the history file alone (marks, positions, study times) when it
  // changed; never the fixed file. While dialogues or paragraphs have unsaved
  // changes it writes nothing and answers kHistSave_FixedPending: the history's
  // records must stay in step with the fixed file on disk (SaveMtrl writes
  // both). Otherwise 0, or the write's material error code (the changes stay
  // in memory for the next save).
  [[nodiscard]] virtual int SaveHist() = 0;
  // Called after each change of the open material's history (not by opening
  // or closing); empty: none.
  virtual void SetHistChangedHook(std::function<void()> hook) = 0;
  virtual QString GetAudioFilePath() const = 0;
  virtual QString GetMtrlName() const = 0;
  virtual QString GetMtrlPath() const = 0;
};

// Filling a new material's fixed part. Operations that do not fit the
// material's dialogue type do nothing and answer 0.
class IMtrlInfoFixedCreate {
 public:
  virtual ~IMtrlInfoFixedCreate() = default;
  virtual int setPrgpTimeRange(int prgp, int beginMs, int endMs) = 0;
  virtual int setDilgBeginMs(int i, int ms) = 0;
  virtual int setDilgEndMs(int i, int ms) = 0;
  virtual int setDilgOrigTxt(int i, const QString& text) = 0;
  virtual int setDilgTranTxt(int i, const QString& text) = 0;
  // Each name is cut to 15 characters.
  virtual int SetStreamNames(const QString& origShort, const QString& origLong, const QString& tranShort,
                             const QString& tranLong) = 0;
  virtual int SetPalette(const uint32_t palette[16], bool customInUse, const uint32_t customColors[4]) = 0;
  // Appends a DVD subpicture packet as dialogue i's target (native) bitmap.
  virtual int AddOrigBitmap(int i, const unsigned char* packet, int length, int param) = 0;
  virtual int AddTranBitmap(int i, const unsigned char* packet, int length, int param) = 0;
};

// Filling a new material's history.
// Creation facade, used once per new material: CreateMtrl, the setters, WriteMtrl.
class IMtrlInfoCreate {
 public:
  virtual ~IMtrlInfoCreate() = default;
  virtual IMtrlInfoFixedCreate* GetFixedCreate() = 0;
  // Null unless CreateMtrl was given a history extension.
  virtual IMtrlInfoHistCreate* GetHistCreate() = 0;
  // Prepares the material in memory: prgpCount paragraphs, each from 0 to the
  // end of the audio (0 makes one), dilgCount empty dialogues of dilgType; the
  // audio extension is stored when it has at most 3 characters; a history is
  // prepared only for a non-empty histExt.
  virtual int CreateMtrl(const QString& path, const QByteArray& path8, int prgpCount, int dilgCount,
                         const QString& audioExt, const QByteArray& histExt, int dilgType) = 0;
  // Writes the fixed file and then the history; the first failure's code or 0.
  virtual int WriteMtrl() = 0;
};

IMtrlInfo* CreateMtrlInfo();
IMtrlInfoCreate* CreateMtrlInfoCreate();

// The material file extension given to the library ("mf2").
QString GetMtrlExt();

// The major version of path + "." + ext (magic "MTFH", then the i16 version),
// or 0 when the file cannot be opened, is short or has another magic.
int GetMtrlFileVersion(const QString& path, const QString& ext);

}  // namespace NmMtrlInfo
