"""The Windows setup program, silently under Wine: it installs into Program Files with Start menu
entries and "Open with Tavrel" for .csv, the installed Tavrel opens a table through that entry
(its title names the table), and the uninstaller takes every file and entry away again."""

import re
import subprocess

from lib.checks import expect_equal, expect_true
from lib.desktop import ScenarioFailure, wait_until
from lib.fixtures import sample_table

BUILDS = ("windows",)
PRODUCT = "Tavrel and Brisko"
OPEN_COMMAND = r"HKLM\Software\Classes\Tavrel.GameTable\shell\open\command"
KEYS = [OPEN_COMMAND, r"HKLM\Software\Classes\Applications\Tavrel.exe",
        r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\TavrelBrisko"]


def wine(build, *arguments, timeout=120):
    return subprocess.run([build.loader, *map(str, arguments)], env=build.environment(),
                          capture_output=True, text=True, timeout=timeout)


def registry_value(build, key):
    """The default value of a registry key, or None when the key is missing."""
    result = wine(build, "reg", "query", key, "/ve")
    match = re.search(r"REG_SZ\s+(.*)", result.stdout)
    return match.group(1).strip() if result.returncode == 0 and match else None


def key_exists(build, key):
    return wine(build, "reg", "query", key).returncode == 0


def run(s):
    build = s.build
    setups = sorted((build.folder / "package").glob("TavrelBrisko-*-setup.exe"))
    if not setups:
        raise ScenarioFailure(f"no setup program in {build.folder / 'package'}: run "
                              "./scripts/package-windows first")
    build.prepare()
    drive = build.prefix / "drive_c"
    installed = drive / "Program Files" / PRODUCT
    menu = drive / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" / "Programs" / PRODUCT
    game = s.folder("game")
    units = sample_table(game)
    expect_true(not installed.exists(), f"{installed} is there before the installation: a run "
                "before this one left it")

    s.step("silent installation")
    result = wine(build, setups[-1], "/S", "/GAMEFOLDER=" + build.program_path(game))
    expect_equal(result.returncode, 0, "the setup program's exit status")
    expect_equal(sorted(p.name for p in installed.iterdir()),
                 sorted(["Brisko.exe", "README.txt", "Tavrel.exe", "Uninstall.exe",
                         "tavrel-table.exe", "zpk.exe"]), f"the files in {installed}")
    expect_equal(sorted(p.name for p in menu.iterdir()),
                 ["Brisko.lnk", "Read me.lnk", "Tavrel.lnk", "Uninstall.lnk"],
                 "the Start menu entries")
    root = build.program_path(game).encode("utf-16-le")
    expect_true(root in (menu / "Brisko.lnk").read_bytes(),
                f"Brisko's Start menu entry should open the game folder given to the setup "
                f"program ({build.program_path(game)})")
    command = registry_value(build, OPEN_COMMAND)
    program = "C:\\Program Files\\" + PRODUCT + "\\Tavrel.exe"
    expect_equal(command, f'"{program}" "%1"', "the command of Open with Tavrel")

    s.step("the installed Tavrel opens a table as Open with does")
    title = "Tavrel - " + build.program_path(units)
    with open(s.log_path("Tavrel"), "a") as log:
        process = subprocess.Popen([build.loader, program, build.program_path(units)],
                                   env=build.environment(), stdout=log, stderr=subprocess.STDOUT)
    try:
        window = s.desktop.wait_window("^Tavrel - ", "the installed Tavrel's window", timeout=60)
        wait_until(f"the title {title!r} (it reads {window.title()!r})",
                   lambda: window.title() == title, timeout=20)
        s.desktop.activate(window, "the installed Tavrel")
        build.wait_ready(window, "the installed Tavrel")
        s.desktop.key("Escape")
        wait_until("the installed Tavrel to end on Escape", lambda: process.poll() is not None,
                   timeout=30)
    finally:
        if process.poll() is None:
            process.kill()

    s.step("silent removal")
    wine(build, installed / "Uninstall.exe", "/S")
    # The uninstaller runs on from a copy of itself: wait until the Wine session is idle.
    subprocess.run([build.loader.replace("wine64", "wineserver"), "-w"], env=build.environment(),
                   timeout=120)
    wait_until(f"{installed} to be removed", lambda: not installed.exists(), timeout=60)
    expect_true(not menu.exists(), f"the Start menu folder {menu} is still there")
    left = [key for key in KEYS if key_exists(build, key)]
    expect_equal(left, [], "registry keys left by the uninstaller")
