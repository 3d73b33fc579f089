#!/usr/bin/env python3
"""A calling program's side of launch mode 2, as a small runnable example.

It creates the caller's endpoint (a Unix datagram socket named
qv72-caller-<window> in the user's runtime folder), starts the program with
the one comma-separated argument, prints every datagram the program sends
(DISABLE, POST <message> 2 <exit code>, FOREGROUND, ENABLE) and finally the
exit code that the POST carried: 0 the file was written, 2 no file was
written, 1 cancelled or failed before the export.

usage: tools/caller-example.py EXPORT_PATH [BUSINESS_CODE] [--program PATH]
"""
import argparse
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
    parser.add_argument("--program", default=os.path.join(here, "..", "build", "QV72toWZ56"))
    args = parser.parse_args()

    window = os.getpid()  # the number only names the endpoint
    endpoint = os.path.join(runtime_folder(), f"qv72-caller-{window}")
    if os.path.exists(endpoint):
        os.unlink(endpoint)
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
    sock.bind(endpoint)
    sock.settimeout(0.2)

    # <window>,<message>,2,<export path>,<OEM mode>,<login session>,<business code>
    argument = ",".join(field(f) for f in [str(window), str(MESSAGE), "2", args.export_path, "1", "0",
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
    if exit_code is None:
        print("no exit code was posted", flush=True)
        return 1
    print("exit code:", exit_code, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
