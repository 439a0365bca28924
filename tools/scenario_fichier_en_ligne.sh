#!/usr/bin/env bash
# A sound file named on the command line, under a real window manager: the main window goes to
# the task bar and the mini player shows, whether the file plays or cannot be loaded (then
# after the failure's message, answered by the keyboard).
#
#   tools/scenario_fichier_en_ligne.sh PROGRAM_FOLDER CAPTURE_FOLDER
#
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb, openbox, xprop, xdotool or import).
set -euo pipefail

[[ $# -eq 2 ]] || { sed -n '6p' "$0" | sed 's/^# //' >&2; exit 2; }
source_prog=$1
captures=$2
capture() { import -window root "$captures/fichier_en_ligne_$1.png"; echo "scenario: screenshot $captures/fichier_en_ligne_$1.png"; }
echec() { capture echec || true; echo "scenario: FAILED: $*" >&2; exit 1; }
outils_en_plus="openbox xprop"
source "$(dirname "$0")/scenario_commun.sh"

pid_wm=""
avant_menage() { [[ -z $pid_wm ]] || kill -TERM "$pid_wm" 2>/dev/null; }

# The main window's state as the window manager keeps it: "reduite" when in the task bar.
etat_principale() {
  local id
  id=$(xdotool search --pid "$pid_prog" --name "^Sonavel V" 2>/dev/null | head -1 || true)
  [[ -n $id ]] || { echo absente; return; }
  if xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN; then echo reduite; else echo normale; fi
}
# Waits for the start to settle: the mini player shown, then the main window's state for 3 s.
verifier_depart() {
  local cas=$1 i etat=""
  for i in $(seq 600); do
    [[ $(etat_principale) == absente ]] || break
    sleep 0.1
  done
  sleep 3
  etat=$(etat_principale)
  capture "$cas"
  [[ $etat == reduite ]] || echec "$cas: the main window is $etat after the start, not in the task bar"
}

premier_lancement
openbox >"$travail/openbox.log" 2>&1 &
pid_wm=$!
sleep 1

# A file that plays (the shared ones are too short: under a second is a failure).
gst-launch-1.0 -q audiotestsrc num-buffers=400 ! wavenc ! filesink location="$travail/son/long.wav" >/dev/null
lancer "$travail/son/long.wav"
verifier_depart lisible
arreter_programme

# A file that cannot be loaded: its message, answered by the keyboard, then the same state.
printf 'pas du son\n' >"$travail/son/faux.mp3"
lancer "$travail/son/faux.mp3"
# The message: the modal window among the program's (the splash has the same title).
boite_ouverte() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid_prog" --name "^Sonavel_V5$" 2>/dev/null || true); do
    if xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MODAL; then echo "$w"; return; fi
  done
}
boite=""
for _ in $(seq 600); do
  boite=$(boite_ouverte)
  [[ -n $boite ]] && break
  sleep 0.1
done
[[ -n $boite ]] || echec "no failure message for a file that cannot be loaded"
for i in $(seq 100); do
  [[ -n $(boite_ouverte) ]] || break
  if (( i % 20 == 1 )); then
    [[ $(xdotool getactivewindow 2>/dev/null) == "$boite" ]] || xdotool windowactivate "$boite" 2>/dev/null || true
    sleep 0.2
    xdotool key Return
  fi
  sleep 0.1
done
[[ -z $(boite_ouverte) ]] || echec "the failure message did not close on Return"
verifier_depart illisible

echo "scenario: passed"
