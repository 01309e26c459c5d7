#!/usr/bin/env python3
"""Runs each command of the README that runs the print dialog twice, as a newcomer repeating it
would, and fails when the second run prints something else or leaves other files than the first.

usage: readme_twice.py SOURCE_DIR BINARY_DIR

Each ```sh block of README.md that runs pdehost (directly or through scripts/run.sh) is one
command. It runs from SOURCE_DIR with pdehost and the bundles of BINARY_DIR in place of
build/normal's, the files it would write under build/ in a scratch folder, and HOME a fresh
folder of its own (kept for both runs, with Library/Preferences so what the panes keep there is
kept). scripts/run.sh is not called (it would install and build): its arguments, or without any
its defaults, go to pdehost. Job ticket files have a new name each run; that name is masked."""
import difflib
import hashlib
import os
import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

TICKET_NAME = re.compile(r"/tmp/Telva\.temp[0-9A-F-]+")
TICKET_BYTES = re.compile(TICKET_NAME.pattern.encode())


def sh_blocks(readme):
    """The text of every ```sh block."""
    return re.findall(r"^```sh\n(.*?)^```", readme, re.S | re.M)


def run_sh_defaults(source):
    """The arguments scripts/run.sh passes to pdehost when given none."""
    text = (source / "scripts/run.sh").read_text()
    found = re.search(r"^defaults=\((.*?)\)", text, re.S | re.M)
    if not found:
        sys.exit("scripts/run.sh: no defaults=(...) list")
    return " ".join(shlex.split(found.group(1), comments=True))


def as_script(block, defaults, binary, scratch):
    """The block as a shell script on this build and scratch folder; None when it runs no pane."""
    kept = []
    for line in block.replace("\\\n", " ").splitlines():
        if "scripts/test.sh" in line or line.split()[:1] in (["ctest"], ["cmake"]):
            continue
        run_sh = re.match(r"(.*)bash scripts/run\.sh(.*)", line)
        if run_sh:
            line = run_sh[1] + "build/normal/Host/pdehost " + (run_sh[2].strip() or defaults)
        kept.append(line)
    script = "\n".join(kept)
    if "build/normal/Host/pdehost" not in script:
        return None
    return re.sub(r"(?<![\w./-])build/(normal/)?",
                  lambda path: shlex.quote(str(binary if path[1] else scratch)) + "/", script)


def files_of(folder):
    """Every file under the folder, by relative name, with a digest of its bytes (ticket names masked)."""
    return {
        str(path.relative_to(folder)): hashlib.sha256(TICKET_BYTES.sub(b"", path.read_bytes())).hexdigest()
        for path in sorted(folder.rglob("*"))
        if path.is_file()
    }


def run(script, source, home):
    env = dict(os.environ, HOME=str(home))
    done = subprocess.run(["bash", "-euo", "pipefail", "-c", script], cwd=source, env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=600)
    return done.returncode, TICKET_NAME.sub("/tmp/Telva.temp<ticket>", done.stdout)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, binary = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    defaults = run_sh_defaults(source)
    failures = 0
    commands = 0
    for block in sh_blocks((source / "README.md").read_text()):
        with tempfile.TemporaryDirectory(prefix="readme-twice-") as tmp:
            scratch, home = Path(tmp, "build"), Path(tmp, "home")
            (home / "Library/Preferences").mkdir(parents=True)
            scratch.mkdir()
            script = as_script(block, defaults, binary, scratch)
            if script is None:
                continue
            commands += 1
            title = block.strip().splitlines()[0]
            runs = []
            for _ in range(2):
                status, output = run(script, source, home)
                runs.append((status, output, files_of(scratch), files_of(home)))
            first, second = runs
            if first[0] != 0 or second[0] != 0:
                print(f"FAIL {title}\n  exit status {first[0]}, then {second[0]}\n{first[1]}{second[1]}")
                failures += 1
            elif first != second:
                print(f"FAIL {title}\n  the second run differs from the first:")
                print("".join(difflib.unified_diff(first[1].splitlines(True), second[1].splitlines(True),
                                                   "first run", "second run")))
                for where, one, two in (("build/", first[2], second[2]), ("home", first[3], second[3])):
                    for name in sorted(set(one) | set(two)):
                        if one.get(name) != two.get(name):
                            print(f"  {where}: {name} differs")
                failures += 1
            else:
                print(f"ok   {title}")
    if commands == 0:
        sys.exit("README.md: no command that runs pdehost")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
