#!/usr/bin/env bash
# A first start that cannot write its settings, in the real program on a virtual X display: the
# settings folder is read-only (a read-only bind mount, which holds for the superuser too). At
# each of two starts the program shows one box (which names the settings file and why: see the
# screenshots), never a claim that the settings were written followed by a bare error, and
# ends once it is answered; nothing is written.
#
#   tools/scenario_reglages_refuses.sh PROGRAM_FOLDER CAPTURE_FOLDER
#
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool or import, or no mount).
set -euo pipefail

[[ $# -eq 2 ]] || { sed -n '8p' "$0" | sed 's/^# //' >&2; exit 2; }
source_prog=$1
captures=$2
capture() { import -window root "$captures/reglages_refuses_$1.png"; echo "scenario: screenshot $captures/reglages_refuses_$1.png"; }
echec() { capture echec || true; echo "scenario: FAILED: $*" >&2; exit 1; }
outils_en_plus="mount umount"
source "$(dirname "$0")/scenario_commun.sh"
[[ $(id -u) -eq 0 ]] || { echo "scenario: a read-only bind mount needs root, skipped"; exit 77; }

mkdir -p "$XDG_CONFIG_HOME"
mount --bind "$XDG_CONFIG_HOME" "$XDG_CONFIG_HOME" || { echo "scenario: no bind mount here, skipped"; exit 77; }
avant_menage() { umount -l "$XDG_CONFIG_HOME" 2>/dev/null; }
mount -o remount,bind,ro "$XDG_CONFIG_HOME" || { echo "scenario: no read-only remount here, skipped"; exit 77; }

boite() { xdotool search --onlyvisible --name "^Sonavel_V5$" 2>/dev/null | head -1 || true; }

for essai in 1 2; do
  lancer
  fenetre "^Sonavel_V5$" >/dev/null || { piles "demarrage_$essai"; echec "start $essai: no box"; }
  sleep 0.5
  capture "boite_$essai"
  # Every box is answered until the program ends by itself, and counted.
  boites=0
  for _ in $(seq 600); do
    kill -0 "$pid_prog" 2>/dev/null || break
    id=$(boite)
    if [[ -n $id ]]; then
      boites=$((boites + 1))
      sleep 0.3
      xdotool windowfocus --sync "$id" 2>/dev/null || true
      xdotool key Return
      for _ in $(seq 100); do
        xdotool search --onlyvisible --name "^Sonavel_V5$" 2>/dev/null | grep -qx "$id" || break
        sleep 0.1
        # A key sent before the box had the focus is lost: once more.
        xdotool windowfocus --sync "$id" 2>/dev/null && xdotool key Return
      done
    fi
    sleep 0.1
  done
  kill -0 "$pid_prog" 2>/dev/null && echec "start $essai: the program did not end"
  statut=0
  wait "$pid_prog" || statut=$?
  pid_prog=""
  [[ $statut -eq 0 ]] || echec "start $essai: the program ended with status $statut"
  [[ $boites -eq 1 ]] || echec "start $essai: $boites boxes shown, one expected"
  [[ ! -e "$XDG_CONFIG_HOME/Sonavel/reglages.ini" ]] || echec "start $essai: a settings file was written"
done
echo "scenario: passed"
