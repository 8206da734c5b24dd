#!/usr/bin/env bash
# The check of one translation file (tscheck) finds each kind of fault: tscheck.sh TSCHECK WORK.
set -u
tscheck="$1" work="$2"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

# ts FILE MESSAGES...: a translation file of one context "Texts"; each message is "source|translation|type".
ts() {
  local file="$1"
  shift
  {
    printf '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="es">\n'
    printf '<context>\n    <name>Texts</name>\n'
    for m in "$@"; do
      IFS='|' read -r source translation type <<<"$m"
      printf '    <message>\n        <source>%s</source>\n' "$source"
      if [ -n "$type" ]; then printf '        <translation type="%s">%s</translation>\n' "$type" "$translation"
      else printf '        <translation>%s</translation>\n' "$translation"; fi
      printf '    </message>\n'
    done
    printf '</context>\n</TS>\n'
  } >"$file"
}

good=(
  'Sheet %d of %d|Lámina %d de %d|'
  'Save %1 as %2?|¿Guardar %2 como %1?|'
  '&amp;Open|&amp;Abrir|'
  'Total: %.2f m2|Total: %.2f m2|'
  'Line one<byte value="xd"/>Line two|Línea uno<byte value="xd"/>Línea dos|'
  '100% sure of %s|Seguro al 100% de %s|'
)
ts file.ts "${good[@]}"
cp file.ts updated.ts
"$tscheck" file.ts updated.ts >out.txt || fail "a good file is refused: $(cat out.txt)"

# Each fault on its own: the message, and the words of the line that names it.
while IFS='#' read -r message want; do
  ts file.ts "${good[@]}" "$message"
  ts updated.ts "${good[@]}" "$message"
  "$tscheck" file.ts updated.ts >out.txt && fail "\"$message\" passes"
  grep -qF -- "$want" out.txt || fail "\"$message\": \"$want\" not in: $(cat out.txt)"
  [ "$(grep -c '^file.ts: ' out.txt)" -eq 2 ] || fail "\"$message\": not one fault: $(cat out.txt)"
done <<'CASES'
Width|Ancho|unfinished#not translated: [Texts] "Width"
Length||#not translated: [Texts] "Length"
%d pieces of %s|%s: %d piezas|#the conversions (%s %d) differ from the source's (%d %s)
%d sheets|%ld láminas|#the conversions (%ld) differ
Total %.2f|Total %.1f|#the conversions (%.1f) differ
Row %1|Fila|#the numbered arguments differ
Row %1 of %2|Fila %1 de %1|#the numbered arguments differ
&amp;Erase|Borrar|#0 accelerators where the source has 1
Erase|&amp;Borrar|#1 accelerators where the source has 0
CASES

# A text of the sources missing from the file, and one gone from them.
ts file.ts "${good[@]}"
ts updated.ts "${good[@]}" 'New text||unfinished'
"$tscheck" file.ts updated.ts >out.txt && fail "a missing text passes"
grep -qF 'not in the file: [Texts] "New text"' out.txt || fail "missing: $(cat out.txt)"
ts file.ts "${good[@]}" 'Old text|Texto viejo|'
ts updated.ts "${good[@]}" 'Old text|Texto viejo|vanished'
"$tscheck" file.ts updated.ts >out.txt && fail "a vanished text passes"
grep -qF 'no longer in the sources: [Texts] "Old text"' out.txt || fail "vanished: $(cat out.txt)"
ts file.ts "${good[@]}" 'Old text|Texto viejo|obsolete'
cp file.ts updated.ts
"$tscheck" file.ts updated.ts >out.txt && fail "an obsolete entry passes"
grep -qF 'kept although gone' out.txt || fail "obsolete: $(cat out.txt)"
echo "ok"
