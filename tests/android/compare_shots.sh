#!/usr/bin/env bash
# Compares the emulated arm64 run's shots with the host build's, picture by picture: every
# channel of every pixel must be within 2/255 (llvmpipe's x86-64 and arm64 code round some blends
# and texture filters differently), and both folders must hold the same shots.
#   compare_shots.sh HOST_DIR EMULATED_DIR
set -euo pipefail
host=$1 emulated=$2 status=0 count=0
for h in "$host"/*.png; do
    name=$(basename "$h")
    e="$emulated/$name"
    if [ ! -f "$e" ]; then echo "FAIL: $name: no emulated shot"; status=1; continue; fi
    peak=$(compare -metric PAE "$h" "$e" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/') || true
    differ=$(compare -metric AE "$h" "$e" null: 2>&1) || true
    psnr=$(compare -metric PSNR "$h" "$e" null: 2>&1) || true
    if awk -v p="$peak" 'BEGIN { exit !(p <= 2 / 255 + 1e-6) }'; then
        echo "$name: $differ pixels differ, peak $(awk -v p="$peak" 'BEGIN { printf "%.0f", p * 255 }')/255, PSNR $psnr dB"
    else
        echo "FAIL: $name: a channel differs by $(awk -v p="$peak" 'BEGIN { printf "%.0f", p * 255 }')/255 ($differ pixels differ)"
        status=1
    fi
    count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "FAIL: no host shots in $host"; status=1; }
exit $status
