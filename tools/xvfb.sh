# Sourced by the scripts that need a virtual display: `demarrer_xvfb GEOMETRY LOG_FILE` starts
# Xvfb on a display number of its own choosing, never resetting, and sets pid_x and numero once
# the server names its display (it does so when it serves it). On a loaded machine one start has
# stayed silent past a minute while the others took half a second: a start silent for 30 s is
# stopped and another tried, three at most. Returns 1, pid_x and numero empty, when none started.
demarrer_xvfb() {
  local geometrie=$1 journal=$2 essai ecran
  ecran=$(mktemp)
  for essai in 1 2 3; do
    : >"$ecran"
    Xvfb -displayfd 3 -noreset -screen 0 "$geometrie" -nolisten tcp 3>"$ecran" >>"$journal" 2>&1 &
    pid_x=$!
    numero=""
    for _ in $(seq 300); do
      numero=$(tr -dc '0-9' <"$ecran" 2>/dev/null || true)
      [[ -n $numero ]] && break
      kill -0 "$pid_x" 2>/dev/null || break
      sleep 0.1
    done
    if [[ -n $numero ]]; then
      rm -f "$ecran"
      return 0
    fi
    echo "Xvfb named no display in 30 s (start $essai of 3)" >>"$journal"
    kill "$pid_x" 2>/dev/null || true
    wait "$pid_x" 2>/dev/null || true
    pid_x=""
  done
  rm -f "$ecran"
  return 1
}
