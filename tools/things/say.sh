#!/usr/bin/env bash
# Speaks the text on standard input into one OGG voice clip.
# usage: say.sh OUT.ogg FESTIVAL_VOICE TEMPO PITCH_CENTS GAIN_DB RATE QUALITY
# The clip is trimmed of silence at both ends and padded a little. The trim threshold sits just
# above the voice's noise floor in its pauses (about 0.046 % of full scale): a higher one eats the
# soft tail of a word (0.3 % cut a tenth of a second off the "sh" of "fish").
set -euo pipefail
out=$1 voice=$2 tempo=$3 pitch=$4 gain=$5 rate=$6 quality=$7
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/text.txt"
text2wave -eval "($voice)" -o "$work/raw.wav" "$work/text.txt" >/dev/null
effects=(silence 1 0.01 0.05% reverse silence 1 0.01 0.05% reverse tempo -s "$tempo")
if [[ $pitch != 0 ]]; then effects+=(pitch "$pitch"); fi
effects+=(pad 0.04 0.08 gain -n "$gain" rate "$rate")
# -R: repeatable mode, so the same input always gives the same bytes (fixed Ogg serial number).
sox -R -V1 "$work/raw.wav" -c 1 -C "$quality" "$work/out.ogg" "${effects[@]}"
mv "$work/out.ogg" "$out"
