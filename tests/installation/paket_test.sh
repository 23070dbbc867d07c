#!/usr/bin/env bash
# The Debian package as a packager builds it: `cpack -G DEB` refuses without the packager's
# name and address, and with them makes a package that lintian passes without an error,
# whose Maintainer is that packager and which names no placeholder address (example.org,
# example.com) in its control fields or installed files. The manual pages may show such an
# address as what a user types.
#   paket_test.sh BUILDORDNER
set -euo pipefail
build=$1

fehler() { echo "FEHLER: $*" >&2; exit 1; }
command -v lintian >/dev/null || fehler "lintian fehlt (Debian-Paket lintian)"

tmp=$(mktemp -d /tmp/verskontor-paket-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
cd "$build"

# Without a packager cpack ends before it packs, naming the variables.
if env -u DEBFULLNAME -u DEBEMAIL cpack -G DEB -B "$tmp/ohne" >"$tmp/ohne.log" 2>&1; then
  fehler "cpack baute ein Paket ohne DEBFULLNAME und DEBEMAIL"
fi
grep -q "DEBFULLNAME" "$tmp/ohne.log" || { cat "$tmp/ohne.log" >&2; fehler "Die Weigerung nennt DEBFULLNAME nicht"; }
compgen -G "$tmp/ohne/*.deb" >/dev/null && fehler "Ohne Paketierer entstand dennoch ein Paket"

# DEBEMAIL in its "Name <address>" form, as Debian's tools accept it.
DEBEMAIL="Erika Paketiererin <erika@paketbau.test>" cpack -G DEB -B "$tmp/paket" \
  >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log" >&2; fehler "cpack -G DEB"; }
paket=$(compgen -G "$tmp/paket/verskontor_*.deb") || fehler "Kein Paket in $tmp/paket"

maintainer=$(dpkg-deb --field "$paket" Maintainer)
[[ $maintainer == "Erika Paketiererin <erika@paketbau.test>" ]] ||
  fehler "Maintainer ist »$maintainer«"
if dpkg-deb --field "$paket" | grep -Ei 'example\.(org|com)'; then
  fehler "Platzhalteradresse in den Feldern des Pakets"
fi
dpkg-deb -x "$paket" "$tmp/inhalt"
if grep -rlaEi 'example\.(org|com)' "$tmp/inhalt" --exclude-dir=man; then
  fehler "Platzhalteradresse in diesen Dateien des Pakets"
fi
zcat "$tmp/inhalt/usr/share/doc/verskontor/changelog.gz" | grep -q "^ -- $maintainer  " ||
  fehler "Das changelog trägt nicht die Unterschrift des Paketierers"

# Warnings are shown; an error tag fails (exit 2), as does lintian failing to run (exit 1).
rc=0
lintian --fail-on error "$paket" >"$tmp/lintian.log" 2>&1 || rc=$?
cat "$tmp/lintian.log"
case $rc in
  0) ! grep -q '^E: ' "$tmp/lintian.log" || fehler "lintian meldet Fehler" ;;
  2) fehler "lintian meldet Fehler" ;;
  *) fehler "lintian lief nicht (Rückgabewert $rc)" ;;
esac
echo "Paket $(basename "$paket"): lintian ohne Fehler, Maintainer $maintainer"
