#!/usr/bin/env bash
# The table of the step after an entry of each length: from its last sound to its successor's
# first, less the machine's share, the median of three entries of that length between 6-s tones
# (the real sound test's `longueurs_d_entree`), quiet and beside busy loops, and whether the
# tone before each was heard to its end. Runs the sound test of a build folder.
#   tools/table_pas_courts.sh [BUILD_DIR] [LENGTHS]     (LENGTHS: seconds, commas)
# Prints one row per length; the raw output goes to BUILD_DIR/table_pas_courts.*.log.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
longueurs=${2:-0.05,0.1,0.2,0.3,0.4,0.45,0.5,0.6,0.7,0.8,0.9,1.0,1.2,1.4,1.5,2.0,3.0,4.0,5.0}
programme="$build/tests/test_son_reel"
[[ -x $programme ]] || { echo "table_pas_courts: $programme not built (cmake --build $build --target test_son_reel)" >&2; exit 2; }

# SONAVEL_TABLE_SEULE=1 prints the table of the logs already there, without running the test.
for boucles in 0 1; do
  [[ ${SONAVEL_TABLE_SEULE:-0} == 1 ]] && break
  journal="$build/table_pas_courts.$boucles.log"
  # A failed judgement is a row of the table like the others.
  # Each length takes about 20 s: QtTest's own limit of 5 minutes a function would end it.
  QTEST_FUNCTION_TIMEOUT=3000000 SONAVEL_SON_REEL_LONGUEURS=$longueurs SONAVEL_SON_REEL_BOUCLES=$boucles \
    bash tools/affichage.sh "$programme" longueurs_d_entree >"$journal" 2>&1 || true
done

printf '%-8s | %-24s | %-10s | %-24s | %-10s | %s\n' "length" "quiet: median (longest)" "raw median" \
  "busy: median (longest)" "raw median" "tone before cut short (quiet/busy)"
IFS=, read -ra liste <<<"$longueurs"
for l in "${liste[@]}"; do
  l=$(printf '%.2f' "$l")
  cellule() {
    awk -v l="$l" '$1 == l && $3 == "entries:" { printf "%s (%s)", $10, $13 }' "$build/table_pas_courts.$1.log" | sed 's/,//g'
  }
  # The step as recorded, the machine's share not taken off: the median of the three.
  brut() {
    awk -v l="$l" '$1 == l && $3 == "entry" { for (i = 1; i <= NF; ++i) if ($i == "next" && $(i+1) == "start") print $(i+2) + 0 }' \
      "$build/table_pas_courts.$1.log" | sort -g | awk '{ v[NR] = $1 } END { if (NR) printf "%+.2f", v[int((NR + 1) / 2)] }'
  }
  coupes() {
    awk -v l="$l" '$1 == l && $3 == "entry" {
        for (i = 1; i <= NF; ++i) if ($i ~ /^\(/ && $(i+1) == "of") { sub(/\(/, "", $i); if ($i + 0 < 5.85) n++ } }
      END { printf "%d", n }' "$build/table_pas_courts.$1.log"
  }
  printf '%-8s | %-24s | %-10s | %-24s | %-10s | %s/%s of 3\n' "$l" "$(cellule 0)" "$(brut 0)" "$(cellule 1)" "$(brut 1)" \
    "$(coupes 0)" "$(coupes 1)"
done
