/*
 * Builds the soak's library on disk through the material-creation facade. MakeSoakLibrary first
 * writes the raw speech and subtitle files for the wizards, then draws one SShape per material
 * (dialogue count, paragraphs, text or pictures, history, sound kind, rates and lengths) from the
 * caller's generator, and hands each to MakeMtrl. MakeMtrl creates the material, times its
 * dialogues and paragraphs over spanMs, fills text from LineText or pictures from the set Pictures
 * encodes once, writes it, and puts the sound file beside it. Every size and choice is drawn from
 * the one generator in a fixed order, so a seed decides the library.
 */
#include "shell/mainwnd/tests/soak/SoakLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "material/facade/IMtrlInfo.h"
#include "material/vobsubimg/testsupport/SubPacketEncoder.h"
#include "tests/support/SpeechFixture.h"

namespace NmSoak {

namespace {

// Which sound file MakeMtrl puts beside a material: a generated WAV tone, a copy of the speech
// file, or random bytes that cannot be read as sound.
enum ESound { kSound_Tone, kSound_Speech, kSound_Damaged };

// One material to make; rel is its path below the library root and may hold folders, prgps is the
// paragraph count (0 for none), and hist asks for a history file.
struct SShape {
  QString rel;
  int count = 1;
  int prgps = 0;
  bool bitmap = false;
  bool hist = false;
  ESound sound = kSound_Tone;
  int rate = 22050;
  int channels = 1;
  int audioMs = 1000;  // the sound file's length
  int spanMs = 1000;   // where the last dialogue ends: beyond the sound
};

// 16-bit PCM WAV of a tone in syllable-like bursts.
bool WriteToneWav(const QString& path, int rate, int channels, int ms, double hz) {
  // Frames are counted in 64 bits before dividing: 22050 Hz for 1300 ms gives 28665 frames, each
  // of channels 16-bit samples.
  const qint64 frames = static_cast<qint64>(rate) * ms / 1000;
  QByteArray data(static_cast<int>(frames * channels * 2), '\0');
  auto* out = reinterpret_cast<qint16*>(data.data());
  for (qint64 f = 0; f < frames; ++f) {
    const double t = static_cast<double>(f) / rate;
    // The envelope swings between 0 and 1 at 2.7 Hz to make the bursts; with the 9000 peak every
    // sample stays inside qint16, and each further channel is quieter (the second at half).
    const double envelope = 0.5 + 0.5 * std::sin(2 * M_PI * 2.7 * t);
    const double v = 9000 * envelope * std::sin(2 * M_PI * hz * t);
    for (int c = 0; c < channels; ++c)
      out[f * channels + c] = qToLittleEndian(static_cast<qint16>(v / (c + 1)));
  }
  // A 44-byte PCM header: the RIFF size counts everything after its first 8 bytes (36 + data),
  // then a 16-byte fmt chunk (format 1, channels, rate, byte rate rate*channels*2, block size
  // channels*2, 16 bits), then the data chunk's size.
  QByteArray head;
  auto put32 = [&head](quint32 v) { head.append(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [&head](quint16 v) { head.append(reinterpret_cast<const char*>(&v), 2); };
  head.append("RIFF");
  put32(36 + static_cast<quint32>(data.size()));
  head.append("WAVEfmt ");
  put32(16);
  put16(1);
  put16(static_cast<quint16>(channels));
  put32(static_cast<quint32>(rate));
  put32(static_cast<quint32>(rate * channels * 2));
  put16(static_cast<quint16>(channels * 2));
  put16(16);
  head.append("data");
  put32(static_cast<quint32>(data.size()));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  // False when the file cannot be opened or either write comes up short.
  return f.write(head) == head.size() && f.write(data) == data.size();
}

// Five test pictures 44 pixels high and 360 to 428 wide (360 + 17*seed), each a row of word-like
// boxes in colour 2 filled with colour 1; for seed 0 the first box is 20 wide at x 6, the second
// 33 wide at x 35, until x passes width - 40.
std::vector<NmVobSubTest::SSubPacket> Pictures() {
  std::vector<NmVobSubTest::SSubPacket> packets;
  for (int seed = 0; seed < 5; ++seed) {
    NmVobSubTest::SSubPicture pic(360 + 17 * seed, 44, 0);
    int x = 6;
    for (int word = 0; x < pic.width - 40; ++word) {
      const int w = 20 + (seed * 7 + word * 13) % 40;
      pic.FillRect(x, 8, w, 28, 2);
      pic.FillRect(x + 2, 10, w - 4, 24, 1);
      x += w + 9;
    }
    packets.push_back(NmVobSubTest::EncodeSubPacket(pic));
  }
  return packets;
}

// One draw out of nine picks the kind: an empty translation (or "Line i" for the original), a line
// of 180 to 269 w's, a line in mixed scripts, or, for the other six, a short sentence.
QString LineText(int i, std::mt19937_64& rng, bool native) {
  switch (rng() % 9) {
    case 0:
      return native ? QString() : QStringLiteral("Line %1").arg(i);
    case 1:
      return QStringLiteral("Line %1 %2").arg(i).arg(QString(180 + static_cast<int>(rng() % 90), QChar('w')));
    case 2:
      return QStringLiteral("第%1句 — «ça va?»").arg(i);
    default:
      return native ? QStringLiteral("Zeile %1, nicht wahr?").arg(i)
                    : QStringLiteral("Line %1, isn't it?").arg(i);
  }
}

QString MakeMtrl(const QString& root, const SShape& s, const QString& speech, std::mt19937_64& rng,
                 const std::vector<NmVobSubTest::SSubPacket>& pictures, QString* error) {
  const QString path = root + "/" + s.rel;
  // The parent folders are made here because rel may name folders that do not exist yet.
  QDir().mkpath(QFileInfo(path).path());
  // The suffix also names the sound file written beside the material once it is made.
  const QString ext = s.sound == kSound_Speech ? QStringLiteral("ogg") : QStringLiteral("wav");
  std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
  // A non-zero result means the material could not be created; the history name is passed only for
  // shapes with a history.
  if (create->CreateMtrl(path, QFile::encodeName(path), s.prgps, s.count, ext,
                         s.hist ? QByteArray("mha") : QByteArray(),
                         s.bitmap ? NmMtrlInfo::kDilgType_Bmp : NmMtrlInfo::kDilgType_Txt) != 0) {
    *error = "cannot create " + path;
    return QString();
  }
  NmMtrlInfo::IMtrlInfoFixedCreate* fixed = create->GetFixedCreate();
  if (s.bitmap) {
    uint32_t palette[16];
    // Index 1 white and 2 dark grey, the two colours the boxes in Pictures are drawn with; all
    // others black.
    for (int k = 0; k < 16; ++k) palette[k] = k == 1 ? 0xFFFFFF : k == 2 ? 0x202020 : 0x000000;
    const uint32_t custom[4] = {0, 0, 0, 0};
    fixed->SetPalette(palette, false, custom);
  }
  // Dialogues share spanMs evenly: dialogue i starts 7 ms into its slot and ends at 80 % of it, at
  // least 1 ms after its start; for 6 dialogues over 12345 ms the step is 2057.5, dialogue 0 runs
  // 7 to 1646 and dialogue 1 runs 2064 to 3703.
  const double step = static_cast<double>(s.spanMs) / s.count;
  for (int i = 0; i < s.count; ++i) {
    const int begin = static_cast<int>(i * step) + 7;
    const int end = std::max(begin + 1, static_cast<int>((i + 0.8) * step));
    fixed->setDilgBeginMs(i, begin);
    fixed->setDilgEndMs(i, end);
    if (s.bitmap) {
      // Pictures are reused in turn; the translation shows the picture two further on, and one
      // dialogue in four gets none.
      const auto& p = pictures[static_cast<size_t>(i) % pictures.size()];
      fixed->AddOrigBitmap(i, p.bytes.data(), p.Len(), p.param);
      if (rng() % 4 != 0) {
        const auto& q = pictures[static_cast<size_t>(i + 2) % pictures.size()];
        fixed->AddTranBitmap(i, q.bytes.data(), q.Len(), q.param);
      }
    } else {
      fixed->setDilgOrigTxt(i, LineText(i, rng, false));
      fixed->setDilgTranTxt(i, LineText(i, rng, true));
    }
    // About one dialogue in three gets history values 0 to 5 of both kinds.
    if (s.hist && rng() % 3 == 0) {
      create->GetHistCreate()->SetDilgHist(NmMtrlInfo::kHist_Ls, i, static_cast<int>(rng() % 6));
      create->GetHistCreate()->SetDilgHist(NmMtrlInfo::kHist_Pr, i, static_cast<int>(rng() % 6));
    }
  }
  // Paragraph p spans the time of dialogues count*p/prgps up to count*(p+1)/prgps, the first
  // starting at 0 and the last ending at spanMs; for 6 dialogues in 2 paragraphs at step 2057.5
  // that is 0 to 6172 and 6172 to 12345.
  for (int p = 0; p < s.prgps; ++p) {
    const int begin = p == 0 ? 0 : static_cast<int>(static_cast<double>(s.count) * p / s.prgps * step);
    const int end = p == s.prgps - 1
                        ? s.spanMs
                        : static_cast<int>(static_cast<double>(s.count) * (p + 1) / s.prgps * step);
    fixed->setPrgpTimeRange(p, begin, end);
  }
  if (create->WriteMtrl() != 0) {
    *error = "cannot write " + path;
    return QString();
  }
  const QString audio = path + "." + ext;
  bool ok = true;
  if (s.sound == kSound_Speech) {
    ok = QFile::copy(speech, audio);
  } else if (s.sound == kSound_Damaged) {
    QFile f(audio);
    // The damaged sound is 4096 to 8191 random bytes.
    QByteArray junk(4096 + static_cast<int>(rng() % 4096), '\0');
    for (char& c : junk) c = static_cast<char>(rng());
    ok = f.open(QIODevice::WriteOnly) && f.write(junk) == junk.size();
  } else {
    // A tone of 180 to 779 Hz.
    ok = WriteToneWav(audio, s.rate, s.channels, s.audioMs, 180 + static_cast<double>(rng() % 600));
  }
  if (!ok) {
    *error = "cannot write " + audio;
    return QString();
  }
  // On success the path without suffix in native separators; on any failure an empty string with
  // the reason in error.
  return QDir::toNativeSeparators(path);
}

// hh:mm:ss,mmm as SRT writes it: 3830 ms gives 00:00:03,830.
QString SrtTime(int ms) {
  return QStringLiteral("%1:%2:%3,%4")
      .arg(ms / 3600000, 2, 10, QChar('0'))
      .arg(ms / 60000 % 60, 2, 10, QChar('0'))
      .arg(ms / 1000 % 60, 2, 10, QChar('0'))
      .arg(ms % 1000, 3, 10, QChar('0'));
}

// The lines share spanMs evenly, each cue starting 50 ms into its slot and ending 120 ms before
// the next; 4 lines over 9000 ms give a step of 2250 and a first cue of 00:00:00,050 to
// 00:00:02,130.
bool WriteSrt(const QString& path, const QStringList& lines, int spanMs) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QByteArray text;
  const int step = spanMs / static_cast<int>(lines.size());
  for (int i = 0; i < lines.size(); ++i) {
    text += QByteArray::number(i + 1) + "\r\n";
    text += (SrtTime(i * step + 50) + " --> " + SrtTime((i + 1) * step - 120)).toUtf8() + "\r\n";
    text += lines[i].toUtf8() + "\r\n\r\n";
  }
  return f.write(text) == text.size();
}

}  // namespace

SSoakLibrary MakeSoakLibrary(const QString& root, const QString& raw, std::mt19937_64& rng) {
  SSoakLibrary lib;
  QDir().mkpath(root);
  QDir().mkpath(raw);
  // Both ends included: between(1, 2) gives 1 or 2.
  auto between = [&rng](int lo, int hi) {
    return lo + static_cast<int>(rng() % static_cast<quint64>(hi - lo + 1));
  };
  const int rates[] = {8000, 11025, 22050, 32000, 44100, 48000};

  // Raw files for the wizards: speech and its two subtitle files, and a file
  // of the wrong kind.
  const QString speech = NmTest::MakeSpeech(raw, "Speech", NmTest::DefaultSpeechText());
  // The subtitle files are made only beside a speech file, and listed only when both were written.
  if (!speech.isEmpty()) {
    const QStringList target = {"Hello there.", "How are you today?", "The train leaves at nine.",
                                "Thank you very much."};
    const QStringList native = {"Hallo.", "Wie geht es dir heute?", "Der Zug fährt um neun.", "Vielen Dank."};
    if (WriteSrt(raw + "/Speech.en.srt", target, 9000) && WriteSrt(raw + "/Speech.de.srt", native, 9000))
      lib.rawFiles << speech << raw + "/Speech.en.srt" << raw + "/Speech.de.srt";
  }
  QFile notes(raw + "/notes.txt");
  if (notes.open(QIODevice::WriteOnly)) notes.write("not a film\n");
  lib.rawFiles << raw + "/notes.txt";

  std::vector<SShape> shapes;
  // Two tone shapes in three get 1 to min(count, 40) paragraphs; the span is the larger of the
  // sound plus 0.3 to 9 s and 0.6 to 2.2 s a dialogue, so the last dialogue always ends after the
  // sound.
  auto tone = [&](const QString& rel, int count, bool bitmap) {
    SShape s;
    s.rel = rel;
    s.count = count;
    s.bitmap = bitmap;
    s.prgps = rng() % 3 == 0 ? 0 : between(1, std::min(count, 40));
    s.hist = rng() % 2 == 0;
    s.rate = rates[rng() % 6];
    s.channels = between(1, 2);
    s.audioMs = between(1300, 31000);
    s.spanMs = std::max(s.audioMs + between(300, 9000), count * between(600, 2200));
    return s;
  };
  // Two speech materials, one text and one pictures, both of 6 dialogues over 12345 ms with a
  // history.
  if (!speech.isEmpty()) {
    for (bool bitmap : {false, true}) {
      SShape s;
      s.rel = bitmap ? "Speech/Spoken pictures" : "Speech/Spoken lines";
      s.count = 6;
      s.prgps = bitmap ? 3 : 2;
      s.bitmap = bitmap;
      s.hist = true;
      s.sound = kSound_Speech;
      s.spanMs = 12345;
      shapes.push_back(s);
    }
  }
  // The drawn span and paragraphs are replaced: 5000 dialogues over three hours less 4321 ms, in
  // 60 paragraphs.
  SShape film = tone("Film/Whole film", 5000, false);
  film.spanMs = 3 * 3600 * 1000 - 4321;
  film.prgps = 60;
  shapes.push_back(film);
  shapes.push_back(tone("One line", 1, rng() % 2 == 0));
  SShape broken = tone("Broken/Unreadable sound", between(2, 80), rng() % 2 == 0);
  broken.sound = kSound_Damaged;
  shapes.push_back(broken);
  shapes.push_back(tone("Pictures/Long pictures", between(800, 5000), true));
  for (int i = 0; i < 4; ++i) {
    // Sizes spread from a few to thousands.
    const int count =
        std::min(5000, static_cast<int>(std::exp(std::log(5000.0) * (rng() % 1000) / 1000.0)) + 1);
    const QString folder = i == 3 ? QStringLiteral("Deep/er/and deeper/") : QStringLiteral("Mixed/");
    shapes.push_back(tone(folder + QStringLiteral("Tones %1").arg(i + 1), count, rng() % 2 == 0));
  }

  // Encoded once and shared by every picture material.
  const std::vector<NmVobSubTest::SSubPacket> pictures = Pictures();
  for (const SShape& s : shapes) {
    const QString path = MakeMtrl(root, s, speech, rng, pictures, &lib.error);
    // The first failure ends the library: the materials made so far are returned with the reason
    // in error.
    if (path.isEmpty()) return lib;
    lib.materials << path;
    // The damaged material is remembered so the soak knows which one cannot play.
    if (s.sound == kSound_Damaged) lib.unreadable = path;
  }
  return lib;
}

}  // namespace NmSoak
