#!/usr/bin/env bash
# Runs the README's test command on a fresh minimal Debian 12, as a new machine would:
# a minbase chroot with nothing but git, sudo and ca-certificates, into which this
# checkout's committed tree is cloned. Shows whether scripts/setup-deps.sh installs
# everything the build and the tests call. Run as root; takes a cold build's time.
#   scripts/fresh-machine-test.sh [folder]   (default /var/tmp/kastro-fresh)
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:-/var/tmp/kastro-fresh}
base="$root.base"

if ! command -v debootstrap >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
fi
# The bare system is made once and copied for every run, so each run starts fresh.
if [ ! -f "$base/.complete" ]; then
  rm -rf "$base"
  debootstrap --variant=minbase --include=git,sudo,ca-certificates bookworm "$base" http://deb.debian.org/debian
  touch "$base/.complete"
fi

cleanup() {
  for m in dev/shm dev/pts dev sys proc; do
    if mountpoint -q "$root/$m"; then umount -l "$root/$m"; fi
  done
}
trap cleanup EXIT
cleanup
rm -rf "$root"
cp -a "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Certificate authorities this host adds of its own (a proxy's) are the network's, not
# the project's: the chroot trusts them too, and Node.js is pointed at them as here.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  chroot "$root" update-ca-certificates >/dev/null
fi
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mount -t tmpfs shm "$root/dev/shm"

git clone -q "file://$PWD" "$root/work/kastro"
start=$(date +%s)
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 ${NODE_EXTRA_CA_CERTS:+NODE_EXTRA_CA_CERTS=$NODE_EXTRA_CA_CERTS} bash -c 'cd /work/kastro && bash scripts/test.sh'
echo "fresh machine: scripts/test.sh passed in $(( $(date +%s) - start )) s"
