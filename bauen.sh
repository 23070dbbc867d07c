#!/usr/bin/env bash
# Verskontor einrichten und bauen, dann starten oder alle Tests ausführen.
#   ./bauen.sh starten   – fehlende Pakete installieren, bauen, Programm starten
#   ./bauen.sh testen    – fehlende Pakete installieren, bauen, alle Tests ausführen, dann die
#                          Qt-freien Teile unter ThreadSanitizer (build-tsan/)
set -euo pipefail
cd "$(dirname "$0")"
aufgabe=${1:-starten}

pakete=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
        libexpat1-dev qt6-base-dev qt6-webengine-dev qt6-tools-dev qt6-translations-l10n
        qt6-svg-dev xvfb xauth fonts-dejavu-core fonts-liberation2 chromium bibledit-data
        desktop-file-utils appstream libsword-dev sword-text-kjv sword-text-web sword-text-sparv
        unicode-data libcurl4-openssl-dev libgnutls28-dev libicu-dev zlib1g-dev python3 openssl
        vsftpd openssh-server openssh-client libssl-dev qtkeychain-qt6-dev lftp gnome-keyring
        dbus-daemon dbus-bin libstemmer-dev libxxhash-dev dpkg-dev lintian libabsl-dev)
fehlend=()
for paket in "${pakete[@]}"; do
  dpkg -s "$paket" >/dev/null 2>&1 || fehlend+=("$paket")
done
if ((${#fehlend[@]})); then
  als_root=()
  [[ $(id -u) -eq 0 ]] || als_root=(sudo)
  echo "Installiere: ${fehlend[*]}"
  # Server, die die Tests selbst starten (vsftpd, sshd), startet Debian so nicht als Dienst.
  "${als_root[@]}" sh -c 'printf "#!/bin/sh\nexit 101\n" > /usr/sbin/policy-rc.d && chmod +x /usr/sbin/policy-rc.d'
  "${als_root[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y --no-install-recommends "${fehlend[@]}"
  "${als_root[@]}" rm -f /usr/sbin/policy-rc.d
fi

cmake --preset standard
cmake --build --preset standard

# Qt WebEngine (Chromium) verweigert unter root den Start mit Sandbox.
[[ $(id -u) -ne 0 ]] || export QTWEBENGINE_DISABLE_SANDBOX=1

case "$aufgabe" in
  testen)
    ctest --preset standard -j "$(nproc)"
    # Die Qt-freien Teile noch einmal unter ThreadSanitizer (eigener Ordner build-tsan):
    # Erstellungslauf, Suchindex-Thread, Dateischreiber und Hochladen laufen nebenläufig.
    cmake --preset tsan
    cmake --build --preset tsan
    ctest --preset tsan -j "$(nproc)"
    ;;
  starten)
    if [[ -x build/bin/verskontor ]]; then
      if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
        echo "Kein Bildschirm gefunden (DISPLAY ist leer); starte unter xvfb-run."
        exec xvfb-run -a build/bin/verskontor
      fi
      exec build/bin/verskontor
    fi
    echo "Gebaut. Die Oberfläche gibt es noch nicht; installierte Übersetzungen:"
    exec build/bin/verskontor-cli liste
    ;;
  *)
    echo "Aufruf: $0 starten|testen" >&2
    exit 2
    ;;
esac
