#!/usr/bin/env bash
# The installed program as an ordinary user meets it: `cmake --install` into a temporary
# prefix that the user cannot write, then as that user (under root: "nobody") the command
# line lists, creates and lists the SWORD modules, and the window starts offscreen, shows its
# preview and saves its settings file on SIGTERM, all inside the user's own data folder. The
# desktop entry and the AppStream metainfo are validated as installed.
#   installation_test.sh BUILDORDNER
# Exit 77 (skipped) only where no unprivileged user can be had.
set -euo pipefail
build=$1

fehler() { echo "FEHLER: $*" >&2; exit 1; }

tmp=$(mktemp -d /tmp/verskontor-installation-XXXXXX)
aufraeumen() { chmod -R u+w "$tmp" 2>/dev/null || true; rm -rf "$tmp"; }
trap aufraeumen EXIT
chmod 755 "$tmp"
prefix=$tmp/prefix
heim=$tmp/heim
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; fehler "cmake --install"; }

desktop-file-validate "$prefix/share/applications/org.example.Verskontor.desktop" ||
  fehler "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.Verskontor.metainfo.xml" ||
  fehler "appstreamcli validate"
for n in 16 32 48 256; do
  [[ -s $prefix/share/icons/hicolor/${n}x${n}/apps/verskontor.png ]] || fehler "Symbol ${n}x${n} fehlt"
done
[[ -s $prefix/share/verskontor/System/Bibeln/BibleForHtmlWEB.dat ]] ||
  fehler "Die Standardübersetzung fehlt in der Installation"

# The user: under root "nobody", who can write neither the prefix nor anything of root's;
# otherwise the user running the tests, with the prefix made read-only for the run.
mkdir -p "$heim/run"
chmod 700 "$heim/run"
if [[ $(id -u) -eq 0 ]]; then
  if ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
    echo "ÜBERSPRUNGEN: als root ohne setpriv oder ohne den Benutzer nobody" >&2
    exit 77
  fi
  chown -R nobody "$heim"
  nutzer=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
  # The browser's sandbox needs user namespaces, which a container may not grant.
  sandbox=()
  if ! unshare --user true 2>/dev/null; then sandbox=(QTWEBENGINE_DISABLE_SANDBOX=1); fi
else
  nutzer=()
  sandbox=()
  chmod -R a-w "$prefix"
fi
# The environment is cleared for the user; only the sanitizers' options, where a sanitizer
# build is tested (tools/sanitizer-tests.sh), go along.
sanitizer=()
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS TSAN_OPTIONS; do
  [[ -z ${!name:-} ]] || sanitizer+=("$name=${!name}")
done
als_nutzer() {
  "${nutzer[@]}" env -i PATH=/usr/bin:/bin HOME="$heim" XDG_DATA_HOME="$heim/data" \
    XDG_CONFIG_HOME="$heim/config" XDG_RUNTIME_DIR="$heim/run" LANG=C.UTF-8 "${sandbox[@]}" \
    "${sanitizer[@]}" "$@"
}
als_nutzer test ! -w "$prefix/bin" || fehler "Der Programmordner ist für den Benutzer schreibbar"
touch "$tmp/vorher"
sleep 1

# Command line: list and create into the user's data folder.
liste=$(als_nutzer "$prefix/bin/verskontor-cli" liste) || fehler "verskontor-cli liste"
grep -q $'^web\tWorld English Bible' <<<"$liste" || fehler "liste ohne web: $liste"
site=$(als_nutzer "$prefix/bin/verskontor-cli" erstellen web) || fehler "verskontor-cli erstellen web"
[[ $site == "$heim/data/Vellmor/Verskontor/Internet/bibel/web" ]] || fehler "Site in $site"
for datei in matt2.html offe22.html uebersicht.html xgoup001.gif; do
  [[ -s $site/$datei ]] || fehler "$datei fehlt in $site"
done

# The SWORD reader is found in the installation (and then lists what is installed).
als_nutzer "$prefix/bin/verskontor-cli" module >/dev/null || fehler "verskontor-cli module"

# The window, offscreen: it shows the preview, then SIGTERM ends it and it saves.
# exec all the way down, so that $! is the program itself and receives the signal.
(exec > "$tmp/gui.log" 2>&1
 nutzer_exec() { exec "${nutzer[@]}" env -i PATH=/usr/bin:/bin HOME="$heim" \
   XDG_DATA_HOME="$heim/data" XDG_CONFIG_HOME="$heim/config" XDG_RUNTIME_DIR="$heim/run" \
   LANG=C.UTF-8 "${sandbox[@]}" "${sanitizer[@]}" "$@"; }
 nutzer_exec QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="verskontor.start.info=true" \
   "$prefix/bin/verskontor") &
programm=$!
for _ in $(seq 1 120); do
  grep -q "Vorschau gezeigt" "$tmp/gui.log" && break
  kill -0 "$programm" 2>/dev/null || break
  sleep 0.5
done
if ! grep -q "Vorschau gezeigt" "$tmp/gui.log"; then
  kill -KILL "$programm" 2>/dev/null || true
  cat "$tmp/gui.log" >&2
  fehler "Das Programm zeigte keine Vorschau"
fi
kill -TERM "$programm"
rc=0
wait "$programm" || rc=$?
[[ $rc -eq 0 ]] || { cat "$tmp/gui.log" >&2; fehler "Ende auf SIGTERM mit $rc"; }
seiten=$heim/data/Vellmor/Verskontor/Seiten
[[ -s $seiten/atntOptions2.dat ]] || fehler "Keine Einstellungsdatei in $seiten"
[[ -s $seiten/temp.html ]] || fehler "Keine Vorschauseite in $seiten"
grep -q '\.\./Bilder/mark' "$seiten/temp.html" || fehler "Vorschau ohne ../Bilder/"
[[ -s $seiten/../Bilder/mark012.gif ]] || fehler "../Bilder/ der Vorschau führt zu keinen Bildern"
neu=$(find "$prefix" -newer "$tmp/vorher" | head -5)
[[ -z $neu ]] || fehler "Im Prefix geschrieben: $neu"
echo "Installation als $("${nutzer[@]}" id -un): Befehlszeile, Fenster und Einstellungsdatei im Datenordner des Benutzers"
