#!/usr/bin/env bash
# The set-up waits for the package manager's lock held by another install instead of failing:
# tools/setup.sh runs with stand-ins for apt-get, dpkg-query and sudo first on PATH. The
# stand-in apt-get fails as the real one does while another process holds a lock file, and
# records its arguments once it can run. A lock released after 3 s: the set-up goes on and
# installs; a lock kept past the set-up's limit: it fails, saying why.
#
#   tests/tools/setup_verrou.sh SETUP_SCRIPT
#
# Exit status: 0 passed, 1 failed, 77 skipped (no flock).
set -uo pipefail
setup=$1
command -v flock >/dev/null || { echo "skipped: flock not found"; exit 77; }

travail=$(mktemp -d)
detenteur=
finir() {
  [[ -n $detenteur ]] && kill "$detenteur" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$travail"
}
trap finir EXIT

mkdir "$travail/bin"
cat >"$travail/bin/apt-get" <<FIN
#!/usr/bin/env bash
if ! flock -n "$travail/verrou" true; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1 (apt-get)" >&2
  exit 100
fi
echo "\$*" >>"$travail/appels"
FIN
printf '#!/bin/sh\nexit 1\n' >"$travail/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$travail/bin/sudo"
chmod +x "$travail/bin/"*

echec=0
# Holds the lock for $1 seconds in the background; returns once it is held.
tenir_verrou() {
  : >"$travail/tenu"
  (exec 9>"$travail/verrou"; flock 9; rm -f "$travail/tenu"; exec sleep "$1") &
  detenteur=$!
  for _ in $(seq 100); do [[ -e $travail/tenu ]] || return 0; sleep 0.05; done
  echo "FAIL: the lock was never taken"
  exit 1
}

# A lock released after 3 s: both apt-get steps run once it is free.
tenir_verrou 3
debut=$SECONDS
PATH="$travail/bin:$PATH" SONAVEL_SETUP_ATTENTE=60 bash "$setup" paquet-absent >"$travail/sortie" 2>&1
statut=$?
duree=$((SECONDS - debut))
if ((statut != 0)); then
  echo "FAIL: the set-up failed while the lock was held for 3 s (status $statut)"; echec=1
elif [[ $(cat "$travail/appels" 2>/dev/null) != $'update -qq\ninstall -y -qq --no-install-recommends paquet-absent' ]]; then
  echo "FAIL: apt-get was not run as expected once the lock was free:"; cat "$travail/appels"; echec=1
elif ((duree < 2)); then
  echo "FAIL: the set-up did not wait for the lock (${duree} s)"; echec=1
elif ! grep -q "waiting for it" "$travail/sortie"; then
  echo "FAIL: the set-up did not say that it waits"; echec=1
fi
cat "$travail/sortie"
wait "$detenteur" 2>/dev/null
detenteur=

# A lock held past the limit (2 s here): the set-up fails and says the lock is still held.
rm -f "$travail/appels"
tenir_verrou 30
PATH="$travail/bin:$PATH" SONAVEL_SETUP_ATTENTE=2 bash "$setup" paquet-absent >"$travail/sortie" 2>&1
statut=$?
if ((statut == 0)); then
  echo "FAIL: the set-up succeeded while the lock was held"; echec=1
elif ! grep -q "lock was still held after 2 s" "$travail/sortie"; then
  echo "FAIL: the failure does not say that the lock was held:"; echec=1
elif [[ -e $travail/appels ]]; then
  echo "FAIL: apt-get ran while the lock was held"; echec=1
fi
cat "$travail/sortie"
((echec == 0)) && echo "passed"
exit "$echec"
