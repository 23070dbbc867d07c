#!/usr/bin/env python3
"""Publishing a whole Bible over loopback SFTP: verskontor-cli veroeffentlichen beside
lftp's "mirror -R --only-newer" (4 connections each) on the same site.

Run as root (the SFTP server logs in a test account made for it):
    python3 bench/veroeffentlichen_bench.py [build/bin]

Imports the King James Version (Debian's sword-text-kjv) into a fresh data folder, creates
its site, starts OpenSSH's sshd on 127.0.0.1 with a configuration of its own (stopped by
process id at the end) and measures, each into an empty folder of its own:
  first publish, re-publish after no change, re-publish after a change of every page (the
  site recreated with the option for today's browsers, as a colour change does).
Nothing leaves this machine."""

import os
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time

BENUTZER = "vkpruef"
PASSWORT = "Pruef-Passwort-7q"
ZIEL_UNVERAENDERT = 1.0


def freier_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def kinder(pid: int) -> list:
    ergebnis = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat") as f:
                felder = f.read().rsplit(")", 1)[1].split()
            if int(felder[1]) == pid:
                ergebnis.append(int(name))
        except OSError:
            pass
    return ergebnis


def baum_beenden(pid: int) -> None:
    alle = [pid]
    for p in alle:
        alle.extend(kinder(p))
    for p in reversed(alle):
        try:
            os.kill(p, signal.SIGKILL)
        except ProcessLookupError:
            pass


def zeit(befehl: list, umgebung: dict) -> float:
    beginn = time.monotonic()
    subprocess.run(befehl, env=umgebung, check=True, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.monotonic() - beginn


def main() -> int:
    if os.geteuid() != 0:
        print("Bitte als root ausführen (Testkonto für sshd).", file=sys.stderr)
        return 1
    programm = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
    cli = os.path.join(programm, "verskontor-cli")
    if subprocess.run(["id", BENUTZER], capture_output=True).returncode != 0:
        subprocess.run(["useradd", "-M", "-d", "/tmp", "-s", "/bin/bash", BENUTZER], check=True)
    subprocess.run(["chpasswd"], input=f"{BENUTZER}:{PASSWORT}\n", text=True, check=True)

    wurzel = tempfile.mkdtemp(prefix="verskontor-veroeff-bench-")
    os.chmod(wurzel, 0o755)
    sshd = None
    try:
        daten = os.path.join(wurzel, "daten")
        umgebung = dict(os.environ, HOME=os.path.join(wurzel, "home"),
                        XDG_CONFIG_HOME=os.path.join(wurzel, "config"),
                        VERSKONTOR_PASSWORT=PASSWORT)
        os.makedirs(umgebung["HOME"])
        subprocess.run([cli, "--daten", daten, "importieren", "sword", "engKJV2006eb",
                        "--kuerzel", "kjv"], env=umgebung, check=True, stdout=subprocess.DEVNULL)
        subprocess.run([cli, "--daten", daten, "erstellen", "kjv", "--ohne-mobil", "--ohne-suche"],
                       env=umgebung, check=True, stdout=subprocess.DEVNULL)
        site = os.path.join(daten, "Vellmor", "Verskontor", "Internet", "bibel", "kjv")
        anzahl = len(os.listdir(site))
        groesse = sum(os.path.getsize(os.path.join(site, n)) for n in os.listdir(site))

        ssh = os.path.join(wurzel, "ssh")
        os.makedirs(ssh)
        os.makedirs("/run/sshd", exist_ok=True)
        subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f",
                        os.path.join(ssh, "hostschluessel")], check=True)
        port = freier_port()
        with open(os.path.join(ssh, "sshd_config"), "w") as f:
            f.write(f"Port {port}\nListenAddress 127.0.0.1\nHostKey {ssh}/hostschluessel\n"
                    f"PidFile {ssh}/sshd.pid\nUsePAM no\nPasswordAuthentication yes\n"
                    "KbdInteractiveAuthentication no\nStrictModes no\n"
                    f"Subsystem sftp internal-sftp\nAllowUsers {BENUTZER}\nMaxStartups 50\n"
                    "MaxSessions 50\n")
        sshd = subprocess.Popen(["/usr/sbin/sshd", "-D", "-f", os.path.join(ssh, "sshd_config"),
                                 "-E", os.path.join(ssh, "log")])
        for _ in range(200):
            with socket.socket() as s:
                if s.connect_ex(("127.0.0.1", port)) == 0:
                    break
            time.sleep(0.025)
        remote = os.path.join(wurzel, "remote")
        os.makedirs(remote)
        shutil.chown(remote, BENUTZER)

        def verskontor(name: str) -> list:
            return [cli, "--daten", daten, "veroeffentlichen", "kjv",
                    f"sftp://{BENUTZER}@127.0.0.1:{port}{remote}/{name}", "--host-annehmen",
                    "--verbindungen", "4"]

        def lftp(name: str) -> list:
            return ["lftp", "-u", f"{BENUTZER},{PASSWORT}", f"sftp://127.0.0.1:{port}", "-e",
                    "set sftp:auto-confirm yes; set net:max-retries 1; "
                    f"mirror -R --only-newer --parallel=4 {site} {remote}/{name}; quit"]

        ergebnisse = []
        erste_v = [zeit(verskontor(f"v{i}"), umgebung) for i in range(3)]
        erste_l = [zeit(lftp(f"l{i}"), umgebung) for i in range(3)]
        ergebnisse.append(("erstes Veröffentlichen", statistics.median(erste_v),
                           statistics.median(erste_l)))
        gleich_v = [zeit(verskontor("v0"), umgebung) for _ in range(5)]
        gleich_l = [zeit(lftp("l0"), umgebung) for _ in range(5)]
        ergebnisse.append(("erneut, nichts geändert", statistics.median(gleich_v),
                           statistics.median(gleich_l)))
        subprocess.run([cli, "--daten", daten, "erstellen", "kjv", "--mobil", "--ohne-suche"],
                       env=umgebung, check=True, stdout=subprocess.DEVNULL)
        ergebnisse.append(("erneut, jede Seite geändert", zeit(verskontor("v0"), umgebung),
                           zeit(lftp("l0"), umgebung)))

        print(f"Website: {anzahl} Dateien, {groesse / 1e6:.1f} MB; SFTP über 127.0.0.1, "
              "je 4 Verbindungen")
        print(f"{'Lauf':32} {'verskontor-cli':>15} {'lftp mirror -R':>15}")
        for name, v, l in ergebnisse:
            print(f"{name:32} {v:14.2f}s {l:14.2f}s")
        ok = ergebnisse[1][1] < ZIEL_UNVERAENDERT and ergebnisse[0][1] <= ergebnisse[0][2]
        print("Ziel (erstes nicht langsamer als lftp, unverändert unter 1 s):",
              "erreicht" if ok else "VERFEHLT")
        return 0
    finally:
        if sshd:
            baum_beenden(sshd.pid)
            sshd.wait()
        shutil.rmtree(wurzel, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
