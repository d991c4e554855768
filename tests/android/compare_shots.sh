#!/usr/bin/env bash
# Compares the emulated arm64 run's shots with the host build's, picture by picture. Two sources
# of small differences are allowed: x86-64 and arm64 llvmpipe round some blends and texture
# filters differently (a level or two everywhere), and arm64 code fuses multiply-adds (FMA), so
# float positions of moving sprites (particles, a pulsing button's edge) differ in the last bits
# and the antialiased edges of those sprites move a little (foam bubbles after a drag: up to a
# third of a level range on single edge pixels). So: at most 1% of the pixels may differ by more
# than 1%; the peak difference is reported. Both folders must hold the same shots.
#   compare_shots.sh HOST_DIR EMULATED_DIR
set -euo pipefail
host=$1 emulated=$2 status=0 count=0
for h in "$host"/*.png; do
    name=$(basename "$h")
    e="$emulated/$name"
    if [ ! -f "$e" ]; then echo "FAIL: $name: no emulated shot"; status=1; continue; fi
    peak=$(compare -metric PAE "$h" "$e" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/') || true
    level=$(awk -v p="$peak" 'BEGIN { printf "%.0f", p * 255 }')
    differ=$(compare -metric AE "$h" "$e" null: 2>&1) || true
    beyond=$(compare -metric AE -fuzz 1% "$h" "$e" null: 2>&1) || true
    pixels=$(identify -format '%[fx:w*h]' "$h")
    psnr=$(compare -metric PSNR "$h" "$e" null: 2>&1) || true
    summary="$differ pixels differ, $beyond by more than 1%, peak $level/255, PSNR $psnr dB"
    if [ "$beyond" -le $((pixels / 100)) ]; then
        echo "$name: $summary"
    else
        echo "FAIL: $name: $summary"
        status=1
    fi
    count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "FAIL: no host shots in $host"; status=1; }
exit $status
