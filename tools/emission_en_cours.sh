#!/usr/bin/env bash
# Runs a command beside what a studio leaves in the program folder once it has run `make run`:
# a list and a journal line there (planted when absent) and Sonavel_V5 running from there, on
# the display this runs on (tools/affichage.sh gives one) with settings of its own. The tests
# must see none of it: they run copies of the tests' program folder. The command runs whether
# the program could start or not (a note says which); afterwards the program is ended and what
# this script and its program added to the folder is removed.
#
#   tools/affichage.sh bash tools/emission_en_cours.sh PROGRAM_FOLDER COMMAND [ARGUMENTS...]
#
# Exit status: the command's.
set -uo pipefail
[[ $# -ge 2 ]] || { sed -n '9p' "$0" | sed 's/^# //' >&2; exit 2; }
dossier=${1%/}
shift
note() { echo "emission: $*" >&2; }

travail=$(mktemp -d)
pid_prog=""
a_tourne=""  # the program started here ran: what it added goes with the planted files
plantes=()
avant=$(ls -A "$dossier" 2>/dev/null)
finir() {
  if [[ -n $pid_prog ]]; then
    kill -KILL -- "-$pid_prog" 2>/dev/null
    wait "$pid_prog" 2>/dev/null
  fi
  local f
  for f in "${plantes[@]}"; do rm -f "$f"; done
  if [[ -n $a_tourne ]]; then
    while read -r f; do
      [[ -n $f ]] && ! grep -Fqx -- "$f" <<<"$avant" && rm -rf "${dossier:?}/$f"
    done < <(ls -A "$dossier" 2>/dev/null)
  fi
  rm -rf "$travail"
}
trap finir EXIT

# Copies FILE into the program folder as NAME, unless the folder has one.
planter() {
  if [[ -e $dossier/$1 ]]; then
    note "$1 is already in $dossier: kept as it is"
  else
    cp "$2" "$dossier/$1" && plantes+=("$dossier/$1")
  fi
}
# A list of twelve records (418 bytes each) and the journal line of a start, as a show leaves them.
for i in $(seq -w 12); do
  printf '%-200s%-100s%-100s' "/srv/emission/titre$i.mp3" "3.25" "divers"
  printf '\x64\x00\x9a\x99\x99\x99\x99\x99\xb9\x3f%-8s' "00:03:25"
done >"$travail/liste.dfm"
printf '%s Exécution de Sonavel_V5\r\n' "$(date '+%d/%m/%Y - %H:%M:%S')" >"$travail/journal.doc"
planter liste.dfm "$travail/liste.dfm"
planter journal.doc "$travail/journal.doc"

# The program, started from the folder as a user starts it. A first start writes the settings,
# says so and ends on the answer; the second start runs.
fenetre() {  # the first visible window of the program whose title matches, 60 s at most
  local id
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --pid "$pid_prog" --name "$1" 2>/dev/null | head -1)
    [[ -n $id ]] && { echo "$id"; return 0; }
    kill -0 "$pid_prog" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
lancer() { setsid "$dossier/Sonavel_V5" >>"$travail/programme.log" 2>&1 & pid_prog=$!; }
demarrer() {
  [[ -n ${DISPLAY:-} ]] || { note "no display"; return 1; }
  command -v xdotool >/dev/null || { note "xdotool not found"; return 1; }
  [[ -x $dossier/Sonavel_V5 ]] || { note "no $dossier/Sonavel_V5"; return 1; }
  export XDG_CONFIG_HOME=$travail/config XDG_DATA_HOME=$travail/data
  export SONAVEL_AUDIO_SINK=fakesink SONAVEL_VIDEO_SINK=fakesink
  a_tourne=1
  lancer
  local boite
  boite=$(fenetre '^Sonavel_V5$') || { note "no first-start message"; return 1; }
  local i
  for i in $(seq 600); do
    kill -0 "$pid_prog" 2>/dev/null || break
    if (( i % 30 == 1 )); then
      xdotool windowactivate --sync "$boite" >/dev/null 2>&1 || xdotool windowfocus "$boite" 2>/dev/null
      xdotool key Return
    fi
    sleep 0.1
  done
  wait "$pid_prog" 2>/dev/null
  pid_prog=""
  if grep -q "déjà en cours d'exécution" "$travail/programme.log"; then
    a_tourne=""  # what the folder gains meanwhile is that program's
    note "another Sonavel_V5 already runs from $dossier"
    return 1
  fi
  lancer
  fenetre '^Sonavel V' >/dev/null || { note "the main window did not show"; return 1; }
}
if demarrer; then
  note "Sonavel_V5 runs from $dossier (process $pid_prog) beside a list and a journal there"
else
  note "Sonavel_V5 could not start from $dossier; the command runs without it"
  tail -n 20 "$travail/programme.log" 2>/dev/null | sed 's/^/  /' >&2
fi

"$@"
statut=$?
if [[ -n $pid_prog ]] && kill -0 "$pid_prog" 2>/dev/null; then
  note "Sonavel_V5 still ran from $dossier when the command ended"
fi
exit "$statut"
