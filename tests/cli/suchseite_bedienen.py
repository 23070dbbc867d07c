#!/usr/bin/env python3
"""Operates a site's search page in headless Chromium as a reader with the keyboard would,
through the DevTools protocol on a pipe (--remote-debugging-pipe: no port, no network).

    suchseite_bedienen.py URL PROFILORDNER
    suchseite_bedienen.py --http SITEORDNER PROFILORDNER

URL is the search page without a query; with --http the script serves the site's folder
itself on 127.0.0.1 at a port the system chooses, for as long as it runs. Prints one finding a line, "name<TAB>value", for
the test to compare:
  fokus          the element that has the focus once the page is ready
  tab            the elements Tab reaches from the field, in order, until the field again
  ax             role and name of each node of the accessibility tree that matters here
  getippt        after typing "Joh 3,16": the address's query, whether the page was
                 loaded again (1: no), the first result, the status line
  zweite         the same after typing "love" over it, a moment later
  zurueck        after Back: the address's query, the field, the first result
  enter          the address Enter in the field leads to
"""

import functools
import http.server
import json
import os
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
import chromium_rohr  # noqa: E402


class Chromium:
    def __init__(self, profil):
        self.prozess, self.schreiben, self.lesen = chromium_rohr.starten(
            profil, ['--allow-file-access-from-files'])
        self.puffer = b''
        self.nummer = 0
        self.ereignisse = []
        self.sitzung = None

    def senden(self, methode, parameter=None, sitzung=True):
        self.nummer += 1
        nachricht = {'id': self.nummer, 'method': methode, 'params': parameter or {}}
        if sitzung and self.sitzung:
            nachricht['sessionId'] = self.sitzung
        os.write(self.schreiben, json.dumps(nachricht).encode() + b'\0')
        while True:
            antwort = self.naechste()
            if antwort.get('id') == self.nummer:
                if 'error' in antwort:
                    raise RuntimeError(methode + ': ' + json.dumps(antwort['error']))
                return antwort.get('result', {})
            self.ereignisse.append(antwort)

    def naechste(self):
        while b'\0' not in self.puffer:
            teil = os.read(self.lesen, 65536)
            if not teil:
                raise RuntimeError('Chromium hat die Verbindung beendet')
            self.puffer += teil
        nachricht, self.puffer = self.puffer.split(b'\0', 1)
        return json.loads(nachricht)

    def warten_auf(self, methode, sekunden=20):
        ende = time.time() + sekunden
        while time.time() < ende:
            for i, e in enumerate(self.ereignisse):
                if e.get('method') == methode:
                    del self.ereignisse[i]
                    return e
            self.ereignisse.append(self.naechste())
        raise RuntimeError('kein ' + methode)

    def ausdruck(self, text):
        ergebnis = self.senden('Runtime.evaluate', {'expression': text, 'returnByValue': True,
                                                    'awaitPromise': True})
        return ergebnis.get('result', {}).get('value')

    def taste(self, name, code, text=None):
        for art in ('rawKeyDown', 'keyUp'):
            self.senden('Input.dispatchKeyEvent', {'type': art, 'key': name, 'code': name,
                                                   'windowsVirtualKeyCode': code})
            if art == 'rawKeyDown' and text:
                self.senden('Input.dispatchKeyEvent', {'type': 'char', 'key': name, 'text': text,
                                                       'windowsVirtualKeyCode': code})

    def pause(self, sekunden):
        # Lets the page run; events that arrive meanwhile are kept.
        self.ausdruck('new Promise(function (fertig) { setTimeout(fertig, %d); })'
                      % int(sekunden * 1000))

    def beenden(self):
        self.prozess.kill()
        self.prozess.wait()


ERSTER_TREFFER = ("(function () { var a = document.querySelector('#ergebnisse a');"
                  " return a ? a.getAttribute('href') + ' ' + a.textContent : '-'; })()")
STAND = "document.getElementById('suchstand').textContent"
AKTIV = ("(function () { var e = document.activeElement;"
         " return e.id || e.type || e.tagName.toLowerCase(); })()")


class StillerBearbeiter(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    if sys.argv[1] == '--http':
        server = http.server.ThreadingHTTPServer(
            ('127.0.0.1', 0), functools.partial(StillerBearbeiter, directory=sys.argv[2]))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        url = 'http://127.0.0.1:%d/suche.html' % server.server_address[1]
        profil = sys.argv[3]
    else:
        url, profil = sys.argv[1], sys.argv[2]
    c = Chromium(profil)
    try:
        ziel = c.senden('Target.createTarget', {'url': 'about:blank'}, sitzung=False)
        c.sitzung = c.senden('Target.attachToTarget', {'targetId': ziel['targetId'],
                                                       'flatten': True},
                             sitzung=False)['sessionId']
        c.senden('Page.enable')
        c.senden('Runtime.enable')
        c.senden('Page.navigate', {'url': url})
        c.warten_auf('Page.loadEventFired')
        c.pause(0.3)
        print('fokus\t' + c.ausdruck(AKTIV))

        # With Tab only, from the field once round the page: past its last element ("body",
        # the browser's own controls) the first Tab stop of the page comes again.
        folge = []
        for _ in range(20):
            c.taste('Tab', 9)
            folge.append(c.ausdruck(AKTIV))
            if folge[-1] == 'suchwoerter':
                break
        print('tab\t' + ' '.join(folge))

        c.senden('Accessibility.enable')
        baum = c.senden('Accessibility.getFullAXTree')['nodes']
        for knoten in baum:
            rolle = knoten.get('role', {}).get('value', '')
            if rolle in ('textbox', 'combobox', 'search', 'region', 'status', 'checkbox',
                         'button'):
                name = knoten.get('name', {}).get('value', '')
                print('ax\t%s\t%s' % (rolle, name))

        # Typing: the results come without the page being loaded again.
        def nach_dem_tippen(name):
            print('%s\t%s\t%s\t%s\t%s' % (name, c.ausdruck('location.search'),
                                          c.ausdruck('window.seiteUnveraendert || 0'),
                                          c.ausdruck(ERSTER_TREFFER), c.ausdruck(STAND)))

        c.ausdruck("window.seiteUnveraendert = 1; document.getElementById('suchwoerter').focus()")
        c.senden('Input.insertText', {'text': 'Joh 3,16'})
        c.pause(1.0)
        nach_dem_tippen('getippt')
        c.pause(1.0)
        c.ausdruck("document.getElementById('suchwoerter').select()")
        c.senden('Input.insertText', {'text': 'love'})
        c.pause(1.0)
        nach_dem_tippen('zweite')

        # Back: the query before, its results.
        c.ausdruck('history.back()')
        c.pause(1.0)
        print('zurueck\t%s\t%s\t%s' % (c.ausdruck('location.search'),
                                        c.ausdruck("document.getElementById('suchwoerter').value"),
                                        c.ausdruck(ERSTER_TREFFER)))

        # Enter in the field opens the first result.
        c.ausdruck("document.getElementById('suchwoerter').focus()")
        c.taste('Enter', 13, '\r')
        c.warten_auf('Page.loadEventFired')
        adresse = c.ausdruck('location.href')
        print('enter\t' + adresse.rsplit('/', 1)[-1])
    finally:
        c.beenden()


if __name__ == '__main__':
    main()
