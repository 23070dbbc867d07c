"""Headless Chromium with the DevTools protocol on a pipe (--remote-debugging-pipe: no port,
no network), for the scripts that operate and measure a site's search page."""

import os
import subprocess

CHROMIUM = '/usr/bin/chromium'

SCHALTER = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
            '--remote-debugging-pipe']


def starten(profil, weitere=()):
    """Starts the browser on about:blank with its profile in `profil` and the switches
    `weitere`; returns the process, the pipe the protocol's messages are written to and the
    one its answers are read from (each message ends with a NUL byte)."""
    kind_liest, schreiben = os.pipe()
    lesen, kind_schreibt = os.pipe()

    def rohre():
        # The browser reads from 3 and writes to 4 (copied first: either may already be 3
        # or 4, and dup2 onto itself keeps close-on-exec).
        liest, schreibt = os.dup(kind_liest), os.dup(kind_schreibt)
        os.dup2(liest, 3)
        os.dup2(schreibt, 4)

    prozess = subprocess.Popen(
        [CHROMIUM, *SCHALTER, *weitere, '--user-data-dir=' + profil, 'about:blank'],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        close_fds=False, preexec_fn=rohre)
    os.close(kind_liest)
    os.close(kind_schreibt)
    return prozess, schreiben, lesen
