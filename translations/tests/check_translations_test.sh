#!/usr/bin/env bash
# Runs the translation check over a tiny source tree: it passes when every text
# is translated, and fails listing the context and source of a new text without
# a translation, of a translation that drops its %1, and of an entry whose text
# left the sources, and of a text handed to a translating helper without
# QT_TRANSLATE_NOOP; --update writes the new text as an unfinished entry.
set -uo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

mkdir -p "$tree/translations" "$tree/widgets" "$tree/widgets/tests"
cat >"$tree/widgets/Box.cpp" <<'EOF'
#include <QCoreApplication>
QString A() { return QCoreApplication::translate("QtAppBase", "Error"); }
static const char* const kNames[] = {QT_TRANSLATE_NOOP("TBox", "Open \"%1\"")};
EOF
# Tests are not scanned: their texts need no translation.
echo 'QString T() { return QCoreApplication::translate("TBox", "test only"); }' >"$tree/widgets/tests/T.cpp"
ts() {  # file, then context|source|translation lines
  local file="$1"
  shift
  {
    echo '<?xml version="1.0" encoding="utf-8"?><!DOCTYPE TS><TS version="2.1" language="zh_CN">'
    for entry in "$@"; do
      IFS='|' read -r ctx src tr <<<"$entry"
      echo "<context><name>$ctx</name><message><source>$src</source><translation>$tr</translation></message></context>"
    done
    echo '</TS>'
  } >"$tree/translations/$file"
}

ts platsys_ch.ts 'QtAppBase|Error|错误'
ts plat_ch.ts 'TBox|Open &quot;%1&quot;|打开&quot;%1&quot;'
out="$("$check" --root "$tree")" || fail "a fully translated tree: $out"

# A new text without a translation.
echo 'QString B() { return QCoreApplication::translate("TBox", "Close all\n"); }' >>"$tree/widgets/Box.cpp"
out="$("$check" --root "$tree")" && fail "an untranslated text passed"
grep -qF '1 texts without a finished translation' <<<"$out" || fail "$out"
grep -qP '^  TBox\tClose all\\n$' <<<"$out" || fail "the missing text is not listed: $out"

# --update writes it as an unfinished entry into the class file, keeping the rest.
"$check" --root "$tree" --update >/dev/null || fail "--update"
grep -qF '<translation type="unfinished"></translation>' "$tree/translations/plat_ch.ts" || fail "no unfinished entry"
grep -qF '打开&quot;%1&quot;' "$tree/translations/plat_ch.ts" || fail "--update lost a translation"
grep -qF '错误' "$tree/translations/platsys_ch.ts" || fail "--update lost the shared context"
grep -qF 'test only' "$tree/translations/plat_ch.ts" && fail "a test's text was scanned"
"$check" --root "$tree" >/dev/null && fail "an unfinished entry passed"
sed -i 's|<translation type="unfinished"></translation>|<translation>全部关闭\n</translation>|' \
  "$tree/translations/plat_ch.ts"
out="$("$check" --root "$tree")" || fail "translated after --update: $out"

# A translation that drops its placeholder, and an entry whose text is gone.
ts plat_ch.ts 'TBox|Open &quot;%1&quot;|打开' 'TBox|Close all&#10;|全部关闭&#10;' 'TBox|Gone|已删除'
out="$("$check" --root "$tree")" && fail "a dropped placeholder passed"
grep -qP '^  TBox\tOpen "%1"$' <<<"$out" || fail "the dropped placeholder is not listed: $out"
grep -qF 'no longer in the sources' <<<"$out" || fail "the vanished entry is not reported: $out"
grep -qP '^  TBox\tGone$' <<<"$out" || fail "the vanished entry is not listed: $out"
ts plat_ch.ts 'TBox|Open &quot;%1&quot;|打开&quot;%1&quot;' 'TBox|Close all&#10;|全部关闭&#10;'
"$check" --root "$tree" >/dev/null || fail "translated again"

# A text handed to a translating helper without QT_TRANSLATE_NOOP is invisible to
# lupdate: it is listed with its place; the marked form passes.
cat >"$tree/widgets/Page.cpp" <<'EOF'
#include <QCoreApplication>
namespace {
QString Tr(const char* text) { return QCoreApplication::translate("TPage", text); }
}
QString Title() { return Tr("Choose a film").arg(1); }
EOF
out="$("$check" --root "$tree")" && fail "an unmarked helper text passed"
grep -qF 'widgets/Page.cpp:5: "Choose a film"' <<<"$out" || fail "the helper text is not listed: $out"
sed -i 's|Tr("Choose a film")|Tr(QT_TRANSLATE_NOOP("TPage", "Choose a film"))|' "$tree/widgets/Page.cpp"
out="$("$check" --root "$tree")" && fail "the marked text has no translation yet"
grep -qP '^  TPage\tChoose a film$' <<<"$out" || fail "the marked text is not found by lupdate: $out"
grep -qF 'translating helper' <<<"$out" && fail "the marked text is still reported as unmarked: $out"

# The same for a helper that takes the context as well.
cat >"$tree/widgets/Pair.cpp" <<'EOF2'
#include <QCoreApplication>
namespace {
QString Tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }
}
QString Name() { return Tr("TPair", "Name the pair"); }
EOF2
out="$("$check" --root "$tree")" && fail "an unmarked two-argument helper text passed"
grep -qF 'widgets/Pair.cpp:5: "Name the pair"' <<<"$out" || fail "the two-argument helper text is not listed: $out"
echo "ok"
