#!/usr/bin/env python3
"""Holds the package manager's lock as a long unattended upgrade would, letting go only for an apt-get
that has waited for it: one that gives up at once instead of waiting fails the package test."""
import fcntl
import os
import sys
import time

LOCK = "/var/lib/dpkg/lock-frontend"
PATIENCE = 2.0  # seconds an apt-get must have waited before the lock is given up for it


def waiting_apt_gets():
    """Process ids of apt-get processes running for PATIENCE seconds or more."""
    ticks = os.sysconf("SC_CLK_TCK")
    with open("/proc/uptime") as uptime:
        now = float(uptime.read().split()[0])
    found = set()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                text = stat.read()
        except OSError:
            continue
        name = text[text.index("(") + 1:text.rindex(")")]
        started = int(text[text.rindex(")") + 2:].split()[19]) / ticks
        if name == "apt-get" and now - started >= PATIENCE:
            found.add(int(entry))
    return found


def alive(pid):
    return os.path.exists(f"/proc/{pid}")


def main():
    watched = int(sys.argv[1])  # the package test: the lock is held until it ends
    fd = os.open(LOCK, os.O_RDWR | os.O_CREAT, 0o640)
    while alive(watched):
        fcntl.lockf(fd, fcntl.LOCK_EX)
        print("package test: the package manager's lock is held", flush=True)
        waiters = set()
        while alive(watched) and not waiters:
            time.sleep(0.1)
            waiters = waiting_apt_gets()
        fcntl.lockf(fd, fcntl.LOCK_UN)
        while any(alive(pid) for pid in waiters):
            time.sleep(0.1)


if __name__ == "__main__":
    main()
