#!/usr/bin/env bash
# Two starts of the real program from one program folder, on a virtual X display: the second
# says in French that the program already runs there and ends on OK, before it writes anything;
# the first goes on untouched. A program killed outright (kill -9) does not block the next start.
#
#   tools/scenario_deux_lancements.sh PROGRAM_FOLDER CAPTURE_FOLDER
#
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool or import).
set -euo pipefail

[[ $# -eq 2 ]] || { sed -n '6p' "$0" | sed 's/^# //' >&2; exit 2; }
source_prog=$1
captures=$2
capture() { import -window root "$captures/deux_lancements_$1.png"; echo "scenario: screenshot $captures/deux_lancements_$1.png"; }
echec() { capture echec || true; echo "scenario: FAILED: $*" >&2; exit 1; }
source "$(dirname "$0")/scenario_commun.sh"

pid_second=""
avant_menage() { [[ -z $pid_second ]] || kill -KILL "$pid_second" 2>/dev/null; }
journal="$travail/prog/journal.doc"
departs() { grep -c "Exécution de Sonavel_V5" "$journal" 2>/dev/null || true; }
fenetre_de() {  # the first visible window of a process whose title matches
  local id=""
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -1 || true)
    [[ -n $id ]] && { echo "$id"; return 0; }
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
premier_demarre() {  # the main window shows and the start is in the journal
  fenetre_de "$pid_prog" "^Sonavel V 5" >/dev/null || echec "the program's main window did not show"
  for _ in $(seq 300); do [[ $(departs) -ge $1 ]] && return 0; sleep 0.1; done
  echec "the start was not written to the journal"
}

premier_lancement
lancer
premier_demarre 1
[[ -f $travail/prog/liste.dfm ]] && avant=$(md5sum <"$travail/prog/liste.dfm") || avant=absent

# The second start, from the same folder: a message box of its own, then it ends.
setsid "$prog" "$liste" >"$travail/second.log" 2>&1 &
pid_second=$!
boite=$(fenetre_de "$pid_second" "^Sonavel_V5$") || { cat "$travail/second.log" >&2; echec "the second start showed no message"; }
grep -q "déjà en cours d'exécution depuis ce dossier" "$travail/second.log" || echec "the second start did not say why"
capture second
for i in $(seq 300); do
  kill -0 "$pid_second" 2>/dev/null || break
  if (( i % 30 == 1 )); then
    xdotool windowfocus --sync "$boite" 2>/dev/null || true
    xdotool key Return
  fi
  sleep 0.1
done
kill -0 "$pid_second" 2>/dev/null && echec "the second start did not end"
wait "$pid_second" || echec "the second start ended with an error"
pid_second=""
kill -0 "$pid_prog" 2>/dev/null || echec "the first program ended"
xdotool search --onlyvisible --pid "$pid_prog" --name "^Sonavel V 5" >/dev/null || echec "the first program's window went"
[[ $(departs) -eq 1 ]] || echec "the second start ran the program's start"
[[ -f $travail/prog/liste.dfm ]] && apres=$(md5sum <"$travail/prog/liste.dfm") || apres=absent
[[ $avant == "$apres" ]] || echec "the second start changed the list file"

# Killed outright, the first leaves no lock behind: the next start runs.
kill -KILL "$pid_prog"
arreter_programme
lancer
premier_demarre 2  # the start ran: the main window and its journal line
capture apres_kill
echo "scenario: passed"
