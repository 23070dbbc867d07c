#!/usr/bin/env python3
"""A web server for the download tests: serves a folder on 127.0.0.1 at a port the system
chooses, and writes that port as its first line. Faults on request:
  --abschneiden TEIL  files whose path holds TEIL end after half their bytes (announced
                      whole), and the connection is closed
  --langsam TEIL      files whose path holds TEIL come in small pieces with pauses
  --tls ZERT SCHLUESSEL  HTTPS with this certificate
"""
import argparse
import functools
import http.server
import os
import ssl
import sys
import time


class Bearbeiter(http.server.SimpleHTTPRequestHandler):
    abschneiden = []
    langsam = []

    def log_message(self, *args):
        pass

    def do_GET(self):
        pfad = self.translate_path(self.path)
        gestoert = [t for t in self.abschneiden + self.langsam if t in self.path]
        if not gestoert or not os.path.isfile(pfad):
            return super().do_GET()
        with open(pfad, 'rb') as datei:
            inhalt = datei.read()
        self.send_response(200)
        self.send_header('Content-Type', 'application/octet-stream')
        self.send_header('Content-Length', str(len(inhalt)))
        self.end_headers()
        if any(t in self.path for t in self.abschneiden):
            self.wfile.write(inhalt[:len(inhalt) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        for anfang in range(0, len(inhalt), 8192):
            self.wfile.write(inhalt[anfang:anfang + 8192])
            self.wfile.flush()
            time.sleep(0.05)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that hung up, as the tests make it do


def main():
    argumente = argparse.ArgumentParser()
    argumente.add_argument('ordner')
    argumente.add_argument('--abschneiden', action='append', default=[])
    argumente.add_argument('--langsam', action='append', default=[])
    argumente.add_argument('--tls', nargs=2)
    a = argumente.parse_args()
    Bearbeiter.abschneiden = a.abschneiden
    Bearbeiter.langsam = a.langsam
    bearbeiter = functools.partial(Bearbeiter, directory=a.ordner)
    server = Server(('127.0.0.1', 0), bearbeiter)
    if a.tls:
        kontext = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        kontext.load_cert_chain(a.tls[0], a.tls[1])
        server.socket = kontext.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == '__main__':
    sys.exit(main())
