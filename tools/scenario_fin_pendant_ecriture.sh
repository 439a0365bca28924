#!/usr/bin/env bash
# The program ended while the file check's closing save of a large list is under way on a held
# writer, on a virtual X display under a real window manager: a list of 20,000 rows, 100 of
# them missing, opens; "I" starts the update, whose check takes the 100 rows out and saves the
# list on a worker held for 8 s (SONAVEL_ECRITURE_RETENUE_MS). The program is then ended by
# the "q" key, Esc, the window manager's close (each confirmed "Oui"), SIGTERM and SIGHUP (the
# session's end): each time it ends by itself with the newest list (19,900 rows) on disk.
# Then the writer never finishes: ended by SIGTERM, the program ends past the end's one bound
# (60 s) and before a desktop's 90 s grace; ended by "q", with the bound set to 6 s
# (SONAVEL_BORNE_FIN_MS), within twice that; each time it says once that the list could not be
# saved in time. Screenshots go to the capture folder.
#
#   tools/scenario_fin_pendant_ecriture.sh PROGRAM_FOLDER CAPTURE_FOLDER
#
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb, openbox, xprop, xdotool or import).
set -euo pipefail

[[ $# -eq 2 ]] || { sed -n '11p' "$0" | sed 's/^# //' >&2; exit 2; }
source_prog=$1
captures=$2
capture() { import -window root "$captures/fin_pendant_ecriture_$1.png"; echo "scenario: screenshot $captures/fin_pendant_ecriture_$1.png"; }
echec() { capture echec || true; echo "scenario: FAILED: $*" >&2; exit 1; }
outils_en_plus="openbox xprop"
source "$(dirname "$0")/scenario_commun.sh"

premier_lancement
lancer_openbox

# 10,000 rows of a file that is there, 100 whose files are gone, 9,900 more that are there
# (the list plays from its first row; the check's last answer is a file found). The file
# plays longer than a case lasts, to its end point (185 s): a short one, or one with no end point
# (whose successor is prepared as it starts), would be followed by the same file at once, which
# list play passes over, then stops with a notice that takes the keyboard from the list window.
gst-launch-1.0 -q audiotestsrc num-buffers=8000 ! wavenc ! filesink location="$travail/son/long.wav" >/dev/null
enregistrement() {
  printf '%-200s%-100s%-100s' "$1" "185.00" "divers"
  printf '\x64\x00\x9a\x99\x99\x99\x99\x99\xb9\x3f'  # volume 100, start 0.1
  printf '%-8s' "00:00:01"
}
enregistrement "$travail/son/long.wav" >"$travail/bloc"
while (( $(stat -c %s "$travail/bloc") < 10000 * 418 )); do
  cat "$travail/bloc" "$travail/bloc" >"$travail/bloc2" && mv "$travail/bloc2" "$travail/bloc"
done
grande="$travail/grande.dfm"
head -c $((10000 * 418)) "$travail/bloc" >"$grande"
for i in $(seq 100); do enregistrement "$travail/son/parti$i.wav"; done >>"$grande"
head -c $((9900 * 418)) "$travail/bloc" >>"$grande"
[[ $(stat -c %s "$grande") -eq $((20000 * 418)) ]] || echec "the generated list is not 20,000 records"

export SONAVEL_ECRITURE_RETENUE_MS=8000
fichier="$travail/prog/liste.dfm"
boites() { xdotool search --onlyvisible --pid "$pid_prog" --name "^Sonavel_V5$" 2>/dev/null | sort || true; }
principale() { xdotool search --onlyvisible --pid "$pid_prog" --name "^Sonavel V" 2>/dev/null | head -1 || true; }

# Opens the list, starts the update and waits for the check's closing save to be under way:
# its temporary beside the list, held open by the writer. The progress title reads "fichier
# Ok : 19900" from the last missing row on, while the check still runs: an end then comes
# before any save is asked, and leaves the list file as it was.
jusqu_a_l_ecriture() {
  local cas=$1
  rm -f "$fichier"
  lancer "$grande"
  saisir_dans "Ouvrir un fichier liste" "$grande"
  local id
  id=$(liste_ouverte "^Fichier liste : |^grande$|^long$") || echec "$cas: the list did not open"
  activer "$id"
  xdotool key i
  fenetre "^fichier Ok : 19900$" >/dev/null || echec "$cas: the check did not find the missing rows"
  for _ in $(seq 600); do
    compgen -G "$travail/prog/.liste.dfm.sonavel~*" >/dev/null && return 0
    sleep 0.1
  done
  echec "$cas: the check's save did not start"
}

# The program ends by itself; the list on disk is the newest.
verifier_fin() {
  local cas=$1 i
  for i in $(seq 600); do kill -0 "$pid_prog" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid_prog" 2>/dev/null && echec "$cas: the program did not end"
  wait "$pid_prog" 2>/dev/null || true
  pid_prog=""
  local taille
  taille=$(stat -c %s "$fichier" 2>/dev/null || echo 0)
  [[ $taille -eq $((19900 * 418)) ]] || echec "$cas: the list on disk has $((taille / 418)) rows, not 19900"
  ls -a "$travail/prog" | grep -q '^\.liste\.dfm\.sonavel~' && echec "$cas: a temporary file was left beside the list"
  echo "scenario: $cas: the newest list is on disk"
}

# A command of the main window, up to the closing question (its default is "Non"), active.
question_de_fin() {
  local cas=$1
  shift
  local w avant b=""
  w=$(principale)
  [[ -n $w ]] || echec "$cas: no main window"
  avant=$(boites)
  xdotool windowactivate --sync "$w" >/dev/null 2>&1 || true
  xdotool key "$@"
  for _ in $(seq 300); do
    b=$(comm -13 <(echo "$avant") <(boites) | head -1)
    [[ -n $b ]] && break
    sleep 0.1
  done
  [[ -n $b ]] || echec "$cas: no closing question"
  xdotool windowactivate --sync "$b" >/dev/null 2>&1 || true
}
repondre_oui() { xdotool key shift+Tab space; }
# The notice of the wait comes past a second and a half.
avis_de_l_attente() {
  fenetre "^Enregistrement de la liste$" >/dev/null || echec "$1: no notice while the list is written"
}

# A command of the main window, then "Oui" to the closing question.
fermer_par() {
  local cas=$1
  shift
  jusqu_a_l_ecriture "$cas"
  question_de_fin "$cas" "$@"
  repondre_oui
  avis_de_l_attente "$cas"
  capture "$cas"
  verifier_fin "$cas"
}

par_signal() {
  local cas=$1 signal=$2
  jusqu_a_l_ecriture "$cas"
  kill "-$signal" "$pid_prog"
  verifier_fin "$cas"
}

# The list file's content, or that there is none.
empreinte_liste() {
  if [[ -e $fichier ]]; then sha256sum <"$fichier"; else echo absent; fi
}

# The writer held past the end's bound: the end waits once, for the bound, says so once and
# ends; the list file keeps its previous content whole (the temporary of the write cut short
# stays, as behind a share that no longer answers, and the next save removes it). $1 the case, $2 the bound (ms), $3 how it ends (q or a
# signal), $4 the time (ms) it must end within.
borne_depassee() {
  local cas=$1 borne=$2 comment=$3
  local message="n'a pas pu être enregistrée à temps"
  local dits_avant debut duree
  dits_avant=$(grep -c "$message" "$travail/prog.log" || true)
  SONAVEL_ECRITURE_RETENUE_MS=600000 jusqu_a_l_ecriture "$cas"
  local avant
  avant=$(empreinte_liste)
  if [[ $comment == q ]]; then
    question_de_fin "$cas" q
    debut=$(date +%s%N)
    repondre_oui
    avis_de_l_attente "$cas"
    capture "$cas"
  else
    debut=$(date +%s%N)
    kill "-$comment" "$pid_prog"
    avis_de_l_attente "$cas"
  fi
  for _ in $(seq 2000); do kill -0 "$pid_prog" 2>/dev/null || break; sleep 0.1; done
  duree=$(( ($(date +%s%N) - debut) / 1000000 ))
  kill -0 "$pid_prog" 2>/dev/null && echec "$cas: the program did not end within $((duree / 1000)) s"
  wait "$pid_prog" 2>/dev/null || true
  pid_prog=""
  echo "scenario: $cas: ended $duree ms after it was asked (bound $borne ms)"
  (( duree >= borne )) || echec "$cas: ended after $duree ms, before the bound: it did not wait for the write"
  (( duree < $4 )) || echec "$cas: ended after $duree ms, not within $4 ms"
  local dits
  dits=$(( $(grep -c "$message" "$travail/prog.log" || true) - dits_avant ))
  [[ $dits -eq 1 ]] || echec "$cas: the list's failed save was said $dits times, not once"
  [[ $(empreinte_liste) == "$avant" ]] || echec "$cas: the list file changed under a write that never ended"
  echo "scenario: $cas: one wait, said once, the list file whole"
}

fermer_par touche_q q
fermer_par echap Escape
fermer_par fermeture_fenetre alt+F4
par_signal sigterm TERM
par_signal sighup HUP
# The default bound, under the grace a desktop gives after SIGTERM (90 s).
borne_depassee borne_sigterm 60000 TERM 90000
# A bound set short: "q" waits once (the end's last wait does not start it again).
SONAVEL_BORNE_FIN_MS=6000 borne_depassee borne_q 6000 q 12000
echo "scenario: passed"
