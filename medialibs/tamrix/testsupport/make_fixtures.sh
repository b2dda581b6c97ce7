#!/usr/bin/env bash
# make_fixtures.sh DIR [SECONDS]: the tests' media, made in a few seconds.
#   DIR/film.mpg          NTSC DVD MPEG-PS, SECONDS long (default 6), mono, a tone from
#                         1.0 to 2.5 s of every 6 seconds (the first English line) and
#                         two subtitle streams (en: sub 0, fr: sub 1) from en.srt/fr.srt
#   DIR/plain.mpg         the same film without subtitles
#   DIR/pair.idx, .sub    a VobSub pair of both streams (en index 0, fr index 1)
#                         with a palette line and the subtitles' own times
#   DIR/disc/VIDEO_TS     title set 1: one program chain of two cells (the film
#                         twice, so its clock restarts), subtitles en and fr;
#                         title set 2: the plain film, no subtitles
#   DIR/disc.iso          the same disc as an ISO image, volume "TESTDISC"
# SECONDS > 6 repeats the subtitles every 6 seconds.
set -euo pipefail
dir="$1"
secs="${2:-6}"
mkdir -p "$dir"
cd "$dir"
export HOME="$PWD/home" VIDEO_FORMAT=NTSC
mkdir -p "$HOME/.spumux"
cp /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf "$HOME/.spumux/"

stamp() { printf '%02d:%02d:%02d,%03d' $(($1 / 3600000)) $(($1 / 60000 % 60)) $(($1 / 1000 % 60)) $(($1 % 1000)); }
# Subtitles per 6-second block: en at 1.0-2.5 and 4.0-5.0 s, fr at 1.2-2.0 and 3.0-4.5 s.
: > en.srt
: > fr.srt
n=0
for ((t = 0; t + 6 <= secs; t += 6)); do
  b=$((t * 1000))
  for cue in "en 1000 2500 Hello there" "en 4000 5000 Second line" "fr 1200 2000 Bonjour" "fr 3000 4500 Deuxieme"; do
    set -- $cue
    n=$((n + 1))
    printf '%d\n%s --> %s\n%s\n\n' "$n" "$(stamp $((b + $2)))" "$(stamp $((b + $3)))" "${*:4}" >> "$1.srt"
  done
done

ffmpeg -v error -y -f lavfi -i "testsrc=size=720x480:rate=30000/1001:d=$secs" \
  -f lavfi -i "aevalsrc=if(between(mod(t\\,6)\\,1\\,2.5)\\,0.5*sin(2*PI*440*t)\\,0):s=48000:d=$secs" \
  -target ntsc-dvd -b:v 1M plain.mpg
for l in en fr; do
  cat > "$l.xml" <<XML
<subpictures><stream><textsub filename="$l.srt" characterset="UTF-8" fontsize="28.0"
 font="LiberationSans-Regular.ttf" horizontal-alignment="center" vertical-alignment="bottom"
 left-margin="60" right-margin="60" top-margin="20" bottom-margin="30" subtitle-fps="29.97"
 movie-fps="29.97" movie-width="720" movie-height="478"/></stream></subpictures>
XML
done
spumux -s0 en.xml < plain.mpg > en.mpg 2> spumux.log
spumux -s1 fr.xml < en.mpg > film.mpg 2>> spumux.log

# One extraction per stream, then both into one pair: the second stream's
# substream ids become 0x21 and its positions move behind the first's.
for i in 0 1; do
  ffmpeg -v error -y -i film.mpg -map 0:s:$i -c:s copy "s$i.mkv"
  mkvextract "s$i.mkv" tracks "0:s$i.idx" > /dev/null
done
python3 - <<'PY'
import re
def srt_begins(name):
    out = []
    for m in re.finditer(r"(\d+):(\d+):(\d+),(\d+) -->", open(name).read()):
        h, mi, s, ms = map(int, m.groups())
        out.append(((h * 60 + mi) * 60 + s) * 1000 + ms)
    return out
def positions(name):
    return [int(m.group(1), 16) for m in re.finditer(r"filepos: ([0-9a-fA-F]+)", open(name).read())]
sub0 = bytearray(open("s0.sub", "rb").read())
sub1 = bytearray(open("s1.sub", "rb").read())
for off in range(0, len(sub1), 2048):
    p = off + 14 + (sub1[off + 13] & 7)
    if sub1[p:p + 4] == b"\x00\x00\x01\xbd":
        sub1[p + 9 + sub1[p + 8]] = 0x21
open("pair.sub", "wb").write(sub0 + sub1)
idx = ["# VobSub index file, v7 (do not modify this line!)", "size: 720x480",
       "palette: 000000, ffffff, 808080, ff0000, 00ff00, 0000ff, ffff00, 00ffff, ff00ff, 101010, "
       "202020, 303030, 404040, 505050, 606060, 707070",
       "custom colors: OFF, tridx: 0000, colors: 000000, ffffff, 808080, 000000", "langidx: 0", ""]
def ts(ms):
    return "%02d:%02d:%02d:%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)
for index, (lang, idxname, shift) in enumerate([("en", "s0.idx", 0), ("fr", "s1.idx", len(sub0))]):
    idx.append("id: %s, index: %d" % (lang, index))
    for begin, pos in zip(srt_begins(lang + ".srt"), positions(idxname)):
        idx.append("timestamp: %s, filepos: %09x" % (ts(begin), pos + shift))
    idx.append("")
open("pair.idx", "w").write("\n".join(idx))
PY

cat > dvd.xml <<XML
<dvdauthor dest="disc">
  <vmgm />
  <titleset>
    <titles>
      <audio lang="en"/>
      <subpicture lang="en"/>
      <subpicture lang="fr"/>
      <pgc><vob file="film.mpg"/><vob file="film.mpg"/></pgc>
    </titles>
  </titleset>
  <titleset>
    <titles>
      <pgc><vob file="plain.mpg"/></pgc>
    </titles>
  </titleset>
</dvdauthor>
XML
rm -rf disc
dvdauthor -x dvd.xml > dvdauthor.log 2>&1
genisoimage -quiet -dvd-video -V TESTDISC -o disc.iso disc
rm -f en.mpg s0.* s1.* ./*.xml
