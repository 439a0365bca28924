#!/usr/bin/env bash
# The settings on a slow disk, in the real program on a virtual X display under a real window
# manager: every fsync of the program is delayed from outside it (strace's fault injection,
# `lent` seconds each, as a slow or stalling share would). A start whose settings must be
# written (the program folder recorded elsewhere) shows its main window as soon as a start with
# nothing to write does (its splash gone as soon), and the settings reach the disk meanwhile. Then, with the list window
# shown and both windows moved, Esc and "Oui": the end writes the places once, shows its notice
# while it waits, and ends within its bound with the places on disk. The times are printed.
#
#   tools/scenario_reglages_disque_lent.sh PROGRAM_FOLDER CAPTURE_FOLDER
#
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb, openbox, xprop, xdotool, import or strace).
set -euo pipefail

[[ $# -eq 2 ]] || { sed -n '10p' "$0" | sed 's/^# //' >&2; exit 2; }
source_prog=$1
captures=$2
capture() { import -window root "$captures/reglages_disque_lent_$1.png"; echo "scenario: screenshot $captures/reglages_disque_lent_$1.png"; }
echec() { capture echec || true; echo "scenario: FAILED: $*" >&2; exit 1; }
outils_en_plus="openbox xprop strace pgrep"
source "$(dirname "$0")/scenario_commun.sh"
lent=${SONAVEL_FSYNC_LENT_S:-5}

# Injection works where the program may be traced; a container may forbid it.
strace -f -qq -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=1ms true 2>/dev/null ||
  { echo "scenario: strace cannot trace here, skipped"; exit 77; }

premier_lancement
lancer_openbox

reglages="$XDG_CONFIG_HOME/Sonavel/reglages.ini"
[[ -f $reglages ]] || echec "the first start wrote no settings"
trace="$travail/strace.log"
# The program under strace, each fsync held `lent` seconds; the renames are traced too.
lancer_lent() {
  : >"$trace"
  setsid strace -f -qq -tt -y --seccomp-bpf -o "$trace" -e trace=fsync,rename,renameat,renameat2 \
    -e inject=fsync:delay_enter="${lent}s" "$prog" "$@" >>"$travail/prog.log" 2>&1 &
  pid_prog=$!
  pid_app=""
  for _ in $(seq 100); do
    pid_app=$(pgrep -P "$pid_prog" | head -1 || true)
    [[ -n $pid_app ]] && break
    sleep 0.05
  done
  [[ -n $pid_app ]] || echec "the program did not start under strace"
}
principale() { xdotool search --all --onlyvisible --pid "$pid_app" --name "^Sonavel (V|: )" 2>/dev/null | head -1 || true; }
splash() { xdotool search --all --onlyvisible --pid "$pid_app" --name "^Sonavel$" 2>/dev/null | head -1 || true; }
# Milliseconds from the start until it is over: the main window shown and the splash gone (the
# main window is mapped before the start's end, and stays unpainted while the start waits).
jusqu_a_la_fenetre() {
  local debut=$1
  for _ in $(seq 1200); do
    [[ -n $(principale) && -z $(splash) ]] && { echo $(( ($(date +%s%N) - debut) / 1000000 )); return 0; }
    sleep 0.05
  done
  return 1
}
reglage() { sed -n "s/^$1=//p" "$reglages" | tr -d '\r' | head -1; }

# 1. The start. A start after the first one records the program folder in its own form: one
# start at full speed does it. Then the control: nothing to write.
lancer
fenetre "^Sonavel V" >/dev/null || echec "no main window at full speed"
sleep 2
arreter_programme
debut=$(date +%s%N)
lancer_lent
temoin=$(jusqu_a_la_fenetre "$debut") || echec "control start: no main window"
cp "$trace" "$captures/reglages_disque_lent_trace_temoin.log"
arreter_programme
# The program folder recorded elsewhere: the start records it again.
[[ -n $(reglage Chemin_programme) ]] || echec "no Chemin_programme in the settings"
grep -q "Sonavel/\.reglages\.ini" "$captures/reglages_disque_lent_trace_temoin.log" &&
  echec "the control start wrote the settings"
sed -i "s|^Chemin_programme=.*|Chemin_programme=/ailleurs/|" "$reglages"
debut=$(date +%s%N)
lancer_lent
avec_ecriture=$(jusqu_a_la_fenetre "$debut") || echec "start with a write: no main window"
echo "scenario: start with fsync +${lent} s: main window after ${avec_ecriture} ms with the settings to write, ${temoin} ms without"
capture demarrage
(( avec_ecriture - temoin < lent * 1000 )) ||
  echec "the start waited for the settings write: ${avec_ecriture} ms against ${temoin} ms without one"
for _ in $(seq $((lent * 60))); do [[ $(reglage Chemin_programme) != /ailleurs/ ]] && break; sleep 0.1; done
[[ $(reglage Chemin_programme) != /ailleurs/ ]] || echec "the start's settings never reached the disk"
echo "scenario: the start's settings reached the disk"
arreter_programme

# 2. The end after "Oui" with moved windows.
lancer_lent "$liste"
saisir_dans "Ouvrir un fichier liste" "$liste"
id_liste=$(liste_ouverte "^Fichier liste : |^(matin|midi|soir)$") || echec "the list did not open"
w=$(principale)
[[ -n $w ]] || echec "no main window"
haut_avant=$(reglage Position_haut)
haut_liste_avant=$(reglage Position_haut_liste)
xdotool windowmove "$w" 150 170
xdotool windowmove "$id_liste" 420 330
sleep 1
boites() { xdotool search --all --onlyvisible --pid "$pid_app" --name "^Sonavel_V5$" 2>/dev/null | sort || true; }
avant=$(boites)
xdotool windowactivate --sync "$w" >/dev/null 2>&1 || true
xdotool key Escape
b=""
for _ in $(seq 300); do
  b=$(comm -13 <(echo "$avant") <(boites) | head -1)
  [[ -n $b ]] && break
  sleep 0.1
done
[[ -n $b ]] || echec "no closing question"
xdotool windowactivate --sync "$b" >/dev/null 2>&1 || true
sleep 0.3
renames_avant=$(grep -c 'reglages\.ini"' "$trace" | tr -d ' ' || true)
debut=$(date +%s%N)
xdotool key shift+Tab space
avis=""
for _ in $(seq $((lent * 100))); do
  avis=$(xdotool search --all --onlyvisible --pid "$pid_app" --name "^Enregistrement des réglages$" 2>/dev/null | head -1 || true)
  [[ -n $avis ]] && break
  kill -0 "$pid_prog" 2>/dev/null || break
  sleep 0.05
done
[[ -n $avis ]] && avis_ms=$(( ($(date +%s%N) - debut) / 1000000 )) && capture avis
for _ in $(seq 2000); do kill -0 "$pid_prog" 2>/dev/null || break; sleep 0.05; done
duree=$(( ($(date +%s%N) - debut) / 1000000 ))
kill -0 "$pid_prog" 2>/dev/null && echec "the program did not end within $duree ms of \"Oui\""
wait "$pid_prog" 2>/dev/null || true
pid_prog=""
ecritures=$(( $(grep -c 'reglages\.ini"' "$trace" | tr -d ' ' || true) - renames_avant ))
echo "scenario: end after \"Oui\" with fsync +${lent} s: ended after ${duree} ms, notice after ${avis_ms:-(none)} ms, ${ecritures} settings write(s)"
[[ -n $avis ]] || echec "no notice while the end waited for the settings"
grep -q "Enregistrement des réglages en cours" "$travail/prog.log" || echec "the end's wait was not said on its output"
[[ $ecritures -eq 1 ]] || echec "the end wrote the settings $ecritures times, not once"
(( duree < 60000 )) || echec "the end took $duree ms, past its bound"
[[ $(reglage Position_haut) != "$haut_avant" && $(reglage Position_haut_liste) != "$haut_liste_avant" ]] ||
  echec "the moved windows' places are not on disk ($haut_avant -> $(reglage Position_haut), $haut_liste_avant -> $(reglage Position_haut_liste))"
echo "scenario: passed"
