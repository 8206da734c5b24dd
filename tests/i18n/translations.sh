#!/usr/bin/env bash
# The check of the translation files: translations.sh LUPDATE LRELEASE TSCHECK WORK SOURCE_DIR.
# Each translations/quorvane_*.ts is copied into WORK and brought up to date there with lupdate over
# the sources (as `cmake --build <build> --target update_translations` does, but keeping what is gone
# as vanished); tscheck compares the copy with the file (see tests/i18n/tscheck.cpp). lrelease then
# compiles the file with no warning. The files in the source tree are not changed.
set -uo pipefail
lupdate="$1" lrelease="$2" tscheck="$3" work="$4" source="$5"
rm -rf "$work" && mkdir -p "$work" || exit 1
cd "$source" || exit 1

status=0
shopt -s nullglob
files=(translations/quorvane_*.ts)
[ ${#files[@]} -eq 2 ] || { echo "FAIL: expected translations/quorvane_en.ts and quorvane_es.ts, found: ${files[*]}"; exit 1; }
for ts in "${files[@]}"; do
  name=$(basename "$ts" .ts)
  cp "$ts" "$work/$name.ts"
  if ! "$lupdate" -silent -I src -locations none src/core src/gui src/print src/cli src/app \
         -ts "$work/$name.ts" >"$work/$name.lupdate.log" 2>&1; then
    echo "FAIL: lupdate on $ts:"; cat "$work/$name.lupdate.log"; status=1; continue
  fi
  "$tscheck" "$ts" "$work/$name.ts" || status=1
  if ! "$lrelease" -silent "$ts" -qm "$work/$name.qm" >"$work/$name.lrelease.log" 2>&1 ||
     [ -s "$work/$name.lrelease.log" ]; then
    echo "FAIL: lrelease on $ts:"; cat "$work/$name.lrelease.log"; status=1
  fi
done
[ $status -eq 0 ] && echo "The translation files are complete."
exit $status
