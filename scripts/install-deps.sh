#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, only when missing.
# With --sanitize also what the ThreadSanitizer build needs (scripts/tsan-check.sh):
# clang with its sanitizer runtimes and LLVM's OpenMP with its race tool, Archer.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libgmp-dev libsqlite3-dev libicu-dev libxml2-dev libssl-dev
  qt6-base-dev libgl-dev qt6-translations-l10n libharfbuzz-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  poppler-utils python3
  valgrind
)
# The test command also builds the fuzz target with clang, whose OpenMP is LLVM's.
command -v clang++ >/dev/null 2>&1 && packages+=(libomp-dev)
[ "${1:-}" = "--sanitize" ] && packages+=(clang libclang-rt-dev libomp-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
