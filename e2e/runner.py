"""Runs the scenario groups of e2e/scenarios against one build, on the display it is given (the
e2e/run script gives it one of its own), and reports each group as it ends."""

import argparse
import importlib
import subprocess
import sys
import time
import traceback
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from lib.builds import BUILDS  # noqa: E402
from lib.desktop import ScenarioFailure  # noqa: E402
from lib.session import Session  # noqa: E402


def groups():
    return sorted(p.stem for p in (HERE / "scenarios").glob("*.py") if not p.stem.startswith("_"))


def summary(module):
    return (module.__doc__ or "").strip().splitlines()[0]


def run_group(name, build, artifacts, options):
    module = importlib.import_module(f"scenarios.{name}")
    if build.name not in getattr(module, "BUILDS", (build.name,)):
        print(f"SKIP {build.name}: {name} (for the {' and '.join(module.BUILDS)} build)")
        return True
    session = Session(build, name, artifacts, verbose=options.verbose)
    began = time.monotonic()
    if options.verbose:
        print(f"{build.name}: {name}: {summary(module)}", flush=True)
    failure = None
    try:
        module.run(session)
    except ScenarioFailure as error:
        failure = str(error)
    except Exception:  # a fault of the scenario itself, reported the same way
        failure = traceback.format_exc()
    if failure:
        picture = artifacts / f"{name}-failure.png"
        subprocess.run(["import", "-window", "root", str(picture)], capture_output=True)
    session.end(keep_files=bool(failure) and options.keep)
    seconds = time.monotonic() - began
    if failure:
        print(f"FAIL {build.name}: {name} ({seconds:.1f} s), at: {session.current_step}\n"
              + "\n".join("    " + line for line in failure.splitlines())
              + f"\n    (screen: {picture}; program output: {artifacts}/{name}-*.log"
              + (f"; files kept in {session.work})" if options.keep else ")"), flush=True)
    else:
        print(f"PASS {build.name}: {name} ({seconds:.1f} s)", flush=True)
    return failure is None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", choices=sorted(BUILDS), default="linux")
    parser.add_argument("--keep", action="store_true", help="keep a failed group's files")
    parser.add_argument("--list", action="store_true", help="list the groups and end")
    parser.add_argument("-v", "--verbose", action="store_true", help="print every step")
    parser.add_argument("group", nargs="*", help="groups to run (default: all)")
    options = parser.parse_args()
    if options.list:
        for name in groups():
            print(f"{name}: {summary(importlib.import_module('scenarios.' + name))}")
        return 0
    unknown = [g for g in options.group if g not in groups()]
    if unknown:
        parser.error(f"no such group: {', '.join(unknown)} (see --list)")
    build = BUILDS[options.build]()
    artifacts = build.folder / "e2e"
    artifacts.mkdir(parents=True, exist_ok=True)
    results = [run_group(name, build, artifacts, options) for name in options.group or groups()]
    failed = results.count(False)
    print(f"{build.name}: {len(results) - failed} of {len(results)} scenario groups passed",
          flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
