#!/usr/bin/env python3
"""A calling program's side of launch mode 2, as a small runnable example.

It creates the caller's endpoint (a Unix datagram socket named
qv72-caller-<window> in the user's runtime folder), starts the program with
the one comma-separated argument, prints every datagram the program sends
(DISABLE, POST <message> 2 <exit code>, FOREGROUND, ENABLE) and finally the
exit code that the POST carried, and exits with it: 0 the file was written,
2 no file was written, 1 cancelled or failed before the export. The
program's process ends with the same code; when nothing was posted, this
example exits with that status (1 when it is 0 or the program was killed).

It passes OEM mode 1 without a login session. With --login USER it passes
OEM mode 2 and a login session instead, as a caller does that has logged in
to the platform: it logs USER in on the demo server first (the demo tool,
build/qvdemo --login; the password is asked, or read from standard input
when that is not a terminal) and ends the login afterwards.

usage: tools/caller-example.py EXPORT_PATH [BUSINESS_CODE] [--login USER] [--program PATH]
"""
import argparse
import getpass
import os
import socket
import subprocess
import sys

MESSAGE = 49152  # any message id: the program posts it back


def runtime_folder():
    """$XDG_RUNTIME_DIR, else /tmp/qv72-<uid>, which must be the user's alone."""
    folder = os.environ.get("XDG_RUNTIME_DIR")
    if folder:
        return folder
    folder = f"/tmp/qv72-{os.getuid()}"
    os.makedirs(folder, mode=0o700, exist_ok=True)
    return folder


def field(text):
    """A field of the argument: in double quotes when it holds a comma or a quote."""
    if "," in text or '"' in text:
        return '"' + text.replace('"', '""') + '"'
    return text


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Start QV72toWZ56 in launch mode 2 and print what it sends back.")
    parser.add_argument("export_path", help="absolute path of the export file to write")
    parser.add_argument("business_code", nargs="?", default="", help="business the data list preselects")
    parser.add_argument("--login", metavar="USER", help="OEM mode 2 with a login session of this demo user")
    parser.add_argument("--program", default=os.path.join(here, "..", "build", "QV72toWZ56"))
    args = parser.parse_args()
    # The demo tool beside the program opens and ends the login.
    qvdemo = os.path.join(os.path.dirname(args.program), "qvdemo")

    oem_mode, session = "1", "0"
    if args.login:
        if sys.stdin.isatty():
            password = getpass.getpass(f"password of {args.login}: ")
        else:
            password = sys.stdin.readline().rstrip("\n")
        login = subprocess.run([qvdemo, "--login", args.login], input=password + "\n", capture_output=True,
                               text=True)
        if login.returncode != 0:
            print(login.stderr, end="", file=sys.stderr)
            return 1
        oem_mode, session = "2", login.stdout.strip()

    window = os.getpid()  # the number only names the endpoint
    endpoint = os.path.join(runtime_folder(), f"qv72-caller-{window}")
    if os.path.exists(endpoint):
        os.unlink(endpoint)
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
    sock.bind(endpoint)
    sock.settimeout(0.2)

    # <window>,<message>,2,<export path>,<OEM mode>,<login session>,<business code>
    argument = ",".join(field(f) for f in [str(window), str(MESSAGE), "2", args.export_path, oem_mode, session,
                                             args.business_code])
    print("argument:", argument, flush=True)
    program = subprocess.Popen([args.program, argument])
    exit_code = None
    try:
        while True:
            try:
                datagram = sock.recv(4096).decode()
            except socket.timeout:
                if program.poll() is not None:
                    break
                continue
            print("received:", datagram, flush=True)
            words = datagram.split()
            if words[:2] == ["POST", str(MESSAGE)] and len(words) == 4:
                exit_code = int(words[3])
    finally:
        program.wait()
        sock.close()
        os.unlink(endpoint)
        if args.login:
            subprocess.run([qvdemo, "--logout"])
    if exit_code is None:
        # The program's own exit code then, 1 when it says nothing.
        print("no exit code was posted; the program ended with", program.returncode, flush=True)
        return program.returncode if program.returncode > 0 else 1
    print("exit code:", exit_code, flush=True)
    return exit_code


if __name__ == "__main__":
    sys.exit(main())
