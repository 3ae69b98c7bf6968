#!/usr/bin/env bash
# Runs the tests as a new user's machine would: a bare Debian (debootstrap's minimal
# base, nothing else) given only this machine's Node.js and npm, a clone of the
# committed tree, then `bash .ci/run`, which must install the rest from Debian's
# packages and npm's registry. As root; needs debootstrap and network access to both.
#   bash scripts/fresh-debian.sh [folder]    (default: a new temporary folder)
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "fresh-debian: run as root (it builds a chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "fresh-debian: needs debootstrap (apt-get install debootstrap)" >&2; exit 1; }
repo=$(cd "$(dirname "$0")/.." && pwd)
root=${1:-$(mktemp -d)}/root
suite=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-bookworm}")

debootstrap --variant=minbase "$suite" "$root" http://deb.debian.org/debian >/dev/null
mounts=(proc sys dev dev/pts dev/shm)
cleanup() {
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "$root/${mounts[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
for m in "${mounts[@]}"; do mount --bind "/$m" "$root/$m"; done
cp /etc/resolv.conf "$root/etc/resolv.conf"

# Node.js is the one thing the machine is assumed to have (Debian's own is too old).
node_bin=$(command -v node)
npm_dir=$(dirname "$(dirname "$(readlink -f "$(command -v npm)")")")
cp "$node_bin" "$root/usr/bin/node"
mkdir -p "$root/usr/lib/node_modules"
cp -a "$npm_dir" "$root/usr/lib/node_modules/npm"
ln -sf ../lib/node_modules/npm/bin/npm-cli.js "$root/usr/bin/npm"
ln -sf ../lib/node_modules/npm/bin/npx-cli.js "$root/usr/bin/npx"
# A network that inspects TLS has its own authority; the new machine must trust it too.
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
fi

git clone -q "$repo" "$root/root/plotsift"
chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  bash -c 'set -e
    apt-get update -qq && apt-get install -y -qq ca-certificates >/dev/null
    update-ca-certificates >/dev/null
    cd /root/plotsift && NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt bash .ci/run'
