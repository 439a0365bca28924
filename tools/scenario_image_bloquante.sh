#!/usr/bin/env bash
# A background picture in the settings whose file never opens (a FIFO: its open() waits for a
# writer), in the real program on a virtual X display: the start goes on and says the picture
# is missing with the very box a missing file gives (both boxes compared pixel by pixel), and
# the main window shows once it is answered.
#
#   tools/scenario_image_bloquante.sh PROGRAM_FOLDER CAPTURE_FOLDER
#
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool, import or compare).
set -euo pipefail

[[ $# -eq 2 ]] || { sed -n '7p' "$0" | sed 's/^# //' >&2; exit 2; }
source_prog=$1
captures=$2
capture() { import -window root "$captures/image_bloquante_$1.png"; echo "scenario: screenshot $captures/image_bloquante_$1.png"; }
echec() { capture echec || true; echo "scenario: FAILED: $*" >&2; exit 1; }
outils_en_plus="mkfifo compare"
source "$(dirname "$0")/scenario_commun.sh"

reglages="$XDG_CONFIG_HOME/Sonavel/reglages.ini"
premier_lancement
grep -q '^logo_fond=' "$reglages" || echec "no logo_fond in the settings after the first start"
mkfifo "$travail/fond.jpg"

# One start with the picture at `chemin`: the box it shows is kept as boite_$2.png, then
# answered, and the main window must follow.
demarrer_avec() {
  local chemin=$1 nom=$2 boite debut
  sed -i "s|^logo_fond=.*|logo_fond=$chemin|" "$reglages"
  debut=$(date +%s%N)
  lancer
  boite=$(fenetre "^Sonavel_V5$") || { piles "$nom"; echec "$nom: no box within 60 s (the start waits on the picture)"; }
  echo "scenario: $nom: the box after $(( ($(date +%s%N) - debut) / 1000000 )) ms"
  sleep 1  # drawn
  import -window "$boite" "$captures/image_bloquante_boite_$nom.png"
  for i in $(seq 300); do
    xdotool search --onlyvisible --name "^Sonavel_V5$" 2>/dev/null | grep -qx "$boite" || break
    if (( i % 20 == 1 )); then
      xdotool windowfocus --sync "$boite" 2>/dev/null || true
      xdotool key Return
    fi
    sleep 0.1
  done
  fenetre "^Sonavel V 5" >/dev/null || { piles "$nom"; echec "$nom: the main window did not show"; }
  capture "$nom"
  arreter_programme
}

demarrer_avec "$travail/fond.jpg" fifo
demarrer_avec "$travail/absent.jpg" absent
# The same words: the same box, pixel for pixel.
difference=$(compare -metric AE "$captures/image_bloquante_boite_fifo.png" \
  "$captures/image_bloquante_boite_absent.png" null: 2>&1 || true)
[[ $difference == 0 ]] || echec "the FIFO's box differs from the missing file's ($difference pixels)"
echo "scenario: passed"
