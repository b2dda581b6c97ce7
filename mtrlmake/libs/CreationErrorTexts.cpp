/*
 * Turns the result codes of the creation libraries into messages for the learner. Each library
 * gets its own table pairing a code with an English text marked for translation under that
 * library's context, and each public getter hands its table and context to NmApp::CodeText. The
 * tables stay apart because codes overlap between libraries: the text-subtitle and VobSub loaders
 * both begin at 0x40000 with different meanings. A caller must therefore pick the getter of the
 * library that returned the code, or it gets the wrong text.
 */
#include "mtrlmake/libs/CreationErrorTexts.h"

#include <QCoreApplication>

#include "foundation/base/CodeText.h"

namespace NmDll {

namespace {

using NmApp::SCodeText;

// Codes of the audio converter and provider, running without gaps from 0x3000001 to 0x3000013; 0
// has no row. A new code needs a row here and a matching update of the range stated in the header.
const SCodeText kFfmpegTexts[] = {
    {0x3000001, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Internal error.")},
    {0x3000002, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Cannot open input file.")},
    {0x3000003, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Unupported file formate.")},
    {0x3000004, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Unknown codec.")},
    {0x3000005, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Invalid codec type.")},
    {0x3000006, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Cannot find input stream.")},
    {0x3000007, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Cannot find input audio track.")},
    {0x3000008, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Cannot find decoder.")},
    {0x3000009, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Cannot open decoder.")},
    {0x300000a, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Failed to decode audio.")},
    {0x300000b, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Cannot find output format.")},
    {0x300000c, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Cannot create audio file.")},
    {0x300000d, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Cannot init resample context.")},
    {0x300000e, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Cannot convert sample format.")},
    {0x300000f, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Write file error.")},
    {0x3000010, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Unsupported output codec.")},
    {0x3000011, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Cannot open output codec.")},
    {0x3000012, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: No input stream for one output stream.")},
    {0x3000013, QT_TRANSLATE_NOOP("TFFmpeg", "AudioConvert: Decoding error.")},
};

// The text-subtitle loader's codes. They reuse the numbers of the VobSub table below, so the two
// tables must not be merged into one lookup.
const SCodeText kTxtSubTexts[] = {
    {0x40000, QT_TRANSLATE_NOOP("CErrorProcessing", "Unknown error!")},
    {0x40001, QT_TRANSLATE_NOOP("CErrorProcessing", "Have no input file!")},
    {0x40002, QT_TRANSLATE_NOOP("CErrorProcessing", "Parsing subtitle file error!")},
};

// Same base 0x40000 as the text-subtitle table, but equal codes mean other things: 0x40002, for
// example, is a parse error in the text-subtitle table and a missing input file here.
const SCodeText kVobSubTexts[] = {
    {0x40000, QT_TRANSLATE_NOOP("TVobSubLoader", "Unknown error.")},
    {0x40001, QT_TRANSLATE_NOOP("TVobSubLoader", "Internal dll error.")},
    {0x40002, QT_TRANSLATE_NOOP("TVobSubLoader", "Have no input file.")},
    {0x40003, QT_TRANSLATE_NOOP("TVobSubLoader", "Open .idx file error.")},
    {0x40004, QT_TRANSLATE_NOOP("TVobSubLoader", "Open .sub file error.")},
    {0x40005, QT_TRANSLATE_NOOP("TVobSubLoader", "Open .ifo file error.")},
    {0x40006, QT_TRANSLATE_NOOP("TVobSubLoader", "Parse .idx file error.")},
    {0x40007, QT_TRANSLATE_NOOP("TVobSubLoader", "Cannot load unrar.dll.")},
    {0x40008, QT_TRANSLATE_NOOP("TVobSubLoader", "unrar.dll is invalid")},
    {0x40009, QT_TRANSLATE_NOOP("TVobSubLoader", "Cannot open .rar file.")},
    {0x4000a, QT_TRANSLATE_NOOP("TVobSubLoader", "Cannot process .rar file.")},
};

// Written in decimal, like kDvdRipStoppedByUser in the header. 266241 (that stop code) and 266251
// have no row here, so the run of codes has two gaps.
const SCodeText kDvdRipperTexts[] = {
    {266240, QT_TRANSLATE_NOOP("TDVDRipper", "Unknown error.")},
    {266242, QT_TRANSLATE_NOOP("TDVDRipper", "Programming bug.")},
    {266243, QT_TRANSLATE_NOOP("TDVDRipper",
                               "No disc found\n Put DVD disc into drive, click SearchDVD button again.")},
    {266244, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot unlock disc with aspi.")},
    {266245, QT_TRANSLATE_NOOP("TDVDRipper", "Some files are still locked. Try to unlock with a player.")},
    {266246, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot find any file.")},
    {266247, QT_TRANSLATE_NOOP(
                 "TDVDRipper",
                 "Cannot open some file. Maybe those files are still locked. Try to unlock with a player.")},
    {266248, QT_TRANSLATE_NOOP(
                 "TDVDRipper",
                 "Cannot read some file. Maybe those files are still locked. Try to unlock with a player.")},
    {266249, QT_TRANSLATE_NOOP("TDVDRipper", "Search path is not a valid dvd path.")},
    {266250, QT_TRANSLATE_NOOP("TDVDRipper", "No vts path. Please search dvd path first.")},
    {266252, QT_TRANSLATE_NOOP("TDVDRipper", "Invalid ifo file name.")},
    {266253, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot open ifo file.")},
    {266254, QT_TRANSLATE_NOOP("TDVDRipper", "Ifo file format error.")},
    {266255, QT_TRANSLATE_NOOP("TDVDRipper", "No .vob file found under this folder.")},
    {266256, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot open vob file.")},
    {266257, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot read vob file. The disk might be corrupted.")},
    {266258, QT_TRANSLATE_NOOP("TDVDRipper", "Invalid PGC index for ripping.")},
    {266259, QT_TRANSLATE_NOOP("TDVDRipper", "Invalid angle index for ripping.")},
    {266260, QT_TRANSLATE_NOOP("TDVDRipper", "No language ID selected.")},
    {266261, QT_TRANSLATE_NOOP("TDVDRipper", "No vobcell selected.")},
    {266262, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot open the audio out file.")},
    {266263, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot write audio data to file.")},
    {266264, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot find vob key. Please use another DVD ripping software")},
    {266265, QT_TRANSLATE_NOOP("TDVDRipper", "Bad sector header encounted. Disc is corrupted.")},
    {266266, QT_TRANSLATE_NOOP("TDVDRipper", "It is not a valid DVD-Video disk.")},
    {266267, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot save idx/sub file.")},
    {266268, QT_TRANSLATE_NOOP("TDVDRipper", "No vob subtitles exists.")},
};

}  // namespace

// Each getter passes the same context string that its table's texts were marked with in
// QT_TRANSLATE_NOOP, because Qt finds a translation only under the context it was marked with.
// Renaming one without the other leaves that library's messages untranslated.
QString FfmpegErrorText(int code) { return NmApp::CodeText("TFFmpeg", kFfmpegTexts, code); }
QString TxtSubLoaderErrorText(int code) { return NmApp::CodeText("CErrorProcessing", kTxtSubTexts, code); }
QString VobSubLoaderErrorText(int code) { return NmApp::CodeText("TVobSubLoader", kVobSubTexts, code); }
QString DvdRipperErrorText(int code) { return NmApp::CodeText("TDVDRipper", kDvdRipperTexts, code); }

}  // namespace NmDll
