# Debian packages that building, testing and running need; sourced by ./run and ./test.
QD_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-private-dev qt6-multimedia-dev qt6-translations-l10n libglib2.0-dev shared-mime-info libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 gstreamer1.0-plugins-good
  python3 python3-dbf python3-dbfread
  xvfb xauth poppler-utils
)

qd_ensure_packages() {
  local missing=()
  for p in "${QD_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing Debian packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
