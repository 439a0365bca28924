#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need (the display tests
# run under Xvfb with openbox as window manager). Only names that every current Debian release
# carries: the fuzz script installs its own compiler runtime.
# Idempotent: apt-get runs only when something is missing. Extra package names given as
# arguments are installed the same way (tools/fuzz.sh uses this).
set -euo pipefail

packages=(
  cmake ninja-build g++ lld pkg-config qt6-base-dev qt6-svg-dev libfontconfig-dev
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-tools gstreamer1.0-plugins-base-apps
  gstreamer1.0-x gstreamer1.0-alsa gstreamer1.0-pulseaudio
  pulseaudio pulseaudio-utils
  xvfb xauth xdotool x11-apps imagemagick poppler-utils fonts-dejavu-core qt6-translations-l10n
  openbox
  unrtf strace
  libglib2.0-bin shared-mime-info
)
[[ $# -gt 0 ]] && packages=("$@")

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "setup: run as root or install sudo" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
# apt-get, waiting while another install holds the package manager's lock (two set-ups at once,
# an unattended upgrade) instead of failing: it tries again every few seconds, up to
# SONAVEL_SETUP_ATTENTE seconds (300 by default), then fails saying why.
attente_max=${SONAVEL_SETUP_ATTENTE:-300}
apt_get() {
  local erreurs statut debut=$SECONDS annonce=0
  erreurs=$(mktemp)
  while true; do
    statut=0
    "${sudo_cmd[@]}" apt-get "$@" 2>"$erreurs" || statut=$?
    if ((statut != 0)) && grep -Eq 'Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock' "$erreurs"; then
      if ((SECONDS - debut < attente_max)); then
        ((annonce)) || echo "setup: another install holds the package manager's lock; waiting for it (at most ${attente_max} s)" >&2
        annonce=1
        sleep 1
        continue
      fi
      cat "$erreurs" >&2
      echo "setup: the package manager's lock was still held after ${attente_max} s; run the set-up again once the other install has ended" >&2
    else
      cat "$erreurs" >&2
    fi
    rm -f "$erreurs"
    return "$statut"
  done
}

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
