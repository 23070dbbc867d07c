#!/usr/bin/env python3
"""Start-up time of the desktop program: from starting the process to the first preview
shown (the preview browser has loaded the page written for the current setting).

Run under an X server, e.g.
    xvfb-run -a -s "-screen 0 1366x768x24" python3 bench/startzeit.py [build/bin] [LAEUFE]

The program runs from a copy of the build folder's program (System/, Hilfe/ beside it) with
a fresh home folder, so the measured runs neither read nor write the developer's own
settings. The first run warms the page cache and is not counted. The program reports the
moment through its logging category "verskontor.start"."""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ZIEL_SEKUNDEN = 1.0


def laufen(programm: str, umgebung: dict) -> float:
    beginn = time.monotonic()
    prozess = subprocess.Popen([programm], env=umgebung, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True, errors="replace")
    try:
        for zeile in prozess.stderr:
            if "Vorschau gezeigt" in zeile:
                return time.monotonic() - beginn
        raise RuntimeError("Das Programm endete, ohne die Vorschau zu zeigen.")
    finally:
        prozess.terminate()
        prozess.wait(timeout=30)


def main() -> int:
    quelle = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
    laeufe = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    if not os.environ.get("DISPLAY"):
        print("Kein DISPLAY: unter xvfb-run starten.", file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory(prefix="verskontor-start-") as tmp:
        programmordner = os.path.join(tmp, "programm")
        os.makedirs(programmordner)
        shutil.copy2(os.path.join(quelle, "verskontor"), programmordner)
        for teil in ("System", "Hilfe"):
            shutil.copytree(os.path.join(quelle, teil), os.path.join(programmordner, teil))
        for datei in ("atntOptions2.dat", "temp.html"):
            pfad = os.path.join(programmordner, "System", "Seiten", datei)
            if os.path.exists(pfad):
                os.remove(pfad)
        heim = os.path.join(tmp, "heim")
        laufzeit = os.path.join(tmp, "run")
        os.makedirs(heim)
        os.makedirs(laufzeit, mode=0o700)
        umgebung = dict(os.environ, HOME=heim, XDG_CONFIG_HOME=os.path.join(heim, "config"),
                        XDG_DATA_HOME=os.path.join(heim, "data"), XDG_RUNTIME_DIR=laufzeit,
                        QT_LOGGING_RULES="verskontor.start.info=true")
        if os.geteuid() == 0:
            umgebung["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
        programm = os.path.join(programmordner, "verskontor")
        laufen(programm, umgebung)  # warm-up
        zeiten = [laufen(programm, umgebung) for _ in range(laeufe)]
    print("Start bis Vorschau gezeigt, %d Läufe: Median %.3f s, min %.3f s, max %.3f s"
          % (laeufe, statistics.median(zeiten), min(zeiten), max(zeiten)))
    print("Einzelwerte: " + ", ".join("%.3f" % z for z in zeiten))
    print("Ziel: höchstens %.1f s (Median)" % ZIEL_SEKUNDEN)
    return 0


if __name__ == "__main__":
    sys.exit(main())
