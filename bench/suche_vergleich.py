#!/usr/bin/env python3
"""The site's own search beside Pagefind, the best-known search for static sites, on the same
whole King James Version: what each costs to build, how much it puts on the disk, how soon
and with how many bytes a reader sees the first results, and whether it works from the disk.

Run by hand (not in CI), with Pagefind installed outside the repository, e.g.
    mkdir -p /tmp/peer && (cd /tmp/peer && npm install pagefind)
    python3 bench/suche_vergleich.py [--programm build/bin] [--pagefind PFAD] [--runden N]
PFAD is Pagefind's own program (the npm package's platform binary, called directly so that
node's start does not count), default /tmp/peer/node_modules/@pagefind/linux-x64/bin/pagefind_extended.

What it does, in a temporary folder that it removes at the end:
  1. Imports Debian's SWORD module engKJV2006eb (sword-text-kjv) with verskontor-cli and
     declares the data file English (Zusatzangabe "Sprache=en": the import leaves it empty),
     so that English book names and English word forms apply.
  2. Index build, N rounds, each in turn: creation without search, Pagefind over that site's
     HTML (--force-language en, since the pages name no language: so it stems English as
     ours does), creation with search (the index made anew, none kept from before). Wall
     time, processor time (user + system) and peak memory (ru_maxrss) of each process;
     ours costs "with search" minus "without", the peer its whole run (it needs the site
     made without search first). suchindex_bench adds the index alone, in a process of
     its own.
  3. Index size on the disk: our suche/ folder; Pagefind's pagefind/ folder, and of it the
     index data (entry, meta, index chunks, fragments; not its wasm, scripts and styles).
  4. First results in headless Chromium over HTTP from a python http.server on 127.0.0.1
     (started here, stopped by process id), for one-word queries, N rounds, rotating which
     page goes first, each page opened with the query in its address: ours as
     suche.html?q=WORT (relevance order) and suche.html?o=bibel&q=WORT (order of the
     Bible); the peer with its default UI, PagefindUI with default options except
     debounceTimeoutMs 0, on a page pagefind_suche.html that hands the address's query to
     ui.triggerSearch (without that the peer would wait 300 ms more). Cache off, each page
     in a fresh tab, one page of each before measuring. Time from navigation start to the
     first result link in the document (a MutationObserver, the same for all); bytes:
     every response the page and its workers finished by then, headers included
     (DevTools Network domain, workers attached as well), and of them the index data.
  5. file://: both pages opened from the disk in a Chromium without special flags:
     results within 10 s, or the page's first error.
Nothing leaves 127.0.0.1. The DevTools protocol runs on a pipe, not on a port.
"""

import argparse
import json
import os
import shutil
import signal
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import chromium_rohr  # noqa: E402

PEER_VORGABE = "/tmp/peer/node_modules/@pagefind/linux-x64/bin/pagefind_extended"
WOERTER = ["lord", "love", "faith", "begotten"]
MODUL = "engKJV2006eb"

# The peer's default UI on a page of its own, beside the site's pages. The query comes from
# the address as on ours, so both are measured the same way.
PEER_SEITE = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Suche (Pagefind)</title>
<link rel="icon" href="data:,">
<link href="pagefind/pagefind-ui.css" rel="stylesheet">
<script src="pagefind/pagefind-ui.js"></script></head>
<body><div id="search"></div>
<script>
window.addEventListener('DOMContentLoaded', function () {
  var ui = new PagefindUI({ element: '#search', debounceTimeoutMs: 0 });
  var q = new URLSearchParams(location.search).get('q');
  if (q) ui.triggerSearch(q);
});
</script></body></html>
"""

# Name, page and its query parameters, the result links (ours: not the links to the next
# page, which have a title).
SEITEN = [("ours", "suche.html?q=", "#ergebnisse a:not([title])"),
          ("ours o=bibel", "suche.html?o=bibel&q=", "#ergebnisse a:not([title])"),
          ("Pagefind", "pagefind_suche.html?q=", ".pagefind-ui__result-link")]

# Resolves window.__erste with performance.now() and the number of result links when the
# first is in the document (or -1 after the given milliseconds).
BEOBACHTER = """(function () {
  if (location.protocol === 'about:') return;
  var auswahl = %s;
  window.__erste = new Promise(function (fertig) {
    var beob = new MutationObserver(function () {
      var treffer = document.querySelectorAll(auswahl).length;
      if (treffer) { beob.disconnect(); fertig([performance.now(), treffer]); }
    });
    beob.observe(document, { childList: true, subtree: true });
    setTimeout(function () { fertig([-1, 0]); }, %d);
  });
})();"""


# ---------------------------------------------------------------------------------------
# Processes


def messen(befehl, umgebung):
    """Wall time and processor time (user + system) in seconds and peak memory in MB of one
    run of `befehl`."""
    beginn = time.monotonic()
    prozess = subprocess.Popen(befehl, env=umgebung, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, nutzung = os.wait4(prozess.pid, 0)
    dauer = time.monotonic() - beginn
    prozess.returncode = os.waitstatus_to_exitcode(status)
    if prozess.returncode != 0:
        raise RuntimeError("%s: Rückgabewert %d" % (" ".join(befehl), prozess.returncode))
    return dauer, nutzung.ru_utime + nutzung.ru_stime, nutzung.ru_maxrss / 1024


def freier_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def server_starten(ordner):
    port = freier_port()
    server = subprocess.Popen([sys.executable, "-m", "http.server", str(port), "--bind",
                               "127.0.0.1", "--directory", ordner],
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    for _ in range(400):
        with socket.socket() as s:
            if s.connect_ex(("127.0.0.1", port)) == 0:
                return server, port
        time.sleep(0.025)
    raise RuntimeError("http.server antwortet nicht")


def beenden(prozess):
    if prozess and prozess.poll() is None:
        os.kill(prozess.pid, signal.SIGKILL)
        prozess.wait()


# ---------------------------------------------------------------------------------------
# The data file


def sprache_eintragen(datei, sprache):
    """Adds "|Sprache=…" to the header record's Zusatzangabe (the record ends before the
    chapter index at 4999: u16-prefixed texts and one int32, in this order)."""
    with open(datei, "rb") as f:
        daten = bytearray(f.read())
    position, felder = 4, []
    for art in "ttittttttt":
        if art == "i":
            felder.append(bytes(daten[position:position + 4]))
            position += 4
        else:
            laenge = struct.unpack_from("<H", daten, position)[0]
            felder.append(bytes(daten[position + 2:position + 2 + laenge]))
            position += 2 + laenge
    if b"Sprache=" in felder[5]:
        return
    felder[5] += b"|Sprache=" + sprache.encode()
    satz = b"".join(f if i == 2 else struct.pack("<H", len(f)) + f
                    for i, f in enumerate(felder))
    if 4 + len(satz) > 4999:  # the record must end before the chapter index
        raise RuntimeError("Kopfsatz zu lang")
    daten[4:4999] = satz + bytes(4995 - len(satz))
    with open(datei, "wb") as f:
        f.write(daten)


# ---------------------------------------------------------------------------------------
# Chromium over the DevTools protocol on a pipe


class Chromium:
    def __init__(self, profil):
        self.prozess, self.schreiben, self.lesen = chromium_rohr.starten(profil)
        self.puffer = b""
        self.nummer = 0
        self.ereignisse = []
        self.antworten = {}
        self.liste = False
        self.sitzungen = set()  # the tab being measured and its workers

    def senden(self, methode, parameter=None, sitzung=None):
        self.nummer += 1
        nummer = self.nummer
        nachricht = {"id": nummer, "method": methode, "params": parameter or {}}
        if sitzung:
            nachricht["sessionId"] = sitzung
        os.write(self.schreiben, json.dumps(nachricht).encode() + b"\0")
        while nummer not in self.antworten:
            self.empfangen()
        antwort = self.antworten.pop(nummer)
        if "error" in antwort:
            raise RuntimeError(methode + ": " + json.dumps(antwort["error"]))
        return antwort.get("result", {})

    def empfangen(self):
        while b"\0" not in self.puffer:
            teil = os.read(self.lesen, 1 << 20)
            if not teil:
                raise RuntimeError("Chromium hat die Verbindung beendet")
            self.puffer += teil
        roh, self.puffer = self.puffer.split(b"\0", 1)
        nachricht = json.loads(roh)
        if "id" in nachricht:
            self.antworten[nachricht["id"]] = nachricht
            return
        if nachricht.get("method") == "Target.attachedToTarget" \
                and nachricht.get("sessionId") in self.sitzungen:
            # A worker of the page: its fetches count too. It waits until it is told to run.
            neu = nachricht["params"]["sessionId"]
            self.sitzungen.add(neu)
            self.senden("Network.enable", sitzung=neu)
            self.senden("Network.setCacheDisabled", {"cacheDisabled": True}, sitzung=neu)
            self.senden("Runtime.runIfWaitingForDebugger", sitzung=neu)
        self.ereignisse.append(nachricht)

    def warten_auf(self, methode, sitzung, sekunden=30):
        ende = time.monotonic() + sekunden
        while time.monotonic() < ende:
            for i, e in enumerate(self.ereignisse):
                if e.get("method") == methode and e.get("sessionId") == sitzung:
                    del self.ereignisse[i]
                    return e
            self.empfangen()
        raise RuntimeError("kein " + methode)

    def ausdruck(self, text, sitzung):
        ergebnis = self.senden("Runtime.evaluate", {"expression": text, "returnByValue": True,
                                                    "awaitPromise": True}, sitzung)
        return ergebnis.get("result", {}).get("value")

    def oeffnen(self, url, auswahl, netz=True, warten_ms=20000):
        """Opens `url` in a fresh tab; returns (ms to the first result or -1, bytes fetched
        by then, of them index data, result links shown then, the first result's address
        or, from the disk when none came, the page's first error)."""
        self.ereignisse = []
        ziel = self.senden("Target.createTarget", {"url": "about:blank"})["targetId"]
        s = self.senden("Target.attachToTarget", {"targetId": ziel, "flatten": True})["sessionId"]
        self.sitzungen = {s}
        try:
            self.senden("Log.enable", sitzung=s)
            self.senden("Page.enable", sitzung=s)
            self.senden("Runtime.enable", sitzung=s)
            if netz:
                self.senden("Network.enable", sitzung=s)
                self.senden("Network.setCacheDisabled", {"cacheDisabled": True}, sitzung=s)
                self.senden("Network.clearBrowserCache", sitzung=s)
                self.senden("Target.setAutoAttach", {"autoAttach": True, "flatten": True,
                                                     "waitForDebuggerOnStart": True},
                            sitzung=s)
            self.senden("Page.addScriptToEvaluateOnNewDocument",
                        {"source": BEOBACHTER % (json.dumps(auswahl), warten_ms)}, sitzung=s)
            self.senden("Page.navigate", {"url": url}, sitzung=s)
            self.warten_auf("Page.domContentEventFired", s)
            erste, gezeigt = self.ausdruck("window.__erste || [-1, 0]", s)
            anfang = self.ausdruck("performance.timeOrigin", s)
            adresse = self.ausdruck("(function () { var a = document.querySelector(%s);"
                                    " return a ? a.getAttribute('href') : ''; })()"
                                    % json.dumps(auswahl), s)
            if not netz:
                if erste < 0:
                    # Why not: the page's first error, as the browser's console shows it.
                    fehler = [e["params"]["args"][0].get("description", "")
                              for e in self.ereignisse
                              if e.get("method") == "Runtime.consoleAPICalled"
                              and e["params"]["type"] == "error" and e["params"]["args"]]
                    fehler += [e["params"]["entry"]["text"] for e in self.ereignisse
                               if e.get("method") == "Log.entryAdded"
                               and e["params"]["entry"]["level"] == "error"]
                    fehler += [e["params"]["exceptionDetails"].get("exception", {}).get(
                        "description", e["params"]["exceptionDetails"]["text"])
                        for e in self.ereignisse if e.get("method") == "Runtime.exceptionThrown"]
                    adresse = fehler[0].splitlines()[0] if fehler else ""
                return erste, 0, 0, gezeigt, adresse
            # The protocol's times are seconds of a monotonic clock; the document's request
            # gives both that and the wall clock, to place them beside the page's own time.
            self.senden("Runtime.evaluate", {"expression": "1"}, sitzung=s)
            bezug, fertig, adressen = None, {}, {}
            for e in self.ereignisse:
                p = e.get("params", {})
                if e.get("sessionId") not in self.sitzungen:
                    continue  # a late answer to the tab before
                if e.get("method") == "Network.requestWillBeSent":
                    adressen[p["requestId"]] = p["request"]["url"]
                    if bezug is None and p.get("type") == "Document":
                        bezug = p["wallTime"] * 1000 - p["timestamp"] * 1000
                elif e.get("method") == "Network.loadingFinished":
                    fertig[p["requestId"]] = (p["timestamp"], p["encodedDataLength"])
            grenze = anfang + erste
            bis = [(adressen.get(r, "?"), laenge) for r, (zeit, laenge) in fertig.items()
                   if bezug + zeit * 1000 <= grenze]
            if self.liste:
                spaeter = len(fertig) - len(bis)
                print("%s: %.0f ms, %s; danach noch %d" % (
                    url, erste, " ".join("%s=%d" % (a.rsplit("/", 1)[-1], n) for a, n in bis),
                    spaeter), file=sys.stderr)
            index = sum(n for a, n in bis if ist_indexabruf(a))
            return erste, sum(n for _, n in bis), index, gezeigt, adresse
        finally:
            self.senden("Target.closeTarget", {"targetId": ziel})

    def schliessen(self):
        beenden(self.prozess)


# ---------------------------------------------------------------------------------------


def groesse(ordner, nur=None):
    summe = anzahl = 0
    for wurzel, _, namen in os.walk(ordner):
        for name in namen:
            pfad = os.path.join(wurzel, name)
            if nur is None or nur(os.path.relpath(pfad, ordner)):
                summe += os.path.getsize(pfad)
                anzahl += 1
    return summe, anzahl


def ist_indexabruf(url):
    """Whether a fetch is index data: not the page, its scripts, styles or the peer's
    wasm search code."""
    pfad = url.split("?")[0]
    if "/suche/" in pfad:
        return not pfad.endswith("/suche.js")
    return pfad.endswith((".pf_meta", ".pf_index", ".pf_fragment", ".pf_filter",
                          "pagefind-entry.json"))


def ist_peer_index(relativ):
    return ist_indexabruf("/" + relativ)


def last():
    return open("/proc/loadavg").read().split()[0]


def median_spanne(werte, format_):
    return "%s (%s–%s)" % (format_ % statistics.median(werte), format_ % min(werte),
                           format_ % max(werte))


def main():
    auswahl = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    auswahl.add_argument("--programm", default="build/bin")
    auswahl.add_argument("--pagefind", default=PEER_VORGABE)
    auswahl.add_argument("--runden", type=int, default=5)
    auswahl.add_argument("--liste", action="store_true",
                         help="je Messung die bis zu den ersten Treffern geladenen Dateien")
    argumente = auswahl.parse_args()
    programm = os.path.abspath(argumente.programm)
    cli = os.path.join(programm, "verskontor-cli")
    peer = argumente.pagefind
    peer_version = subprocess.run([peer, "--version"], capture_output=True,
                                  text=True).stdout.strip()

    last_vorher = last()
    wurzel = tempfile.mkdtemp(prefix="verskontor-suche-vergleich-")
    server = None
    browser = None
    try:
        daten = os.path.join(wurzel, "daten")
        umgebung = dict(os.environ, HOME=os.path.join(wurzel, "home"),
                        XDG_CONFIG_HOME=os.path.join(wurzel, "config"))
        os.makedirs(umgebung["HOME"])
        subprocess.run([cli, "--daten", daten, "importieren", "sword", MODUL, "--kuerzel", "kjv"],
                       env=umgebung, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        datei = os.path.join(daten, "Vellmor", "Verskontor", "Bibeln", "BibleForHtmlkjv.dat")
        sprache_eintragen(datei, "en")
        site = os.path.join(daten, "Vellmor", "Verskontor", "Internet", "bibel", "kjv")
        zwischenspeicher = os.path.join(daten, "Vellmor", "Verskontor", "Zwischenspeicher")

        def erstellen(suche):
            # Fresh each time: no site before, and no index kept from the run before.
            shutil.rmtree(site, ignore_errors=True)
            shutil.rmtree(zwischenspeicher, ignore_errors=True)
            return messen([cli, "--daten", daten, "erstellen", "kjv", "--ohne-mobil",
                           "--suche" if suche else "--ohne-suche"], umgebung)

        def peer_bauen():
            shutil.rmtree(os.path.join(site, "pagefind"), ignore_errors=True)
            return messen([peer, "--site", site, "--force-language", "en", "--quiet"], umgebung)

        # 2. Index build, alternating.
        ohne, mit, fremd = [], [], []
        for _ in range(argumente.runden):
            ohne.append(erstellen(False))
            fremd.append(peer_bauen())
            aufbewahrt = os.path.join(wurzel, "pagefind")
            shutil.rmtree(aufbewahrt, ignore_errors=True)
            shutil.move(os.path.join(site, "pagefind"), aufbewahrt)
            mit.append(erstellen(True))
        # The site measured below: ours with search, the peer's index beside it (made from
        # the same pages without our search page).
        shutil.move(aufbewahrt, os.path.join(site, "pagefind"))
        with open(os.path.join(site, "pagefind_suche.html"), "w") as f:
            f.write(PEER_SEITE)
        bank = subprocess.run([os.path.join(programm, "suchindex_bench"), datei, "5"],
                              capture_output=True, text=True, check=True).stdout

        # 3. Sizes.
        unser_index = groesse(os.path.join(site, "suche"))
        peer_alles = groesse(os.path.join(site, "pagefind"))
        peer_index = groesse(os.path.join(site, "pagefind"), ist_peer_index)
        seiten = groesse(site, lambda r: r.endswith(".html") and "/" not in r
                         and r not in ("suche.html", "pagefind_suche.html"))

        # 4. First results over HTTP.
        server, port = server_starten(site)
        browser = Chromium(os.path.join(wurzel, "profil"))
        browser.liste = argumente.liste
        # Once each before measuring: the browser's first tab and first worker start slowly.
        for _, seite, wahl in SEITEN:
            browser.oeffnen("http://127.0.0.1:%d/%slight" % (port, seite), wahl)
        ergebnisse = {(w, n): [] for w in WOERTER for n, _, _ in SEITEN}
        adressen = {}
        for runde in range(argumente.runden):
            for wort in WOERTER:
                folge = SEITEN[runde % len(SEITEN):] + SEITEN[:runde % len(SEITEN)]
                for name, seite, wahl in folge:
                    url = "http://127.0.0.1:%d/%s%s" % (port, seite, wort)
                    ms, bytes_, index, gezeigt, adresse = browser.oeffnen(url, wahl)
                    if ms < 0:
                        raise RuntimeError("keine Treffer: " + url)
                    ergebnisse[(wort, name)].append((ms, bytes_, index, gezeigt))
                    adressen[(wort, name)] = adresse
        browser.schliessen()
        browser = None
        beenden(server)
        server = None

        # 5. From the disk, in a browser without special flags.
        browser = Chromium(os.path.join(wurzel, "profil-datei"))
        von_platte = {}
        for name, seite, wahl in (SEITEN[0], SEITEN[2]):
            url = "file://%s/%slove" % (site, seite)
            ms, _, _, _, adresse = browser.oeffnen(url, wahl, netz=False, warten_ms=10000)
            von_platte[name] = (ms, adresse)
        browser.schliessen()
        browser = None

        # Report.
        zeilen = []
        zeilen.append("%s; verskontor-cli %s; %d Runden, Last vorher %s, nachher %s" % (
            peer_version, programm, argumente.runden, last_vorher, last()))
        zeilen.append("Website: %d Kapitelseiten u. a., %.1f MB HTML" % (seiten[1], seiten[0] / 1e6))
        zeilen.append("")
        zeilen.append("Index bilden (Median, kleinste–größte, Wanduhr; Spitzenspeicher ru_maxrss):")
        for name, werte in (("Erstellung ohne Suche", ohne), ("Erstellung mit Suche", mit),
                            ("Pagefind über die Seiten", fremd)):
            zeilen.append("  %-26s %s ms, Rechenzeit %s ms, %s MB" % (
                name, median_spanne([w[0] * 1000 for w in werte], "%.0f"),
                median_spanne([w[1] * 1000 for w in werte], "%.0f"),
                median_spanne([w[2] for w in werte], "%.1f")))
        mehr = [(m[0] - o[0]) * 1000 for o, m in zip(ohne, mit)]
        mehr_rechen = [(m[1] - o[1]) * 1000 for o, m in zip(ohne, mit)]
        zeilen.append("  ours, mit minus ohne (je Runde): %s ms, Rechenzeit %s ms" % (
            median_spanne(mehr, "%.0f"), median_spanne(mehr_rechen, "%.0f")))
        zeilen.append("  Pagefind / ours mehr (Mediane): Zeit %.0f×, Rechenzeit %.0f×" % (
            statistics.median(w[0] for w in fremd) * 1000 / statistics.median(mehr),
            statistics.median(w[1] for w in fremd) * 1000 / statistics.median(mehr_rechen)))
        zeilen.append("  suchindex_bench: " + " | ".join(z.strip() for z in bank.splitlines()))
        zeilen.append("")
        zeilen.append("Index auf der Platte:")
        zeilen.append("  ours suche/               %d B in %d Dateien" % unser_index)
        zeilen.append("  Pagefind pagefind/        %d B in %d Dateien, davon Indexdaten %d B in "
                      "%d Dateien (Rest: wasm, Skripte, Stile)" % (peer_alles + peer_index))
        zeilen.append("")
        zeilen.append("Erste Treffer über HTTP (Median, kleinste–größte; ms ab Navigation; Bytes "
                      "bis dahin, mit Kopfzeilen; davon Indexdaten):")
        for wort in WOERTER:
            for name, _, _ in SEITEN:
                r = ergebnisse[(wort, name)]
                zeilen.append("  %-9s %-12s %s ms  %s B  davon Index %s B  %s Treffer gezeigt, "
                              "erster: %s" % (
                                  wort, name, median_spanne([x[0] for x in r], "%.0f"),
                                  median_spanne([x[1] for x in r], "%d"),
                                  median_spanne([x[2] for x in r], "%d"),
                                  median_spanne([x[3] for x in r], "%d"),
                                  adressen[(wort, name)]))
            p = ergebnisse[(wort, "Pagefind")]
            for name in ("ours", "ours o=bibel"):
                o = ergebnisse[(wort, name)]
                zeilen.append("  %-9s Pagefind / %s: Zeit %.2f×, Bytes %.2f×" % (
                    wort, name,
                    statistics.median(x[0] for x in p) / statistics.median(x[0] for x in o),
                    statistics.median(x[1] for x in p) / statistics.median(x[1] for x in o)))
        zeilen.append("")
        zeilen.append("Von der Platte (file://, Chromium ohne Sonderschalter, „love“):")
        for name in ("ours", "Pagefind"):
            ms, adresse = von_platte[name]
            zeilen.append("  %-9s %s" % (name, "Treffer nach %.0f ms: %s" % (ms, adresse)
                                         if ms >= 0 else "keine Treffer"))
        print("\n".join(zeilen))
        return 0
    finally:
        if browser:
            browser.schliessen()
        beenden(server)
        shutil.rmtree(wurzel, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
