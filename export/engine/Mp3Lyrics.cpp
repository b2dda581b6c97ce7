/*
 * Writes an ID3v2 tag into an existing MP3 file through TagLib: the title, and, when there are
 * lines, one SYLT frame timed in absolute milliseconds plus one USLT frame with the joined script.
 */
#include "export/engine/Mp3Lyrics.h"

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/synchronizedlyricsframe.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <QFile>

namespace NmSoundExportMp3 {

namespace {

// Passes text through UTF-8 so that the frames, created as UTF-8, keep characters beyond ASCII.
TagLib::String Text(const QString& text) { return TagLib::String(text.toStdString(), TagLib::String::UTF8); }

const TagLib::ByteVector kLanguage("und", 3);

}  // namespace

bool WriteMp3Lyrics(const QString& path, const QString& title, const std::vector<SLyricLine>& lines) {
  const QByteArray name = QFile::encodeName(path);
  TagLib::MPEG::File file(name.constData(), false);
  if (!file.isValid()) return false;
  // true makes TagLib create the ID3v2 tag when the file has none yet.
  TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
  tag->setTitle(Text(title));
  if (!lines.empty()) {
    TagLib::ID3v2::SynchronizedLyricsFrame::SynchedTextList synched;
    QString script;
    for (const SLyricLine& line : lines) {
      synched.append(TagLib::ID3v2::SynchronizedLyricsFrame::SynchedText(static_cast<unsigned>(line.ms),
                                                                         Text(line.text)));
      // A blank line between dialogues; trimmed() below drops the last pair, so the lines A and B
      // give "A\n\nB".
      script += line.text + QStringLiteral("\n\n");
    }
    auto* sylt = new TagLib::ID3v2::SynchronizedLyricsFrame(TagLib::String::UTF8);
    sylt->setLanguage(kLanguage);
    sylt->setTimestampFormat(TagLib::ID3v2::SynchronizedLyricsFrame::AbsoluteMilliseconds);
    sylt->setType(TagLib::ID3v2::SynchronizedLyricsFrame::Lyrics);
    sylt->setSynchedText(synched);
    tag->addFrame(sylt);
    auto* uslt = new TagLib::ID3v2::UnsynchronizedLyricsFrame(TagLib::String::UTF8);
    uslt->setLanguage(kLanguage);
    uslt->setText(Text(script.trimmed()));
    tag->addFrame(uslt);
  }
  // StripOthers drops every other tag kind from the file, so only this ID3v2 tag stays; false when
  // TagLib cannot write the file.
  return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers);
}

}  // namespace NmSoundExportMp3
