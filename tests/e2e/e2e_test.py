#!/usr/bin/env python3
"""End-to-end test of the built program in a real X server.

Starts Xvfb on a free display, starts the program on it (Qt's xcb platform)
and drives it with real input events only: mouse clicks and key strokes
that xdotool sends through the XTEST extension, exactly as a user's would
arrive. What the program shows is read back from screenshots.

The scenario: the parameter dialog (a filtered letter, the error box for
all-zero parameters, then valid parameters entered in the dialog's tab
order), Load, several steps from the menu and from the run button, the
one-step undo, the history of the run (◄, Alt+Right, Alt+Left), the strategy choice FIFO, RND, LRU and CLOCK (its own tab),
the log panel (Ctrl+J: the window widens and narrows back), the user guide
(F1, closed by Escape), the strategy comparison and its frames view, a new
simulation started from the keyboard alone (Ctrl+N, the five numbers,
Enter, Ctrl+L, F5), autoplay (F6, then F6 to pause), a task file saved
through the menu "Задание" and its file dialog, the reset, the task opened
again (Ctrl+O) with the same listing on screen, the trace of a few steps
saved as CSV, the picture refused onto a named pipe (an error box, the pipe
left as it was), and the picture saved through the save dialog under a name
ending in ".txt". The saved file must be a BMP of the client area showing
the listing; the program must still be running and must end with exit code
0 on "Выход".

Then the program is started anew with a task file as its argument, on the
same display: a task made by "vmsim task new … --strategy clock" opens in
the window (its listing instead of the start text, CLOCK chosen, Загрузка
enabled); a file that is no task brings the error box over the window, and
after Enter the window shows its start text as before; a name that exists
nowhere is the command line's: status 2, one line on stderr, no window.

Then a student's exam: a task with "check": "exam" opened as `vmsim
вариант-07.vmtask` (the title names it), the name and the group asked, the
window's aids hidden until "Принять ответы", three steps answered, the undo
and the history out of reach, the answers' CSV and the report saved under
the names the dialogs propose beside the task, the report's text read back
(pdftotext). The check mode of the practice run above asks the name too, and
its answers and report carry it.

Then the same task is opened once more with Qt's accessibility switched on
(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1) and the window is read as a screen
reader reads it, through AT-SPI (accessibility_tree.py beside this file):
the controls' names, the hint's five labels as one sentence, after Load the
page table's column headers and cells and the explanation's text, after a
step the listing's current row followed, and the comparison's chart as a
table. The whole run is on a session bus of its own (dbus-run-session).

Last, `vmsim exercise` opens the exercise window alone: Belady's string is
typed over the textbook's and built with Enter, stepped with F5, Ctrl+Z and
Alt+Right, its table saved as CSV and its report as PDF through the menu
"Файл" and the table as PNG (Ctrl+Shift+S), the exercise saved as a .vmex
file (Ctrl+S) that `vmsim FILE.vmex` opens with the same table; the tab
"Кадры и расстояния" shown (the faults at every frame count beside the stack
distances); Ctrl+W ends the program with status 0;
`vmsim exercise --frames 0` is refused with status 2 and no window.

Usage: e2e_test.py <vmsim executable> <folder for screenshots>

Needs Xvfb (xvfb), xdotool (xdotool), xdpyinfo (x11-utils), import
(imagemagick), dbus-run-session and dbus-send (dbus), the accessibility bus
(at-spi2-core) and python3-pyatspi. Every wait for a state is a bounded poll; Xvfb and the
program are stopped whatever happens.
"""

import ctypes
import hashlib
import json
import os
import re
import shutil
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import time
import zlib

MAIN_TITLE = "Симулятор Виртуальной Памяти"
PARAMS_TITLE = "Параметры симулятора"
BOX_TITLES = ("Error", "Information")
WINDOW_SIZE = (690, 637)
# The window's own items, then the features' menus "Прогон", "Вид", "Задание" and "Справка".
MENU_ITEMS = ("Инициализация", "Загрузка", "Выполнение", "Авторы", "Выход", "Прогон", "Вид", "Задание", "Справка",
              "Язык / Language")

# Controls of the main window, (left, top, width, height) in the client
# area, which starts below the menu bar.
BITRUN = (465, 27, 150, 54)
UNDO_BUTTON = (468, 180, 145, 25)
HISTORY_BACK = (468, 207, 26, 19)  # "◄" below the undo
SAVE_BUTTON = (468, 244, 146, 25)
STRATEGY_GROUP = (476, 292, 121, 165)
LISTING = (8, 39, 449, 226)
PAGE_TABLE = (20, 308, 285, 245)
STACK_PANEL = (320, 280, 145, 247)
CLOCK_BUTTON = (494, 468)  # the radio button "CLOCK" below the strategy group
STAT_BOX = (11, 569, 455, 46)  # the statistics' figures below the page table (the score too)
EXPLANATION_BOX = (470, 480, 216, 133)  # the explanation of the last step below CLOCK
# The centres of the radio buttons' dots, drawn dark when chosen.
RADIO_DOTS = {"LRU": (491, 325), "CLOCK": (491, 468)}
HELP_TITLE = "Руководство пользователя"
COMPARE_BUTTON = (578, 600)  # the centre of "Сравнить стратегии" at the foot of the explanation
COMPARE_TITLE = "Сравнение стратегий"
# The parameter dialog's accept button, in the dialog.
OK_BUTTON = (202, 182, 111, 20)
# Tops of the edits in their sheet: FileSize, NumJumps, NumAcces on the
# first sheet; SharedPhPages, PageSize on the second.
SHEET1_EDIT_TOPS = (26, 65, 100)
SHEET2_EDIT_TOPS = (26, 65)

ANSWERS_HEADER = "variant,form,student,group,step,row,question,answer,expected,right,tries"

TOOLS = (("Xvfb", "xvfb"), ("xdotool", "xdotool"), ("xdpyinfo", "x11-utils"), ("import", "imagemagick"),
         ("dbus-send", "dbus"))

# Files the test writes into the screenshot folder besides the numbered shots.
OUTPUT_FILES = ("run-window.png", "picture.bmp", "vmsim.log", "vmsim-variant.log", "vmsim-bad.log",
                "vmsim-exercise.log", "vmsim-vmex.log", "vmsim-translate.log", "vmsim-missing.log", "vmsim-exam.log",
                "exam-report.pdf", "vmsim-a11y.log", "a11y-tree.json", "a11y-events.log", "xvfb.log")

WAIT = float(os.environ.get("VMSIM_E2E_WAIT", "30"))  # bound of every single wait, seconds
DEADLINE = int(os.environ.get("VMSIM_E2E_DEADLINE", "540"))  # bound of the whole run
SCREEN = (1024, 768)


class Failure(Exception):
    pass


def log(message):
    print(f"[{time.monotonic() - START:7.2f}] {message}", flush=True)


START = time.monotonic()


# ---------------------------------------------------------------- images

class Image:
    """An 8-bit RGB picture: data holds w*h*3 bytes, row by row."""

    def __init__(self, w, h, data):
        self.w, self.h, self.data = w, h, data

    def px(self, x, y):
        o = (y * self.w + x) * 3
        return self.data[o:o + 3]

    def crop(self, rect):
        x, y, w, h = rect
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.w, x + w), min(self.h, y + h)
        if x1 <= x0 or y1 <= y0:
            return Image(0, 0, b"")
        rows = [self.data[(r * self.w + x0) * 3:(r * self.w + x1) * 3] for r in range(y0, y1)]
        return Image(x1 - x0, y1 - y0, b"".join(rows))

    def dark(self, limit=100):
        """Number of pixels whose every channel is below limit (text, lines)."""
        d = self.data
        return sum(1 for o in range(0, len(d), 3) if d[o] < limit and d[o + 1] < limit and d[o + 2] < limit)

    def save_png(self, path):
        raw = b"".join(b"\x00" + self.data[r * self.w * 3:(r + 1) * self.w * 3] for r in range(self.h))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n"
                    + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def parse_ppm(blob):
    fields, i = [], 0
    while len(fields) < 4:
        if i >= len(blob):
            raise Failure("import delivered no complete PPM picture")
        while blob[i:i + 1].isspace():
            i += 1
        if blob[i:i + 1] == b"#":
            while blob[i:i + 1] not in (b"\n", b""):
                i += 1
            continue
        j = i
        while not blob[j:j + 1].isspace():
            j += 1
        fields.append(blob[i:j])
        i = j
    i += 1
    if fields[0] != b"P6":
        raise Failure("import did not deliver a binary PPM picture")
    w, h, maxval = int(fields[1]), int(fields[2]), int(fields[3])
    body = blob[i:]
    if maxval > 255:  # 16-bit samples, big-endian: keep the high bytes
        body = body[0:w * h * 6:2]
    return Image(w, h, bytes(body[:w * h * 3]))


def channel_diff(a, b):
    return max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2]))


def clusters(indices, gap):
    """Groups sorted integers into [first, last] runs whose holes are at most gap."""
    out = []
    for i in indices:
        if out and i - out[-1][1] - 1 <= gap:
            out[-1][1] = i
        else:
            out.append([i, i])
    return out


# ------------------------------------------------------------ processes

def die_with_parent():
    # The children get SIGTERM should this script be killed outright (a
    # CTest timeout), so that neither Xvfb nor the program outlives it.
    try:
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass


class Session:
    def __init__(self, program, shots):
        self.program = program
        self.shots = shots
        self.xvfb = None
        self.app = None
        self.display = None
        self.env = None
        self.tmp = tempfile.mkdtemp(prefix="vmsim_e2e_")
        self.shot_no = 0
        self.main = None  # the main window: dict with id, x, y, w, h
        self.title = MAIN_TITLE  # its title: the classic caption, or the open task's name before it
        self.menu_height = None
        self.menu_segments = None

    # -- running tools

    def tool(self, *args, check=True, timeout=30):
        try:
            r = subprocess.run(args, env=self.env, capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"{args[0]} did not finish within {timeout} s: {' '.join(args)}")
        if check and r.returncode != 0:
            raise Failure(f"{' '.join(args)} failed ({r.returncode}): {r.stderr.decode(errors='replace').strip()}")
        return r

    def start_xvfb(self):
        xlog = open(os.path.join(self.shots, "xvfb.log"), "wb")
        for n in range(90, 200):
            if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
                continue
            proc = subprocess.Popen(
                ["Xvfb", f":{n}", "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp", "-noreset"],
                stdout=xlog, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, preexec_fn=die_with_parent)
            self.env = dict(os.environ, DISPLAY=f":{n}", LC_ALL="C.UTF-8")
            end = time.monotonic() + WAIT
            while time.monotonic() < end:
                if proc.poll() is not None:
                    break  # another server took the number first: try the next one
                if self.tool("xdpyinfo", check=False).returncode == 0 and proc.poll() is None:
                    self.xvfb, self.display = proc, n
                    log(f"Xvfb runs on :{n}")
                    return
                time.sleep(0.1)
            else:
                proc.kill()
                proc.wait()
                raise Failure(f"Xvfb :{n} did not accept connections within {WAIT:.0f} s")
        raise Failure("no free X display number between :90 and :199")

    def program_env(self):
        """The environment the program runs in: this display, Qt's xcb
        platform and folders of its own for its settings and caches."""
        runtime = os.path.join(self.tmp, "runtime")
        os.makedirs(runtime, 0o700, exist_ok=True)
        env = dict(self.env)
        for var in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR"):
            env.pop(var, None)
        # Only a sanitizer build reads this: leaks of system libraries are not the program's.
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
        env["LSAN_OPTIONS"] = ":".join(filter(None, (env.get("LSAN_OPTIONS"), f"suppressions={suppressions}")))
        env.update(QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime, NO_AT_BRIDGE="1",
                   XDG_CONFIG_HOME=os.path.join(self.tmp, "config"), XDG_CACHE_HOME=os.path.join(self.tmp, "cache"))
        return env

    def start_program(self, *args, log_name="vmsim.log", env=None):
        """Starts the program in the temporary folder, with args after its
        name and env's variables added to its environment."""
        self.app_log_path = os.path.join(self.shots, log_name)
        with open(self.app_log_path, "wb") as app_log:
            self.app = subprocess.Popen([self.program, *args], env=dict(self.program_env(), **(env or {})),
                                        stdout=app_log,
                                        stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, cwd=self.tmp,
                                        preexec_fn=die_with_parent)
        log(" ".join(("vmsim",) + args) + f" started, pid {self.app.pid}")

    def stop_all(self):
        for proc in (self.app, self.xvfb):
            if proc is None or proc.poll() is not None:
                continue
            proc.terminate()
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait(5)
        shutil.rmtree(self.tmp, ignore_errors=True)

    def ensure_running(self):
        if self.app.poll() is not None:
            raise Failure(f"vmsim has ended (exit code {self.app.returncode})")

    # -- windows

    def windows(self):
        """The program's viewable top-level windows (menus and boxes included)."""
        r = self.tool("xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid), check=False)
        found = []
        for wid in r.stdout.decode().split():
            name = self.tool("xdotool", "getwindowname", wid, check=False)
            geo = self.tool("xdotool", "getwindowgeometry", "--shell", wid, check=False)
            if name.returncode or geo.returncode:
                continue  # gone meanwhile
            g = dict(line.split("=", 1) for line in geo.stdout.decode().split() if "=" in line)
            found.append({"id": wid, "name": name.stdout.decode(errors="replace").strip(),
                          "x": int(g["X"]), "y": int(g["Y"]), "w": int(g["WIDTH"]), "h": int(g["HEIGHT"])})
        return found

    def window_named(self, title):
        return next((w for w in self.windows() if w["name"] == title), None)

    def message_boxes(self):
        return [w for w in self.windows() if w["name"] in BOX_TITLES]

    def no_message_box(self, after):
        boxes = self.message_boxes()
        if boxes:
            self.shot("unexpected-box")
            raise Failure(f"an unexpected message box {boxes[0]['name']!r} appeared after {after}")

    def wait_for(self, what, fn, timeout=None):
        timeout = WAIT if timeout is None else timeout
        end = time.monotonic() + timeout
        while True:
            self.ensure_running()
            value = fn()
            if value:
                return value
            if time.monotonic() > end:
                raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
            time.sleep(0.1)

    def settled(self, what, fn, quiet=0.5):
        """fn's value once it has not changed for quiet seconds. A step can
        reach the screen in pieces: the listing repaints at once when it
        scrolls, the other tables with the next pass of the event loop, which
        a loaded machine may delay."""
        previous = fn()
        since = time.monotonic()
        end = since + WAIT
        while True:
            time.sleep(0.1)
            current = fn()
            now = time.monotonic()
            if current != previous:
                previous, since = current, now
            elif now - since >= quiet:
                return current
            if now > end:
                raise Failure(f"{what} did not settle within {WAIT:.0f} s")

    def focus(self, win):
        """Waits until the X input focus is on win (Qt gives it to a window it
        activates; without a window manager it may need a nudge)."""
        def focused():
            r = self.tool("xdotool", "getwindowfocus", check=False)
            if r.stdout.decode().strip() == win["id"]:
                return True
            self.tool("xdotool", "windowfocus", win["id"], check=False)
            return False
        self.wait_for(f"the input focus on {win['name']!r}", focused)

    # -- screen

    def grab(self):
        return parse_ppm(self.tool("import", "-silent", "-window", "root", "-depth", "8", "ppm:-").stdout)

    def grab_window(self, win):
        return self.grab().crop((win["x"], win["y"], win["w"], win["h"]))

    def client(self):
        """The main window's client area as it is on screen."""
        m = self.main
        return self.grab().crop((m["x"], m["y"] + self.menu_height, m["w"], m["h"] - self.menu_height))

    def shot(self, label):
        self.shot_no += 1
        path = os.path.join(self.shots, f"{self.shot_no:02d}-{label}.png")
        try:
            self.grab().save_png(path)
        except Failure:
            pass

    # -- input

    def click(self, x, y):
        self.tool("xdotool", "mousemove", str(x), str(y), "click", "1")

    def click_client(self, x, y):
        self.click(self.main["x"] + x, self.main["y"] + self.menu_height + y)

    def keys(self, *names):
        self.tool("xdotool", "key", "--delay", "40", *names)

    def type_text(self, text):
        self.tool("xdotool", "type", "--delay", "40", text)


# ------------------------------------------------------------- analysis

def analyse_menu_bar(win_img, items=len(MENU_ITEMS)):
    """Finds the menu bar's height (its bottom line is the first full-width
    uniform row that is not the background) and the horizontal extent of
    each item's caption. None while the bar is not drawn yet."""
    bg = win_img.px(win_img.w - 2, 2)
    line = None
    for y in range(8, 60):
        row = [win_img.px(x, y) for x in range(0, win_img.w, 2)]
        if all(p == row[0] for p in row) and channel_diff(row[0], bg) > 8:
            line = y
            break
    if line is None:
        return None
    columns = [x for x in range(win_img.w)
               if any(channel_diff(win_img.px(x, y), bg) > 40 for y in range(1, line - 1))]
    segments = clusters(columns, 12)
    if len(segments) != items:
        return None
    return line + 1, segments


def white_runs_in_column(img, x, y0, y1):
    runs = clusters([y for y in range(y0, y1) if img.px(x, y) == b"\xff\xff\xff"], 0)
    return [r for r in runs if 12 <= r[1] - r[0] + 1 <= 30]


def find_edits(dlg_img, count):
    """The line edits of the dialog's current sheet: their white insides,
    found in a column that crosses every edit. Returns (left, top, right,
    bottom) of each inside, top to bottom, or None."""
    x = 335
    runs = white_runs_in_column(dlg_img, x, 20, 176)
    if len(runs) != count:
        return None
    edits = []
    for top, bottom in runs:
        mid = top + 1  # above the text: white from one side of the frame to the other
        left = x
        while left > 0 and dlg_img.px(left - 1, mid) == b"\xff\xff\xff":
            left -= 1
        right = x
        while right < dlg_img.w - 1 and dlg_img.px(right + 1, mid) == b"\xff\xff\xff":
            right += 1
        edits.append((left, top, right, bottom))
    return edits


def edit_has_focus(dlg_img, edit):
    """A focused edit's frame is drawn in the highlight colour (bluish);
    an unfocused one's in grey."""
    left, top, right, _ = edit
    r, g, b = dlg_img.px((left + right) // 2, top - 2)
    return b - r > 40


def inside(edit):
    left, top, right, bottom = edit
    return (left, top, right - left + 1, bottom - top + 1)


def center(edit):
    left, top, right, bottom = edit
    return (left + right) // 2, (top + bottom) // 2


def read_bmp(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 54 or data[:2] != b"BM":
        raise Failure(f"{path} is not a BMP file (no 'BM' signature)")
    file_size, = struct.unpack_from("<I", data, 2)
    offset, header_size, width, height = struct.unpack_from("<IIii", data, 10)
    planes, bpp, compression = struct.unpack_from("<HHI", data, 26)
    if file_size != len(data) or header_size < 40 or planes != 1 or offset >= len(data):
        raise Failure(f"{path}: inconsistent BMP header (size {file_size} of {len(data)}, "
                      f"header {header_size}, planes {planes}, offset {offset})")
    if bpp not in (24, 32) or compression not in (0, 3):
        raise Failure(f"{path}: unexpected BMP format ({bpp} bits, compression {compression})")
    top_down = height < 0
    height = abs(height)
    stride = (width * bpp + 31) // 32 * 4
    if offset + stride * height > len(data):
        raise Failure(f"{path}: pixel data shorter than {width}x{height}")
    step = bpp // 8
    rows = []
    for r in range(height):
        src = offset + stride * (r if top_down else height - 1 - r)
        line = bytearray(width * 3)
        for x in range(width):
            b, g, rd = data[src + x * step:src + x * step + 3]
            line[x * 3:x * 3 + 3] = bytes((rd, g, b))
        rows.append(bytes(line))
    return Image(width, height, b"".join(rows))


def agreement(a, b):
    """Share of sampled pixels that are (almost) equal in two pictures of one size."""
    same = total = 0
    for y in range(0, min(a.h, b.h), 2):
        for x in range(0, min(a.w, b.w), 2):
            total += 1
            if channel_diff(a.px(x, y), b.px(x, y)) <= 16:
                same += 1
    return same / total if total else 0.0


def text_rows(img, rect, limit=100):
    """Bands of rows in rect that hold dark pixels (lines of text)."""
    part = img.crop(rect)
    dark_rows = [y for y in range(part.h)
                 if any(max(part.px(x, y)) < limit for x in range(part.w))]
    return clusters(dark_rows, 2)


# ------------------------------------------------------------- task files

TRACE_HEADER = "step,row,command,page,result,frame,evicted,strategy,faults"
TASK_PARAMETERS = ("virtualPages", "pageSizeKb", "physicalFrames", "jumps", "dataAccesses")


def task_files(s, menu_point, open_params_dialog, accept_with_enter, load):
    """The menu "Задание": a new program (the dialog's numbers as they
    stand) saved as a task through the real file dialog (the name typed,
    Enter), checked as JSON; the reset; the task opened again with Ctrl+O:
    the listing on screen page by page as it was; then Load, a few steps with
    F5 and the trace saved as CSV, read back here: the byte order mark, the
    header, the Load's line, one or two references per command."""
    folder = tempfile.mkdtemp(prefix="tasks_", dir=s.tmp)
    task_path = os.path.join(folder, "lesson.vmtask")
    trace_path = os.path.join(folder, "trace.csv")

    def pointer_away():
        # Off the window, so that no hover shows in the pictures compared.
        s.tool("xdotool", "mousemove", str(SCREEN[0] - 2), str(SCREEN[1] - 2))

    def listing_pages(what, saved=None):
        """The listing page by page, Page Down from the first row until the
        picture no longer changes, then Home. With saved (the pages of an
        earlier call), waits for every page to look as it did there."""
        pointer_away()
        s.focus(s.main)
        pages = []
        while saved is None or len(pages) < len(saved):
            n = len(pages)
            if saved is None:
                data = s.settled(f"{what}, page {n + 1}", lambda: s.client().crop(LISTING).data, quiet=0.3)
                if pages and data == pages[-1]:
                    break  # the last row reached
            else:
                try:
                    s.wait_for(f"{what}, page {n + 1} as saved", lambda: s.client().crop(LISTING).data == saved[n])
                except Failure:
                    Image(LISTING[2], LISTING[3], saved[n]).save_png(os.path.join(s.shots, "task-page-saved.png"))
                    s.client().crop(LISTING).save_png(os.path.join(s.shots, "task-page-opened.png"))
                    raise
                data = saved[n]
            pages.append(data)
            s.keys("Next")
        s.keys("Home")
        return pages

    def task_menu(downs):
        # Down from the top: Открыть задание…, Сохранить задание…, Листинг
        # для печати (PDF)…, (the separators are skipped) Сохранить ход (CSV)…, Сохранить ответы
        # (CSV)… (passed over while there are none), Упражнение: строка
        # обращений…, Трансляция адресов…, Сохранить отчёт (PDF)…; 0: Up to
        # the last, Проверка знаний.
        s.focus(s.main)
        s.click(*menu_point("Задание"))
        s.wait_for("the menu Задание", lambda: next((w for w in s.windows() if w["id"] != s.main["id"]), None))
        time.sleep(0.3)
        s.keys(*(["Down"] * downs if downs else ["Up"]), "Return")

    def through_file_dialog(title, path):
        dlg = s.wait_for(f"the file dialog {title!r}", lambda: s.window_named(title))
        s.focus(dlg)
        time.sleep(0.5)
        s.shot("file-dialog")
        s.keys("ctrl+a")
        s.type_text(path)
        s.keys("Return")

        def closed():
            s.no_message_box(f"the file dialog {title!r}")
            return s.window_named(title) is None
        s.wait_for(f"the file dialog {title!r} to close", closed)

    log("a new program for the task")
    open_params_dialog()
    accept_with_enter()
    s.focus(s.main)
    s.shot("task-listing")
    shown = listing_pages("the new listing")
    log(f"the listing in {len(shown)} pages")

    log("Задание -> Сохранить задание…")
    task_menu(2)
    through_file_dialog("Сохранить задание", task_path)
    s.wait_for(f"{task_path} to be written", lambda: os.path.isfile(task_path))
    with open(task_path, encoding="utf-8") as f:
        task = json.load(f)
    if task.get("format") != "vmsim-task" or task.get("version") != 1:
        raise Failure(f"the task file names format {task.get('format')!r} version {task.get('version')!r}")
    parameters = task.get("parameters", {})
    if sorted(parameters) != sorted(TASK_PARAMETERS) or not 0 < parameters["physicalFrames"] < parameters["virtualPages"]:
        raise Failure(f"the task's parameters are {parameters}")
    rows = parameters["virtualPages"] * parameters["pageSizeKb"] * 10
    if len(task.get("listing", [])) != rows or task.get("strategy") != "lru":
        raise Failure(f"the task holds {len(task.get('listing', []))} rows under {task.get('strategy')!r}, "
                      f"expected {rows} under 'lru'")

    log("Инициализация -> Сброс параметров")
    s.click(*menu_point("Инициализация"))
    popup = s.wait_for("the submenu of Инициализация",
                       lambda: next((w for w in s.windows() if w["id"] != s.main["id"]), None))
    s.click(popup["x"] + popup["w"] // 3, popup["y"] + popup["h"] * 3 // 4)
    pointer_away()
    s.wait_for("the listing to be hidden", lambda: s.client().crop(LISTING).data != shown[0])
    s.shot("task-reset")

    if s.window_named(MAIN_TITLE) is None:
        raise Failure("without a task open the window's title is not the classic caption")
    log("Ctrl+O: the task again")
    s.focus(s.main)
    s.keys("ctrl+o")
    through_file_dialog("Открыть задание", task_path)
    s.title = f"lesson.vmtask — {MAIN_TITLE}"
    s.main = s.wait_for(f"the window's title {s.title!r}", lambda: s.window_named(s.title))
    s.shot("task-opened")
    listing_pages("the task's listing", shown)

    steps = 5
    load()
    s.focus(s.main)
    log(f"F5 x {steps}, then Задание -> Сохранить ход (CSV)…")
    s.keys(*(["F5"] * steps))
    s.settled("the steps", lambda: s.client().crop(STAT_BOX).data)
    if s.message_boxes():  # the listing may end within the steps: its one message
        s.focus(s.message_boxes()[0])
        s.keys("Return")
    task_menu(4)
    through_file_dialog("Сохранить ход прогона", trace_path)
    s.wait_for(f"{trace_path} to be written", lambda: os.path.isfile(trace_path))
    with open(trace_path, "rb") as f:
        data = f.read()
    if not data.startswith(b"\xef\xbb\xbf" + TRACE_HEADER.encode() + b"\r\n"):
        raise Failure(f"the trace does not begin with the byte order mark and the header: {data[:80]!r}")
    lines = data[3:].decode("utf-8").split("\r\n")
    if lines[-1] != "":
        raise Failure("the trace's last line has no CRLF")
    records = [line.split(",") for line in lines[1:-1]]
    if any(len(r) != 9 for r in records):
        raise Failure("a line of the trace has not 9 fields")
    if not records or records[0][:6] != ["0", "", "load", "0", "hit", "0"]:
        raise Failure(f"the trace's first line is not the Load's reference of page 0: {records[:1]}")
    commands = max(int(r[0]) for r in records)
    if not 1 <= commands <= steps or not commands + 1 <= len(records) <= 2 * commands + 1:
        raise Failure(f"the trace has {len(records)} lines for {commands} commands ({steps} steps given)")
    if any(r[7] != "lru" for r in records[1:]):
        raise Failure("a command of the trace ran under another strategy than LRU")
    log(f"trace: {len(records)} lines for {commands} commands")
    s.no_message_box("the task files")
    check_mode_and_report(s, task_menu, through_file_dialog, folder)


# The first shown question's two answers in the dock "Проверка знаний", in
# the main window (the dock starts right of the classic 690 pixels), below
# the line of the form and the student; in the exam, "Принять ответы".
CHECK_HIT = (720, 148)
CHECK_FAULT = (809, 148)
CHECK_ACCEPT = (746, 213)
CHECK_START_TITLE = "Проверка знаний"


def start_check(s, student, group):
    """The question of turning the check mode on: the name, Tab, the group,
    Enter (the form as proposed)."""
    dlg = s.wait_for("the check mode's question", lambda: s.window_named(CHECK_START_TITLE))
    s.focus(dlg)
    time.sleep(0.3)
    s.shot("check-start")
    s.type_text(student)
    s.keys("Tab")
    s.type_text(group)
    s.keys("Return")
    s.wait_for("the question to close", lambda: s.window_named(CHECK_START_TITLE) is None)


def read_answers(path):
    """The records of an answers CSV after its byte order mark and header."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"\xef\xbb\xbf" + ANSWERS_HEADER.encode() + b"\r\n"):
        raise Failure(f"the answers do not begin with the byte order mark and the header: {data[:120]!r}")
    lines = data[3:].decode("utf-8").split("\r\n")
    if lines[-1] != "":
        raise Failure("the answers' last line has no CRLF")
    records = [line.split(",") for line in lines[1:-1]]
    if any(len(r) != 11 for r in records):
        raise Failure("a line of the answers has not 11 fields")
    return records


def check_mode_and_report(s, task_menu, through_file_dialog, folder):
    """"Задание -> Проверка знаний" from the keyboard: the dock at the
    right, the window wider by it; an answer clicked in the dock, F5, the
    answer marked (the dock and the statistics box change); the report
    saved as PDF through the real file dialog, read back here (its score
    section when pdftotext is there); the log opened beside it on this small
    screen: one column of tabs, the log in front, the window inside the
    screen; the mode off: the window as wide as before."""
    report_path = os.path.join(folder, "report.pdf")
    answers_path = os.path.join(folder, "answers.csv")

    def main_window():
        return s.window_named(s.title)

    def dock_picture():
        m = s.main
        return s.grab().crop((m["x"] + WINDOW_SIZE[0], m["y"], m["w"] - WINDOW_SIZE[0], m["h"])).data

    log("Задание -> Проверка знаний: the name and the group, practice")
    task_menu(0)
    start_check(s, "Петров", "ИВТ-21")
    s.main = s.wait_for("the window to widen by the check dock",
                        lambda: main_window() if main_window() and main_window()["w"] > WINDOW_SIZE[0] else None)
    asked = s.settled("the questions", dock_picture)
    s.shot("check-asked")
    log(f"window with the check dock {s.main['w']} px wide")

    s.click(s.main["x"] + CHECK_FAULT[0], s.main["y"] + CHECK_FAULT[1])
    s.wait_for("the answer to show in the dock", lambda: dock_picture() != asked)
    answered = s.settled("the answer", dock_picture)
    stats = s.client().crop(STAT_BOX).data
    s.focus(s.main)
    s.keys("F5")
    s.wait_for("the answer to be marked", lambda: dock_picture() != answered)
    ended = bool(s.message_boxes())
    if ended:  # the end of the file: its one message, nothing asked
        s.focus(s.message_boxes()[0])
        s.keys("Return")
    else:
        s.wait_for("the score in the statistics box", lambda: s.client().crop(STAT_BOX).data != stats)
    s.settled("the marks", dock_picture)
    s.shot("check-marked")

    variant = None
    if not ended:
        log("Задание -> Сохранить ответы (CSV)…")
        task_menu(5)
        through_file_dialog("Сохранить ответы", answers_path)
        s.wait_for(f"{answers_path} to be written", lambda: os.path.isfile(answers_path))
        records = read_answers(answers_path)
        # The mode came on after 5 steps: the answers are the sixth step's.
        if not records or any(r[1:4] != ["practice", "Петров", "ИВТ-21"] or r[4] != "6" for r in records):
            raise Failure(f"the answers are not the sixth step's in practice by Петров, ИВТ-21: {records}")
        if not any(r[6].endswith(":result") and r[7] == "fault" and r[10] == "1" for r in records):
            raise Failure(f"the answer given is not on record: {records}")
        variant = records[0][0]
        log(f"answers: {len(records)} lines, variant {variant}")

    log("Задание -> Сохранить отчёт (PDF)…")
    # Without answers their item is disabled, and the keys pass over it.
    task_menu(7 if ended else 8)
    through_file_dialog("Сохранить отчёт", report_path)
    s.wait_for(f"{report_path} to be written", lambda: os.path.isfile(report_path))
    with open(report_path, "rb") as f:
        head = f.read(5)
    if head != b"%PDF-":
        raise Failure(f"the report does not begin as a PDF: {head!r}")
    if shutil.which("pdftotext"):
        text = subprocess.run(["pdftotext", report_path, "-"], capture_output=True, text=True, timeout=60).stdout
        for part in ("Отчёт о прогоне", "Проверка знаний", "верно ", "Петров", "ИВТ-21", "lesson.vmtask",
                     "Форма проверки: тренировка", variant or "Вариант"):
            if part not in text:
                raise Failure(f"the report has no {part!r}")
    log(f"report: {os.path.getsize(report_path)} bytes")

    # The log beside the check mode on this small screen: one column of
    # tabs, the window inside the screen, the log in front; without it the
    # window as wide as with the check mode alone.
    log("Ctrl+J: the log beside the check mode")
    alone = s.main["w"]

    def dock_picture_of(win):
        return s.grab().crop((win["x"] + WINDOW_SIZE[0], win["y"], win["w"] - WINDOW_SIZE[0], win["h"])).data

    check_in_front = dock_picture()
    s.focus(s.main)
    s.keys("ctrl+j")

    def both_inside():
        win = main_window()
        if not win or dock_picture_of(win) == check_in_front:
            return None  # the log not in front yet
        return win if win["x"] >= 0 and win["x"] + win["w"] <= SCREEN[0] else None

    both = s.wait_for("the log in front, the window inside the screen", both_inside)
    time.sleep(0.5)
    s.shot("docks-tabbed")
    log(f"window with the log and the check mode {both['w']} px wide at x {both['x']}")
    s.main = both
    s.focus(s.main)
    s.keys("ctrl+j")
    s.main = s.wait_for("the window as with the check mode alone",
                        lambda: main_window() if main_window() and main_window()["w"] == alone else None)

    log("Задание -> Проверка знаний: off")
    task_menu(0)
    s.main = s.wait_for("the window to narrow back",
                        lambda: main_window() if main_window() and main_window()["w"] == WINDOW_SIZE[0] else None)
    s.no_message_box("the check mode and the report")


def language_switch(s, menu_point):
    """"Язык / Language -> English": the whole window in English at once
    (the menu bar and the client area change; the window keeps its size),
    a screenshot; then "Русский" from the same menu, last in the English
    bar too: the window exactly as it was, pixel for pixel."""
    def window_now():
        return next((w for w in s.windows() if w["id"] == s.main["id"]), None)

    def bar():
        return s.grab_window(window_now()).crop((0, 0, s.main["w"], s.menu_height)).data

    def open_language_menu(point):
        s.focus(s.main)
        s.click(*point)
        s.wait_for("the menu Язык / Language", lambda: next((w for w in s.windows() if w["id"] != s.main["id"]), None))
        time.sleep(0.3)

    s.tool("xdotool", "mousemove", str(SCREEN[0] - 2), str(SCREEN[1] - 2))
    russian_bar = s.settled("the Russian menu bar", bar)
    russian = s.settled("the Russian window", lambda: s.client().data)
    log("Язык / Language -> English")
    open_language_menu(menu_point("Язык / Language"))
    s.keys("Down", "Down", "Return")
    s.wait_for("the menu bar in English", lambda: bar() != russian_bar)
    s.tool("xdotool", "mousemove", str(SCREEN[0] - 2), str(SCREEN[1] - 2))
    english = s.settled("the window in English", lambda: s.client().data)
    if english == russian:
        raise Failure("the client area did not change with the language")
    win = window_now()
    if (win["w"], win["h"]) != (s.main["w"], s.main["h"]):
        raise Failure(f"the window changed its size with the language: {win['w']}x{win['h']}")
    s.shot("english")

    layout = s.wait_for("the English menu bar", lambda: analyse_menu_bar(s.grab_window(window_now())))
    left, right = layout[1][-1]
    log("Language -> Русский")
    open_language_menu((s.main["x"] + (left + right) // 2, s.main["y"] + s.menu_height // 2))
    s.keys("Down", "Return")
    s.wait_for("the menu bar in Russian again", lambda: bar() == russian_bar)
    s.tool("xdotool", "mousemove", str(SCREEN[0] - 2), str(SCREEN[1] - 2))
    back = s.settled("the window in Russian again", lambda: s.client().data)
    if back != russian:
        c = s.client()
        c.save_png(os.path.join(s.shots, "russian-again.png"))
        Image(c.w, c.h, russian).save_png(os.path.join(s.shots, "russian-before.png"))
        raise Failure("the window is not as it was after the way back to Russian")
    s.no_message_box("the language switch")


# ------------------------------------------------------------- scenario

def main_window_up(s, title=MAIN_TITLE):
    """Waits for the program's main window at its size and its menu bar drawn."""
    s.title = title
    s.main = s.wait_for(f"the main window {title!r}", lambda: s.window_named(title))
    log(f"main window {s.main['w']}x{s.main['h']} at ({s.main['x']},{s.main['y']})")
    if (s.main["w"], s.main["h"]) != WINDOW_SIZE:
        raise Failure(f"main window is {s.main['w']}x{s.main['h']}, expected {WINDOW_SIZE[0]}x{WINDOW_SIZE[1]}")
    s.menu_height, s.menu_segments = s.wait_for("the menu bar to be drawn",
                                                lambda: analyse_menu_bar(s.grab_window(s.main)))
    log(f"menu bar height {s.menu_height}, items at {s.menu_segments}")


def quit_by_menu(s, menu_point):
    log("menu Выход")
    s.click(*menu_point("Выход"))
    try:
        code = s.app.wait(WAIT)
    except subprocess.TimeoutExpired:
        s.shot("not-closed")
        raise Failure(f"vmsim did not end within {WAIT:.0f} s after Выход")
    if code != 0:
        raise Failure(f"vmsim ended with exit code {code} after Выход")
    log("vmsim ended with exit code 0")


def radio_checked(s, name):
    """Whether the strategy's radio button shows its dark dot."""
    x, y = RADIO_DOTS[name]
    return s.client().crop((x - 5, y - 5, 11, 11)).dark() >= 12


def task_file_arguments(s, menu_point, menu_caption_dark, start_hint):
    """`vmsim FILE`, each a start of its own on the same display, in the
    temporary folder: a task made by `vmsim task new … --strategy clock`
    opens in the window (the listing instead of the start text, CLOCK
    chosen, Загрузка enabled); a file that is no task gives the error box
    over the window, and after Enter the window stands as it started; a
    name that exists nowhere is the command line's: status 2, one line on
    stderr, no window."""
    def loadable():
        return menu_caption_dark("Загрузка") > menu_caption_dark("Выполнение") + 50

    def command_line(*args):
        try:
            return subprocess.run([s.program, *args], env=s.program_env(), cwd=s.tmp, capture_output=True,
                                  stdin=subprocess.DEVNULL, timeout=WAIT, preexec_fn=die_with_parent)
        except subprocess.TimeoutExpired:
            raise Failure(f"vmsim {' '.join(args)} did not end within {WAIT:.0f} s")

    made = command_line("task", "new", "--pages", "7", "--jumps", "30", "--accesses", "10", "--frames", "4",
                        "--kb", "5", "--seed", "3", "--strategy", "clock", "-o", "variant.vmtask")
    if made.returncode != 0 or not os.path.isfile(os.path.join(s.tmp, "variant.vmtask")):
        raise Failure(f"vmsim task new ended with {made.returncode}: {made.stderr.decode(errors='replace').strip()}")

    log("vmsim task listing variant.vmtask -o variant.pdf: the listing for paper, no window")
    printed = command_line("task", "listing", "variant.vmtask", "-o", "variant.pdf")
    pdf_path = os.path.join(s.tmp, "variant.pdf")
    if printed.returncode != 0 or not os.path.isfile(pdf_path):
        raise Failure(f"vmsim task listing ended with {printed.returncode}: "
                      f"{printed.stderr.decode(errors='replace').strip()}")
    with open(pdf_path, "rb") as f:
        if f.read(5) != b"%PDF-":
            raise Failure("the listing does not begin as a PDF")
    if shutil.which("pdftotext"):
        text = subprocess.run(["pdftotext", "-layout", pdf_path, "-"], capture_output=True, text=True,
                              timeout=60).stdout
        # 7 pages of 5 KB: 350 rows, the last at page 6, offset 4900.
        if "variant.vmtask" not in text or not re.search(r"(?m)^\s*350\s+6\s+4900\s", text) \
                or not re.search(r"Страница 1 из \d+|Page 1 of \d+", text):
            raise Failure(f"the listing's text lacks the file, its last row or the page numbers: {text[:800]!r}")

    log("vmsim variant.vmtask: the task in the window")
    s.start_program("variant.vmtask", log_name="vmsim-variant.log")
    main_window_up(s, f"variant.vmtask — {MAIN_TITLE}")

    def opened():
        s.no_message_box("the start with variant.vmtask")
        return (len(text_rows(s.client(), LISTING)) >= 6 and s.client().crop(LISTING).data != start_hint
                and radio_checked(s, "CLOCK") and not radio_checked(s, "LRU") and loadable())
    try:
        s.wait_for("the task's listing, CLOCK chosen and Загрузка enabled", opened)
    except Failure:
        log(f"listing rows {len(text_rows(s.client(), LISTING))}, start text "
            f"{s.client().crop(LISTING).data == start_hint}, CLOCK {radio_checked(s, 'CLOCK')}, "
            f"LRU {radio_checked(s, 'LRU')}, Загрузка enabled {loadable()}")
        raise
    s.shot("start-variant")
    quit_by_menu(s, menu_point)

    log("vmsim bad.vmtask: the error box over the window")
    with open(os.path.join(s.tmp, "bad.vmtask"), "wb") as f:
        f.write(b'{"format": "vmsim-task", ')
    s.start_program("bad.vmtask", log_name="vmsim-bad.log")
    main_window_up(s)
    box = s.wait_for("the error box", lambda: s.window_named("Error"))
    centre = (box["x"] + box["w"] // 2, box["y"] + box["h"] // 2)
    m = s.main
    if not (m["x"] <= centre[0] < m["x"] + m["w"] and m["y"] <= centre[1] < m["y"] + m["h"]):
        raise Failure(f"the error box {box['w']}x{box['h']}+{box['x']}+{box['y']} is not over the window")
    s.focus(box)
    time.sleep(0.3)
    s.shot("start-bad-box")
    s.keys("Return")
    s.wait_for("the error box to close", lambda: not s.message_boxes())
    s.tool("xdotool", "mousemove", str(SCREEN[0] - 2), str(SCREEN[1] - 2))
    s.wait_for("the start text in the listing's place again", lambda: s.client().crop(LISTING).data == start_hint)
    if loadable() or not radio_checked(s, "LRU") or radio_checked(s, "CLOCK"):
        raise Failure("after the bad file the window is not as it starts (Загрузка enabled or not LRU)")
    s.shot("start-bad-closed")
    quit_by_menu(s, menu_point)

    log("vmsim missing.vmtask: the command line's, no window")
    # Watched while it runs and once after: the window would be on this display.
    def window_shown():
        return s.tool("xdotool", "search", "--onlyvisible", "--name", MAIN_TITLE, check=False).returncode == 0
    err_path, out_path = os.path.join(s.shots, "vmsim-missing.log"), os.path.join(s.tmp, "missing.out")
    with open(err_path, "wb") as err, open(out_path, "wb") as out:
        proc = subprocess.Popen([s.program, "missing.vmtask"], env=s.program_env(), cwd=s.tmp, stdout=out,
                                stderr=err, stdin=subprocess.DEVNULL, preexec_fn=die_with_parent)
    end = time.monotonic() + WAIT
    while True:
        ended = proc.poll() is not None
        problem = "mapped a window" if window_shown() else None
        if not ended and time.monotonic() > end:
            problem = f"did not end within {WAIT:.0f} s"
        if problem:
            proc.kill()
            proc.wait()
            raise Failure(f"vmsim missing.vmtask {problem}")
        if ended:
            break
        time.sleep(0.05)
    with open(out_path, "rb") as f:
        out = f.read()
    with open(err_path, "rb") as f:
        lines = f.read().decode(errors="replace").splitlines()
    if proc.returncode != 2 or out or len(lines) != 1 or "missing.vmtask" not in lines[0]:
        raise Failure(f"vmsim missing.vmtask: status {proc.returncode}, stdout {out[:80]!r}, stderr {lines}")
    log(f"status 2, stderr: {lines[0]}")


# ------------------------------------------------------ accessibility

A11Y_HELPER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "accessibility_tree.py")
# The interpreters that may have Debian's pyatspi: this one, then Debian's own.
A11Y_PYTHONS = (sys.executable, "/usr/bin/python3")
# The names the main window's controls must have in the accessibility tree.
A11Y_NAMED = (("push button", "Выполнение"), ("push button", "Один шаг назад"),
              ("push button", "Сохранить изображение"), ("push button", "Сравнить стратегии"),
              ("table", "Листинг программы"), ("table", "Таблица виртуальных страниц"),
              ("panel", "Стратегия отгрузки"), ("radio button", "LRU"), ("radio button", "CLOCK"),
              ("table", "Кадры CLOCK"), ("slider", "История прогона"), ("text", "Объяснение шага"))
PAGE_TABLE_HEADERS = ["Вирт. адрес(DISK)", "MEM/DISK", "Физ. адрес(MEM)"]
HINT_SENTENCE = "Вы всегда можете изменить ход выполнения программы, выделив строку, которую хотите исполнить"


def a11y_python():
    for python in A11Y_PYTHONS:
        if python and os.path.exists(python) and subprocess.run(
                [python, "-c", "import pyatspi"], capture_output=True).returncode == 0:
            return python
    raise Failure("no python3 with pyatspi (Debian package python3-pyatspi); tools/setup.sh installs it")


def accessibility(s, menu_point):
    """The window as a screen reader reads it, through AT-SPI: the program
    started anew with the task of the arguments' part and
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, on the session bus this run has
    (dbus-run-session) with the accessibility bus started on it. Read from
    the tree: the controls' names, the hint's five labels as one sentence,
    after Load the page table's column headers and cells and the
    explanation's whole text, after a step the listing's selected row moved
    on and an event naming a cell of the new row, and the comparison's chart
    as a table of cumulative faults beside its table of faults."""
    python = a11y_python()
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        raise Failure("no session bus: the test runs itself under dbus-run-session (Debian package dbus)")
    # Qt joins the accessibility bus once it is there; starting it first
    # spares the wait.
    s.tool("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
           "org.a11y.Bus.GetAddress")
    log("vmsim variant.vmtask with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1: the accessibility tree")
    s.start_program("variant.vmtask", log_name="vmsim-a11y.log", env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
    main_window_up(s, f"variant.vmtask — {MAIN_TITLE}")

    def read_tree():
        r = s.tool(python, A11Y_HELPER, "tree", str(s.app.pid), check=False, timeout=60)
        if r.returncode == 3:
            return None
        if r.returncode != 0:
            raise Failure(f"reading the accessibility tree failed ({r.returncode}): "
                          f"{r.stderr.decode(errors='replace').strip()[-500:]}")
        nodes = json.loads(r.stdout.decode())
        with open(os.path.join(s.shots, "a11y-tree.json"), "w", encoding="utf-8") as f:
            json.dump(nodes, f, ensure_ascii=False, indent=1)
        return nodes

    def node(nodes, role, name):
        return next((n for n in nodes if n["role"] == role and n["name"] == name and "showing" in n["states"]),
                    None)

    def shown_tree(what, ready):
        """The tree once ready(tree) holds (the application is on the bus)."""
        last = [None]

        def attempt():
            last[0] = read_tree()
            return last[0] is not None and ready(last[0])
        try:
            s.wait_for(what, attempt)
        except Failure:
            if last[0] is None:
                raise Failure("vmsim is not on the accessibility bus")
            raise
        return last[0]

    nodes = shown_tree("the main window's controls in the accessibility tree",
                       lambda t: node(t, "push button", "Выполнение") is not None)
    missing = [f"{role} {name!r}" for role, name in A11Y_NAMED if node(nodes, role, name) is None]
    if missing:
        raise Failure("not in the accessibility tree: " + ", ".join(missing))
    unnamed = [f"{n['role']} at {n['path']}" for n in nodes
               if "focusable" in n["states"] and "showing" in n["states"] and not n["name"].strip()
               and n["role"] not in ("table cell", "page tab", "menu item")]
    if unnamed:
        raise Failure("focusable controls without a name: " + ", ".join(unnamed))
    described = [n for n in nodes if n["role"] == "push button" and n["description"].strip()]
    if node(nodes, "push button", "Выполнение")["description"].strip() == "" or len(described) < 5:
        raise Failure("the buttons have no accessible descriptions")
    # The five labels of the hint: one text, the other four not shown.
    hint = [n for n in nodes if n["role"] == "label" and n["name"].startswith(HINT_SENTENCE)]
    if len(hint) != 1 or "Выполнение" not in hint[0]["name"]:
        raise Failure(f"the hint's labels are not read as one sentence: {[n['name'] for n in hint]}")
    log(f"{len(nodes)} nodes; the hint reads {hint[0]['name']!r}")

    # ---- after Load: the page table, the explanation
    log("Ctrl+L; the page table and the explanation from the tree")
    s.focus(s.main)
    s.keys("ctrl+l")

    def loaded(t):
        page = node(t, "table", "Таблица виртуальных страниц")
        return page is not None and page["table"]["rows"] > 0 and page["table"]["cells"].get("0", [""])[1].strip()
    nodes = shown_tree("the page table filled by Load", loaded)
    page = node(nodes, "table", "Таблица виртуальных страниц")["table"]
    if page["headers"] != PAGE_TABLE_HEADERS or page["descriptions"] != PAGE_TABLE_HEADERS:
        raise Failure(f"the page table's column headers read {page['headers']} / {page['descriptions']}")
    # The task has 7 pages and 4 frames: after Load pages 0-3 are in frames
    # 0-3, the others on disk.
    rows = [[c.strip() for c in page["cells"][str(r)]] for r in range(min(page["rows"], 6))]
    if page["rows"] != 7 or rows[0] != ["0", "Memory", "0"] or rows[3] != ["3", "Memory", "3"] or rows[4][:2] != ["4", "Disk"]:
        raise Failure(f"the page table reads {page['rows']} rows: {rows}")
    explanation = node(nodes, "text", "Объяснение шага")
    if not explanation.get("text", "").startswith("Загрузка") or explanation["description"] != explanation["text"]:
        raise Failure(f"the explanation reads {explanation.get('text')!r} / {explanation['description']!r}")
    log(f"page table: {rows[0]} … {rows[4]}; explanation: {explanation['text']!r}")

    # ---- a step: the listing's current row followed
    listing = node(nodes, "table", "Листинг программы")["table"]
    before = listing["selected_rows"]
    if len(before) != 1:
        raise Failure(f"the listing has selected rows {before}, expected its current one")
    log(f"the listing's current row {before[0]}; a step with the button, its events heard")
    events_path = os.path.join(s.shots, "a11y-events.log")
    with open(events_path, "w") as events_out:
        watcher = subprocess.Popen([python, A11Y_HELPER, "events", str(s.app.pid), "4"], env=s.env,
                                   stdout=subprocess.PIPE, stderr=events_out, preexec_fn=die_with_parent)
        try:
            if watcher.stdout.readline().decode().strip() != "ready":
                raise Failure("the event watcher did not start")
            s.click_client(BITRUN[0] + BITRUN[2] // 2, BITRUN[1] + BITRUN[3] // 2)
            heard, _ = watcher.communicate(timeout=WAIT)
        finally:
            if watcher.poll() is None:
                watcher.kill()
                watcher.wait()
        events_out.write(heard.decode(errors="replace"))
    events = [json.loads(line) for line in heard.decode().splitlines() if line.startswith("{")]
    nodes = shown_tree("the listing's selection to move on", lambda t: node(t, "table", "Листинг программы")[
        "table"]["selected_rows"] != before)
    after = node(nodes, "table", "Листинг программы")["table"]
    if len(after["selected_rows"]) != 1:
        raise Failure(f"after the step the listing has selected rows {after['selected_rows']}")
    row = after["selected_rows"][0]
    if not any(e.get("table") == "Листинг программы" and e.get("row") == row for e in events):
        raise Failure(f"no event named a cell of the listing's row {row}: {events}")
    statistics = next((n["name"] for n in nodes if n["name"].startswith("Выполнено команд: 1;")), None)
    if statistics is None:
        raise Failure("the statistics do not read as one text after the step")
    log(f"the listing's current row {row}, heard; the statistics read {statistics!r}")
    # A few steps more, so that the chart has faults to show.
    for n in range(2, 7):
        s.click_client(BITRUN[0] + BITRUN[2] // 2, BITRUN[1] + BITRUN[3] // 2)
        nodes = shown_tree(f"step {n} in the statistics", lambda t: any(
            x["name"].startswith(f"Выполнено команд: {n};") for x in t))
    statistics = next(x["name"] for x in nodes if x["name"].startswith("Выполнено команд: "))
    log(f"the statistics read {statistics!r}")

    # ---- the comparison's chart as a table
    log("Сравнить стратегии: the chart's values from the tree")
    s.click_client(COMPARE_BUTTON[0], COMPARE_BUTTON[1])
    s.wait_for("the comparison window", lambda: s.window_named(COMPARE_TITLE))

    def chart_of(t):
        chart = node(t, "table", "Прерывания по ходу прогона")
        return chart["table"] if chart and chart["table"]["rows"] > 0 else None
    nodes_now = [shown_tree("the comparison's chart in the tree", chart_of)]
    chart = chart_of(nodes_now[0])
    references = int(statistics.split("Обращений к страницам: ")[1].split(";")[0])
    headers = chart["headers"]
    if headers[0] != "Обращения" or "LRU" not in headers or "FIFO" not in headers or "Ваш запуск" not in headers:
        raise Failure(f"the chart's columns read {headers}")
    if chart["rows"] != references:
        raise Failure(f"the chart has {chart['rows']} rows for {references} page references")
    values = [[int(c) for c in chart["cells"][str(r)]] for r in range(min(chart["rows"], 6))]
    for r, line in enumerate(values):
        if line[0] != r + 1 or any(v < 0 or v > r + 1 for v in line[1:]):
            raise Failure(f"the chart's row {r} reads {line}")
        if r and any(v < before for v, before in zip(line[1:], values[r - 1][1:])):
            raise Failure(f"the chart's faults fall from row {r - 1} to {r}: {values[r - 1]}, {line}")
    # The run's own line ends at the run's faults.
    faults = int(statistics.split("Страничных прерываний: ")[1].split(" ")[0])
    last = chart["cells"][str(chart["rows"] - 1)]
    if int(last[headers.index("Ваш запуск")]) != faults:
        raise Failure(f"the chart's last row {last} does not end at the run's {faults} faults")
    log(f"chart columns {headers}, rows {values}, the last {last}")
    results = node(nodes_now[0], "table", "Прерывания по стратегиям")
    if results is None or results["table"]["headers"][:2] != ["Стратегия", "Прерывания"] or \
            results["table"]["cells"]["0"][0] != "LRU":
        raise Failure(f"the comparison's table reads {results and results['table']}")
    s.keys("Escape")
    s.wait_for("the comparison window to close", lambda: s.window_named(COMPARE_TITLE) is None)
    quit_by_menu(s, menu_point)


EXERCISE_TITLE = "Упражнение: строка обращений"


# The exercise window's second tab, "Кадры и расстояния", in its client area.
FRAMES_TAB = (164, 215)
# The check box "Проверка знаний" below the table, and the answer "Прерывание"
# of the panel it opens, in the window.
EXERCISE_CHECK_BOX = (408, 619)
EXERCISE_FAULT_ANSWER = (141, 628)


def exercise_window(s):
    """`vmsim exercise`: the exercise window alone, the textbook's string in
    it; Belady's string typed over it and built with Enter, steps with the
    main window's keys (F5, Ctrl+Z, Alt+Right), the table saved as CSV
    through the menu "Файл" and as PNG (Ctrl+Shift+S), the exercise as a
    .vmex file (Ctrl+S) which `vmsim FILE.vmex` opens again, where the check
    mode is turned on and a step marked; the tab
    "Кадры и расстояния" shown, its sweep settled; Ctrl+W closes
    the window and ends the program with status 0. A bad argument is the
    command line's: status 2, one line on stderr, no window."""
    def window():
        return s.window_named(EXERCISE_TITLE)

    def picture():
        # Below the form, whose edit has a blinking cursor: the table, the
        # step controls and the explanation.
        win = window()
        return s.grab_window(win).crop((0, 230, win["w"], win["h"] - 230)).data

    def save_through(title, path):
        dlg = s.wait_for(f"the file dialog {title!r}", lambda: s.window_named(title))
        s.focus(dlg)
        time.sleep(0.5)
        s.keys("ctrl+a")
        s.type_text(path)
        s.keys("Return")
        s.wait_for(f"the file dialog {title!r} to close",
                   lambda: s.no_message_box(f"the file dialog {title!r}") or s.window_named(title) is None)
        s.wait_for(f"{path} to be written", lambda: os.path.isfile(path))

    def ended_with(what):
        try:
            code = s.app.wait(WAIT)
        except subprocess.TimeoutExpired:
            raise Failure(f"vmsim did not end within {WAIT:.0f} s after {what}")
        if code != 0:
            raise Failure(f"vmsim ended with exit code {code} after {what}")
        log(f"vmsim ended with exit code 0 after {what}")

    log("vmsim exercise: the exercise window alone")
    s.start_program("exercise", log_name="vmsim-exercise.log")
    ex = s.wait_for("the exercise window", window)
    if s.window_named(MAIN_TITLE) is not None:
        raise Failure("vmsim exercise shows the main window too")
    s.focus(ex)
    time.sleep(0.5)
    s.tool("xdotool", "mousemove", str(SCREEN[0] - 2), str(SCREEN[1] - 2))
    textbook = s.settled("the textbook string's table", picture)
    s.shot("exercise-start")

    log("Belady's string typed, Enter")
    s.keys("ctrl+a")
    s.type_text("1 2 3 4 1 2 5 1 2 3 4 5")
    s.keys("Return")
    built = s.settled("the new table", picture)
    if built == textbook:
        raise Failure("the table did not change for the string typed")
    log("F5 x 7, Ctrl+Z, Alt+Right: step 7")
    s.keys(*(["F5"] * 7))
    stepped = s.settled("the table at step 7", picture)
    s.keys("ctrl+z")
    back = s.settled("the table at step 6", picture)
    s.keys("alt+Right")
    again = s.settled("the table at step 7 again", picture)
    if len({built, stepped, back}) != 3 or again != stepped:
        raise Failure("the steps did not change the table, or the way back and forth did not come back")
    s.shot("exercise-step7")


    log("Файл -> Сохранить таблицу в CSV…")
    csv_path = os.path.join(s.tmp, "belady.csv")
    s.click(ex["x"] + 22, ex["y"] + 10)
    s.wait_for("the menu Файл", lambda: next((w for w in s.windows() if w["name"] != EXERCISE_TITLE), None))
    time.sleep(0.3)
    # Открыть файл обращений…, Открыть упражнение…, Сохранить упражнение…,
    # (a separator) рисунок…, CSV…
    s.keys(*(["Down"] * 5), "Return")
    save_through("Сохранить таблицу в CSV", csv_path)
    with open(csv_path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    if (lines[0] != "strategy,step,reference,result,victim,frame0,frame1,frame2" or len(lines) != 1 + 4 * 12
            or "fifo,7,5,fault,4,5,1,2" not in lines or "fifo,12,5,hit,,5,3,4" not in lines):
        raise Failure(f"the CSV holds {len(lines)} lines: {lines[:3]} …")
    log(f"CSV: {len(lines)} lines, FIFO's step 7 sends page 4 back")

    log("Файл -> Сохранить отчёт (PDF)…")
    pdf_path = os.path.join(s.tmp, "belady.pdf")
    s.click(ex["x"] + 22, ex["y"] + 10)
    s.wait_for("the menu Файл", lambda: next((w for w in s.windows() if w["name"] != EXERCISE_TITLE), None))
    time.sleep(0.3)
    s.keys(*(["Down"] * 6), "Return")
    save_through("Сохранить отчёт", pdf_path)
    if shutil.which("pdftotext"):
        text = subprocess.run(["pdftotext", "-layout", pdf_path, "-"], capture_output=True, text=True).stdout
        if "FIFO — прерываний: 9" not in text or "Страница 1 из" not in text:
            raise Failure(f"the report holds {text[:400]!r}")
        log("PDF report: FIFO's 9 faults, the pages numbered")

    log("Ctrl+Shift+S: the table as PNG")
    png_path = os.path.join(s.tmp, "belady.png")
    s.focus(window())
    s.keys("ctrl+shift+s")
    save_through("Сохранить таблицу как рисунок", png_path)
    with open(png_path, "rb") as f:
        head = f.read(24)
    width, height = struct.unpack(">II", head[16:24])
    if head[:8] != b"\x89PNG\r\n\x1a\n" or width < 12 * 20 or height < 4 * 6 * 15:
        raise Failure(f"the picture is no PNG of the table: {head[:8]!r} {width}x{height}")
    log(f"PNG {width}x{height}")

    log("Ctrl+S: the exercise as a .vmex file")
    vmex_path = os.path.join(s.tmp, "belady.vmex")
    s.focus(window())
    s.keys("ctrl+s")
    save_through("Сохранить упражнение", vmex_path)
    with open(vmex_path, encoding="utf-8") as f:
        exercise = json.load(f)
    if (exercise.get("format") != "vmsim-exercise" or exercise.get("references") != [1, 2, 3, 4, 1, 2, 5, 1, 2, 3, 4, 5]
            or exercise.get("frames") != 3 or exercise.get("start") != "cold"):
        raise Failure(f"the exercise file holds {exercise}")

    log("the tab Кадры и расстояния: the faults at every frame count, the stack distances")
    s.focus(window())
    table_tab = s.settled("the table before the tab", picture)
    s.click(ex["x"] + FRAMES_TAB[0], ex["y"] + FRAMES_TAB[1])
    s.tool("xdotool", "mousemove", str(SCREEN[0] - 2), str(SCREEN[1] - 2))
    s.wait_for("the tab Кадры и расстояния", lambda: picture() != table_tab)
    s.settled("the sweep of every frame count", picture)
    s.no_message_box("the tab Кадры и расстояния")
    s.shot("exercise-frames")
    s.focus(window())
    s.keys("ctrl+w")
    ended_with("Ctrl+W")

    log("vmsim belady.vmex: the exercise window with the exercise")
    s.start_program("belady.vmex", log_name="vmsim-vmex.log")
    ex = s.wait_for("the exercise window", window)
    s.focus(ex)
    s.tool("xdotool", "mousemove", str(SCREEN[0] - 2), str(SCREEN[1] - 2))
    reopened = s.settled("the exercise's table", picture)
    if reopened != built:
        s.shot("exercise-reopened")
        raise Failure("the exercise opened again does not show the table it was saved from")
    s.no_message_box("the start with belady.vmex")

    log("Проверка знаний on: the question about step 1, answered Прерывание; F5 marks it")
    s.click(ex["x"] + EXERCISE_CHECK_BOX[0], ex["y"] + EXERCISE_CHECK_BOX[1])
    s.tool("xdotool", "mousemove", str(SCREEN[0] - 2), str(SCREEN[1] - 2))
    asked = s.settled("the check mode's question", picture)
    if asked == reopened:
        raise Failure("turning the check mode on showed no question")
    s.shot("exercise-check-asked")
    s.click(ex["x"] + EXERCISE_FAULT_ANSWER[0], ex["y"] + EXERCISE_FAULT_ANSWER[1])
    s.focus(window())
    s.keys("F5")
    marked = s.settled("the step's mark", picture)
    if marked == asked:
        raise Failure("the step in the check mode changed nothing")
    s.no_message_box("the check mode's step")
    s.shot("exercise-check-marked")
    s.focus(window())
    s.keys("ctrl+w")
    ended_with("Ctrl+W")

    log("vmsim exercise --frames 0: the command line's, no window")
    proc = subprocess.run([s.program, "exercise", "--frames", "0"], env=s.program_env(), cwd=s.tmp,
                          capture_output=True, stdin=subprocess.DEVNULL, timeout=WAIT, preexec_fn=die_with_parent)
    lines = proc.stderr.decode(errors="replace").splitlines()
    if proc.returncode != 2 or proc.stdout or len(lines) != 1 or "--frames" not in lines[0]:
        raise Failure(f"vmsim exercise --frames 0: status {proc.returncode}, stderr {lines}")
    log(f"status 2, stderr: {lines[0]}")

TRANSLATION_TITLE = "Трансляция адресов"


def translation_window(s):
    """`vmsim translate --window`: the translation window alone with OSTEP's
    example (16 KB space, 4 KB pages, page 3 in frame 6); F5 takes 0x3229,
    Ctrl+Z takes it back, F5 again; Ctrl+K turns the check mode on and the
    next reference (w 0x0fff: page 0 into the free frame 0) is answered from
    the keyboard and scored; Ctrl+W ends the program with status 0. A bad
    argument is the command line's: status 2, one line, no window."""
    def window():
        return s.window_named(TRANSLATION_TITLE)

    def picture():
        # The address, the TLB and the page table, above the answer's edits
        # and their blinking cursor.
        win = window()
        return s.grab_window(win).crop((0, 100, win["w"], win["h"] * 55 // 100)).data

    log("vmsim translate --window: OSTEP's example")
    s.start_program("translate", "--window", "--va-bits", "14", "--page-bits", "12", "--pa-bits", "15",
                    "--map", "3:6", "--addresses", "0x3229, w 0x0fff, 0x3000", log_name="vmsim-translate.log")
    tw = s.wait_for("the translation window", window)
    if s.window_named(MAIN_TITLE) is not None:
        raise Failure("vmsim translate --window shows the main window too")
    s.focus(tw)
    s.tool("xdotool", "mousemove", str(SCREEN[0] - 2), str(SCREEN[1] - 2))
    start = s.settled("the translation window's start", picture)
    s.shot("translate-start")
    log("F5: 0x3229 is 0x6229; Ctrl+Z; F5")
    s.keys("F5")
    stepped = s.settled("the first reference", picture)
    s.shot("translate-step1")
    s.keys("ctrl+z")
    back = s.settled("the start again", picture)
    s.keys("F5")
    again = s.settled("the first reference again", picture)
    if stepped == start or back != start or again != stepped:
        raise Failure("the step did not change the window, or the way back did not come back")
    log("Ctrl+K: the check mode; page 0, offset 0xfff, a fault, no victim, 0xfff")
    s.keys("ctrl+k")
    time.sleep(0.5)
    s.type_text("0")
    s.keys("Tab")
    s.type_text("0xfff")
    s.keys("Tab", "Down", "Tab", "Tab")
    s.type_text("0xfff")
    s.keys("Return")
    checked = s.settled("the reference answered", picture)
    if checked == stepped:
        raise Failure("the answer did not take the reference")
    s.shot("translate-checked")
    s.no_message_box("the check mode's answer")
    s.keys("ctrl+w")
    try:
        code = s.app.wait(WAIT)
    except subprocess.TimeoutExpired:
        raise Failure(f"vmsim did not end within {WAIT:.0f} s after Ctrl+W")
    if code != 0:
        raise Failure(f"vmsim ended with exit code {code} after Ctrl+W")

    log("vmsim translate --window --format csv: the command line's, no window")
    proc = subprocess.run([s.program, "translate", "--window", "--va-bits", "14", "--page-bits", "12", "--pa-bits",
                           "15", "--format", "csv", "--addresses", "1"], env=s.program_env(), cwd=s.tmp,
                          capture_output=True, stdin=subprocess.DEVNULL, timeout=WAIT, preexec_fn=die_with_parent)
    lines = proc.stderr.decode(errors="replace").splitlines()
    if proc.returncode != 2 or proc.stdout or len(lines) != 1 or "--format" not in lines[0]:
        raise Failure(f"vmsim translate --window --format csv: status {proc.returncode}, stderr {lines}")
    log(f"status 2, stderr: {lines[0]}")


def exam_as_student(s, menu_point):
    """A student's exam: a task made by `vmsim task new` with "check":
    "exam" written into it by the teacher opens as `vmsim вариант-07.vmtask`;
    the window's title names it and the check mode asks for the name and
    the group with the form fixed; after the Load the aids are hidden (no
    history, "Один шаг назад" disabled, nothing beside the LRU list) until
    "Принять ответы"; three steps answered (one wrong, one without
    "Принять ответы"); the undo and Alt+Left change nothing; the answers'
    CSV and the report saved through the real dialogs, the report under the
    name the dialog proposes beside the task, its text read back."""
    made = subprocess.run([s.program, "task", "new", "--pages", "6", "--jumps", "6", "--accesses", "8", "--frames",
                           "3", "--kb", "1", "--seed", "5", "-o", "base.vmtask"], env=s.program_env(), cwd=s.tmp,
                          capture_output=True, stdin=subprocess.DEVNULL, timeout=WAIT, preexec_fn=die_with_parent)
    base = os.path.join(s.tmp, "base.vmtask")
    if made.returncode != 0 or not os.path.isfile(base):
        raise Failure(f"vmsim task new ended with {made.returncode}: {made.stderr.decode(errors='replace').strip()}")
    with open(base, "rb") as f:
        written = f.read()
    digest = hashlib.sha256(written).hexdigest()[:8].upper()
    variant = f"{digest[:4]}-{digest[4:]}"
    # The teacher's edit: the form after the strategy, the rest as it was.
    with open(os.path.join(s.tmp, "вариант-07.vmtask"), "wb") as f:
        f.write(written.replace(b'"strategy": "lru",\n', b'"strategy": "lru",\n  "check": "exam",\n', 1))

    log("vmsim вариант-07.vmtask: an exam")
    s.start_program("вариант-07.vmtask", log_name="vmsim-exam.log")
    main_window_up(s, f"вариант-07.vmtask — {MAIN_TITLE}")
    start_check(s, "Сидорова Анна", "ИВТ-22")
    s.main = s.wait_for("the window to widen by the check dock",
                        lambda: (lambda m: m if m and m["w"] > WINDOW_SIZE[0] else None)(s.window_named(s.title)))
    s.focus(s.main)
    s.keys("ctrl+l")
    stack = s.settled("the Load", lambda: s.client().crop(STACK_PANEL).data)
    s.shot("exam-asked")
    history = s.client().crop(HISTORY_BACK)
    if len(set(history.data[i:i + 3] for i in range(0, len(history.data), 3))) != 1:
        raise Failure("the history's ◄ is on screen in the exam")

    def click_dock(point):
        s.click(s.main["x"] + point[0], s.main["y"] + point[1])
        time.sleep(0.3)

    def run():
        stats = s.client().crop(STAT_BOX).data
        s.focus(s.main)
        s.keys("F5")
        s.wait_for("the step in the statistics box", lambda: s.client().crop(STAT_BOX).data != stats)
        return s.settled("the step", lambda: s.client().crop(STACK_PANEL).data)

    log("step 1: hit, Принять ответы: the aids come back, F5")
    click_dock(CHECK_HIT)
    click_dock(CHECK_ACCEPT)
    s.wait_for("the pages beside the LRU list", lambda: s.client().crop(STACK_PANEL).data != stack)
    s.shot("exam-accepted")
    stack = run()
    log("step 2: fault (wrong), Принять ответы, F5")
    click_dock(CHECK_FAULT)
    click_dock(CHECK_ACCEPT)
    run()
    log("step 3: hit, F5 at once")
    click_dock(CHECK_HIT)
    run()
    s.shot("exam-step3")

    log("the undo's button and Alt+Left: nothing changes")
    before = s.settled("the window", lambda: s.client().data)
    s.click_client(UNDO_BUTTON[0] + UNDO_BUTTON[2] // 2, UNDO_BUTTON[1] + UNDO_BUTTON[3] // 2)
    s.focus(s.main)
    s.keys("alt+Left")
    time.sleep(1.0)
    if s.settled("the window", lambda: s.client().data) != before:
        raise Failure("the undo or the history changed the window in the exam")
    s.no_message_box("the exam's steps")

    def task_menu(downs):
        s.focus(s.main)
        s.click(*menu_point("Задание"))
        s.wait_for("the menu Задание", lambda: next((w for w in s.windows() if w["id"] != s.main["id"]), None))
        time.sleep(0.3)
        s.keys(*(["Down"] * downs), "Return")

    log("Задание -> Сохранить ответы (CSV)…, under the name proposed")
    task_menu(5)
    dlg = s.wait_for("the file dialog", lambda: s.window_named("Сохранить ответы"))
    s.focus(dlg)
    time.sleep(0.5)
    s.keys("Return")
    answers_path = os.path.join(s.tmp, "вариант-07 — Сидорова Анна — ответы.csv")
    s.wait_for(f"{answers_path} to be written", lambda: os.path.isfile(answers_path))
    records = read_answers(answers_path)
    got = [(r[0], r[1], r[2], r[3], r[4], r[6], r[7], r[8], r[9], r[10]) for r in records]
    want = [(variant, "exam", "Сидорова Анна", "ИВТ-22", str(step), "next:result", said, "hit", right, "1")
            for step, said, right in ((1, "hit", "1"), (2, "fault", "0"), (3, "hit", "1"))]
    if got != want:
        raise Failure(f"the answers on record are {got}, expected {want}")
    log(f"answers: {len(records)} lines of variant {variant}")

    log("Задание -> Сохранить отчёт (PDF)…, under the name proposed")
    task_menu(8)
    dlg = s.wait_for("the file dialog", lambda: s.window_named("Сохранить отчёт"))
    s.focus(dlg)
    time.sleep(0.5)
    s.shot("exam-report-dialog")
    s.keys("Return")
    report_path = os.path.join(s.tmp, "вариант-07 — Сидорова Анна.pdf")
    s.wait_for(f"{report_path} to be written", lambda: os.path.isfile(report_path) and os.path.getsize(report_path) > 1000)
    time.sleep(0.5)
    shutil.copy(report_path, os.path.join(s.shots, "exam-report.pdf"))
    if shutil.which("pdftotext"):
        first = subprocess.run(["pdftotext", "-l", "1", report_path, "-"], capture_output=True, text=True,
                               timeout=60).stdout
        for part in ("Сидорова Анна", "ИВТ-22", "вариант-07.vmtask", variant):
            if part not in first:
                raise Failure(f"the report's first page has no {part!r}")
        text = subprocess.run(["pdftotext", "-layout", report_path, "-"], capture_output=True, text=True,
                              timeout=60).stdout
        for part in ("Форма проверки: экзамен", "верно 2 из 3", "Верный ответ", "Попыток"):
            if part not in text:
                raise Failure(f"the report has no {part!r}")
        if text.count("✗ неверно") != 1:
            raise Failure(f"the report marks {text.count('✗ неверно')} answers wrong, expected 1")
    log(f"report: {os.path.getsize(report_path)} bytes")
    s.no_message_box("the exam")
    quit_by_menu(s, menu_point)


def scenario(s):
    s.start_xvfb()
    s.start_program()

    main_window_up(s)
    # Before any listing, the listing's place tells where to begin.
    hint_rows = s.wait_for("the start text in the listing's place",
                           lambda: (lambda rows: rows if len(rows) >= 4 else None)(text_rows(s.client(), LISTING)))
    log(f"start text: {len(hint_rows)} text rows in the listing's place")
    start_hint = s.settled("the start text", lambda: s.client().crop(LISTING).data)
    s.shot("start")

    def menu_point(name):
        left, right = s.menu_segments[MENU_ITEMS.index(name)]
        return s.main["x"] + (left + right) // 2, s.main["y"] + s.menu_height // 2

    def menu_caption_dark(name):
        left, right = s.menu_segments[MENU_ITEMS.index(name)]
        return s.grab_window(s.main).crop((left, 1, right - left + 1, s.menu_height - 2)).dark()

    def control_dark(rect):
        return s.client().crop(rect).dark()

    def open_params_dialog():
        log("menu Инициализация -> Параметры Симулятора")
        s.click(*menu_point("Инициализация"))
        popup = s.wait_for("the submenu of Инициализация",
                           lambda: next((w for w in s.windows() if w["id"] != s.main["id"]), None))
        # Two items of equal height: "Параметры Симулятора" is the upper one.
        s.click(popup["x"] + popup["w"] // 3, popup["y"] + popup["h"] // 4)
        found = s.wait_for(f"the dialog {PARAMS_TITLE!r}", lambda: s.window_named(PARAMS_TITLE))
        s.focus(found)
        return found

    def accept_with_enter():
        s.keys("Return")

        def dialog_closed():
            if s.message_boxes():
                s.shot("parameters-rejected")
                raise Failure(f"the parameters were rejected: a box {s.message_boxes()[0]['name']!r} appeared")
            return s.window_named(PARAMS_TITLE) is None
        s.wait_for("the parameter dialog to close", dialog_closed)
        s.wait_for("the listing to be drawn", lambda: len(text_rows(s.client(), LISTING)) >= 6)

    # ---- the parameter dialog through the menu
    dlg = open_params_dialog()

    def dlg_img():
        return s.grab_window(dlg)

    edits = s.wait_for("the three edits of the first sheet", lambda: find_edits(dlg_img(), 3))
    tops = [e[1] for e in edits]
    for i in (1, 2):  # the edits stand at their stated distances from each other
        want = SHEET1_EDIT_TOPS[i] - SHEET1_EDIT_TOPS[i - 1]
        if abs((tops[i] - tops[i - 1]) - want) > 2:
            raise Failure(f"edits of the first sheet at {tops}, expected the distances of {SHEET1_EDIT_TOPS}")
    file_size, num_jumps, num_acces = edits
    s.shot("dialog")

    def dialog_point(pt):
        return dlg["x"] + pt[0], dlg["y"] + pt[1]

    def click_edit(edit):
        # The pointer then leaves the edit, so that no tooltip (SharedPhPages
        # has one) covers the edits while they are read from the screen.
        s.click(*dialog_point(center(edit)))
        s.tool("xdotool", "mousemove", *map(str, dialog_point((12, OK_BUTTON[1] + OK_BUTTON[3] // 2))))

    def wait_edit_focus(edit, label):
        s.wait_for(f"the input focus in {label}", lambda: edit_has_focus(dlg_img(), edit))

    def move_focus_away():
        # Clicking NumAcces takes the focus (and the text cursor) off FileSize,
        # after every key stroke sent before the click has been handled.
        click_edit(num_acces)

        def moved():
            img = dlg_img()
            return edit_has_focus(img, num_acces) and not edit_has_focus(img, file_size)
        s.wait_for("FileSize to lose the input focus", moved)
        return dlg_img().crop(inside(file_size))

    def into_file_size(*key_names):
        click_edit(file_size)
        wait_edit_focus(file_size, "FileSize")
        s.keys("End", *key_names)
        return move_focus_away()

    log("a letter and signs typed into FileSize must not appear")
    original = move_focus_away()
    if original.dark() == 0:
        raise Failure("FileSize shows no text at all; expected '0'")
    after_letter = into_file_size("x", "minus", "space", "period")
    if after_letter.data != original.data:
        s.shot("letter-appeared")
        raise Failure("a typed letter or sign changed the text of FileSize")
    with_digit = into_file_size("5")
    if with_digit.data == original.data:
        raise Failure("a typed digit did not reach FileSize (the edit's picture did not change)")
    restored = into_file_size("BackSpace")
    if restored.data != original.data:
        raise Failure("backspace did not bring FileSize back to '0'")

    log("accept with every edit at '0': the error box")
    ok_x, ok_y = OK_BUTTON[0] + OK_BUTTON[2] // 2, OK_BUTTON[1] + OK_BUTTON[3] // 2
    s.click(*dialog_point((ok_x, ok_y)))
    box = s.wait_for("the error box", lambda: s.window_named("Error"))
    s.shot("error-box")
    s.focus(box)
    s.keys("Return")
    s.wait_for("the error box to close", lambda: s.window_named("Error") is None)
    if s.window_named(PARAMS_TITLE) is None:
        raise Failure("the parameter dialog closed after the error box")
    s.no_message_box("dismissing the error box")

    log("first sheet in tab order: jumps 30, virtual pages 7, accesses 10")
    s.focus(dlg)
    click_edit(num_jumps)
    wait_edit_focus(num_jumps, "NumJumps")
    s.keys("End", "BackSpace", "BackSpace", "BackSpace")
    s.type_text("30")
    s.keys("Tab")  # a line edit reached by Tab has its text selected: typing replaces it
    wait_edit_focus(file_size, "FileSize after Tab from NumJumps")
    s.type_text("7")
    s.keys("Tab")
    wait_edit_focus(num_acces, "NumAcces after Tab from FileSize")
    s.type_text("10")
    s.shot("sheet1-filled")

    log("second sheet: physical pages 4, page size 5")
    img = dlg_img()
    # The tab bar lies above the sheet, whose top follows from FileSize's place.
    sheet_top = file_size[1] - 1 - SHEET1_EDIT_TOPS[0]
    band = range(2, max(8, sheet_top - 4))
    # The captions' dark text, column by column; the tabs' frames are lighter.
    tabs = clusters([x for x in range(img.w) if any(max(img.px(x, y)) < 110 for y in band)], 12)
    if len(tabs) < 2:
        raise Failure(f"cannot find the two sheet tabs in the dialog (found {tabs})")
    s.click(*dialog_point(((tabs[1][0] + tabs[1][1]) // 2, (band.start + band.stop) // 2)))
    edits2 = s.wait_for("the two edits of the sheet 'Параметры памяти'", lambda: find_edits(dlg_img(), 2))
    if abs((edits2[1][1] - edits2[0][1]) - (SHEET2_EDIT_TOPS[1] - SHEET2_EDIT_TOPS[0])) > 2:
        raise Failure(f"edits of the second sheet at {[e[1] for e in edits2]}, expected {SHEET2_EDIT_TOPS}")
    phys_pages, page_size = edits2
    click_edit(phys_pages)
    wait_edit_focus(phys_pages, "SharedPhPages")
    s.keys("End", "BackSpace", "BackSpace", "BackSpace")
    s.type_text("4")
    s.keys("Tab")
    wait_edit_focus(page_size, "PageSize after Tab from SharedPhPages")
    s.type_text("5")
    s.shot("sheet2-filled")

    log("Enter presses the default button: the dialog accepts")
    accept_with_enter()
    s.shot("listing")

    # ---- Load and the run commands
    disabled_caption = menu_caption_dark("Выполнение")
    bitrun_disabled = control_dark(BITRUN)
    undo_disabled = control_dark(UNDO_BUTTON)

    def load():
        s.wait_for("the menu item Загрузка to be enabled",
                   lambda: menu_caption_dark("Загрузка") > disabled_caption + 50)
        log("menu Загрузка")
        s.click(*menu_point("Загрузка"))
        s.wait_for("the button Выполнение to be enabled", lambda: control_dark(BITRUN) > bitrun_disabled + 100)
        s.wait_for("the menu item Выполнение to be enabled",
                   lambda: menu_caption_dark("Выполнение") > disabled_caption + 50)
        s.no_message_box("Load")

    load()

    class Tables:
        """The listing, the page table and the strategy panel as on screen;
        the client area's picture is kept for the record."""

        def __init__(self):
            self.picture = s.client()
            self.parts = tuple(self.picture.crop(r).data for r in (LISTING, PAGE_TABLE, STACK_PANEL))

        def __eq__(self, other):
            return self.parts == other.parts

        def bookkeeping(self):  # the page table and the replacement list
            return self.parts[1:]

    tables_now = Tables

    def restart():
        # The dialog keeps the texts typed before: Enter accepts them again.
        open_params_dialog()
        accept_with_enter()
        load()

    def step(how, before):
        """One run command from the menu or the button, from the tables as
        they stand (before, or None to read them). Returns the tables before
        and after it, or None when it met the end of the program file (a
        random listing can lead there): then the box is dismissed, and new
        parameters and Load start the program anew."""
        if before is None:
            before = s.settled("the tables before a step", tables_now)
        if how == "menu":
            s.click(*menu_point("Выполнение"))
        else:
            s.click_client(BITRUN[0] + BITRUN[2] // 2, BITRUN[1] + BITRUN[3] // 2)

        def outcome():
            box = s.window_named("Information")
            if box:
                return "end", box
            return ("step", None) if tables_now() != before else None
        kind, box = s.wait_for(f"a step ({how}) to change the tables", outcome)
        if kind == "end":
            log("the end of the program file: a new listing")
            s.shot("end-of-file")
            s.focus(box)
            s.keys("Return")
            s.wait_for("the end-of-file box to close", lambda: s.window_named("Information") is None)
            restart()
            return None
        s.no_message_box(f"a step from the {how}")
        s.wait_for("the undo button to be enabled", lambda: control_dark(UNDO_BUTTON) > undo_disabled + 40)
        return before, s.settled("the tables after a step", tables_now)

    # Steps from the menu and the button; then on with the button until the
    # undo has something to show: a step that changed the page table or the
    # replacement list. A page fault leaves the rows of the page brought in
    # and of the evicted page highlighted until the next command, and an
    # undo brings back the tables, not the highlight; so the step to undo
    # must start where no highlight is drawn: right after Load or after a
    # step that changed neither table.
    # A random listing may also hold a loop that never leaves its page:
    # then a new listing is generated.
    plan = ("menu", "button", "button", "menu", "button")
    log("steps: " + ", ".join(plan))
    last = None
    plain_start = True  # Load draws no highlight
    since_load = 0
    for n in range(120):
        last = step(plan[n] if n < len(plan) else "button", last[1] if last else None)
        since_load += 1
        if last is None:  # the end of the file: a new listing and Load
            plain_start, since_load = True, 0
            continue
        changed = last[0].bookkeeping() != last[1].bookkeeping()
        if n >= len(plan) - 1 and changed and plain_start:
            break
        plain_start = not changed
        if since_load >= 30:
            log(f"{since_load} steps without a step to undo: a new listing")
            restart()
            last, plain_start, since_load = None, True, 0
    else:
        raise Failure("120 steps went by without a step to undo that changed the page table or the LRU list")
    log(f"{n + 1} steps")
    s.shot("run")
    s.grab_window(s.main).save_png(os.path.join(s.shots, "run-window.png"))

    log("Один шаг назад")
    s.click_client(UNDO_BUTTON[0] + UNDO_BUTTON[2] // 2, UNDO_BUTTON[1] + UNDO_BUTTON[3] // 2)
    s.wait_for("the undo button to be disabled", lambda: control_dark(UNDO_BUTTON) < undo_disabled + 40)
    # The page table and the replacement list are back where they were
    # before the last step (the listing selects the row again, but may
    # scroll differently).
    try:
        s.wait_for("the undo to restore the page table and the LRU list",
                   lambda: tables_now().bookkeeping() == last[0].bookkeeping())
    except Failure:
        last[0].picture.save_png(os.path.join(s.shots, "undo-before-last-step.png"))
        last[1].picture.save_png(os.path.join(s.shots, "undo-after-last-step.png"))
        raise
    s.no_message_box("the undo")
    s.shot("undo")

    # ---- the history: two steps more, "◄" shows the tables (and the
    # highlighted rows) as right after the first, Alt+Right as right after
    # the second, Alt+Left the first again.
    log("history: ◄, Alt+Right, Alt+Left")
    first = step("button", None)
    second = step("button", first[1]) if first else None
    if second is None:
        log("the end of the program file came first: the history is not tried")
    else:
        s.click_client(HISTORY_BACK[0] + HISTORY_BACK[2] // 2, HISTORY_BACK[1] + HISTORY_BACK[3] // 2)
        s.wait_for("◄ to show the tables right after the step before",
                   lambda: tables_now().bookkeeping() == first[1].bookkeeping())
        s.shot("history-back")
        s.keys("alt+Right")
        s.wait_for("Alt+Right to show the tables right after the last step",
                   lambda: tables_now().bookkeeping() == second[1].bookkeeping())
        s.keys("alt+Left")
        s.wait_for("Alt+Left to show the step before again",
                   lambda: tables_now().bookkeeping() == first[1].bookkeeping())
        s.no_message_box("the history")

    # ---- the replacement strategy
    c = s.client()
    bands = text_rows(c, STRATEGY_GROUP)
    if len(bands) < 4:
        raise Failure(f"cannot find the four items of 'Стратегия отгрузки' (text rows {bands})")
    items = {name: STRATEGY_GROUP[1] + (b[0] + b[1]) // 2 for name, b in zip(("LRU", "LFU", "FIFO", "RND"), bands[-4:])}
    panel = {"LRU": c.crop(STACK_PANEL).data}
    for name in ("FIFO", "RND"):
        log(f"strategy {name}")
        previous = s.client().crop(STACK_PANEL).data
        s.click_client(STRATEGY_GROUP[0] + 20, items[name])
        s.wait_for(f"the strategy panel to change for {name}",
                   lambda: s.client().crop(STACK_PANEL).data != previous)
        panel[name] = s.settled(f"the strategy panel for {name}", lambda: s.client().crop(STACK_PANEL).data)
        s.shot(f"strategy-{name}")
    if panel["RND"] in (panel["LRU"], panel["FIFO"]):
        raise Failure("with RND the strategy panel looks like with LRU or FIFO")
    log("strategy LRU")
    s.click_client(STRATEGY_GROUP[0] + 20, items["LRU"])
    s.wait_for("the strategy panel to show the LRU list again as before",
               lambda: s.client().crop(STACK_PANEL).data == panel["LRU"])
    s.no_message_box("the strategy choice")

    # ---- CLOCK, the fifth strategy, below the group: its own tab
    log("strategy CLOCK")
    previous = s.client().crop(STACK_PANEL).data
    s.click_client(CLOCK_BUTTON[0], CLOCK_BUTTON[1])
    s.wait_for("the strategy panel to change for CLOCK", lambda: s.client().crop(STACK_PANEL).data != previous)
    clock_panel = s.settled("the CLOCK tab", lambda: s.client().crop(STACK_PANEL).data)
    if clock_panel in (panel["LRU"], panel["FIFO"], panel["RND"]):
        raise Failure("with CLOCK the strategy panel looks like with another strategy")
    if len(text_rows(s.client(), STACK_PANEL)) < 3:
        raise Failure("the CLOCK tab shows no frames")
    s.shot("strategy-CLOCK")
    s.click_client(STRATEGY_GROUP[0] + 20, items["LRU"])
    s.wait_for("the strategy panel to show the LRU list again as before",
               lambda: s.client().crop(STACK_PANEL).data == panel["LRU"])
    s.no_message_box("the CLOCK choice")

    # ---- the log beside the window, and the help page
    log("Ctrl+J: the log")
    s.focus(s.main)
    s.keys("ctrl+j")

    def main_width():
        win = s.window_named(MAIN_TITLE)
        return win["w"] if win else 0
    wide = s.wait_for("the window to widen by the log", lambda: main_width() if main_width() > WINDOW_SIZE[0] else None)
    log(f"window with the log {wide} px wide")
    time.sleep(0.5)
    s.shot("log")
    s.focus(s.window_named(MAIN_TITLE))
    s.keys("ctrl+j")
    s.wait_for("the window to narrow back", lambda: main_width() == WINDOW_SIZE[0])
    s.main = s.wait_for("the main window back in place", lambda: s.window_named(MAIN_TITLE))
    log("F1: the help page")
    s.focus(s.main)
    s.keys("F1")
    help_win = s.wait_for("the help window", lambda: s.window_named(HELP_TITLE))
    time.sleep(0.5)
    s.shot("help")
    s.focus(help_win)
    s.keys("Escape")
    s.wait_for("the help window to close", lambda: s.window_named(HELP_TITLE) is None)
    s.focus(s.main)
    s.no_message_box("the log and the help")

    # ---- the strategy comparison: the run view, then faults versus frames
    log("Сравнить стратегии")
    s.click_client(COMPARE_BUTTON[0], COMPARE_BUTTON[1])
    cmp_dlg = s.wait_for("the comparison window", lambda: s.window_named(COMPARE_TITLE))
    log(f"comparison window {cmp_dlg['w']}x{cmp_dlg['h']}")
    s.focus(cmp_dlg)
    run_view = s.settled("the comparison's run view", lambda: s.grab_window(cmp_dlg).data)
    s.shot("compare")
    log("Ctrl+2: faults versus frames")
    s.keys("ctrl+2")
    s.wait_for("the frames view to replace the run view",
               lambda: s.grab_window(cmp_dlg).data != run_view)
    frames_view = s.settled("the faults-versus-frames chart", lambda: s.grab_window(cmp_dlg).data, quiet=1.0)
    if frames_view == run_view:
        raise Failure("the frames view looks like the run view")
    s.shot("compare-frames")
    s.keys("Escape")
    s.wait_for("the comparison window to close", lambda: s.window_named(COMPARE_TITLE) is None)
    s.no_message_box("the comparison")

    # ---- a new simulation from the keyboard alone, then autoplay
    log("keyboard only: Ctrl+N, the five numbers, Enter, Ctrl+L, F5")
    s.focus(s.main)
    s.keys("ctrl+n")
    dlg = s.wait_for(f"the dialog {PARAMS_TITLE!r} from Ctrl+N", lambda: s.window_named(PARAMS_TITLE))
    s.focus(dlg)
    # The dialog opens on its sheet tabs; Tab selects each edit's text, so
    # typing replaces it. Ctrl+Tab goes to the second sheet.
    s.keys("Tab")
    s.type_text("30")
    s.keys("Tab")
    s.type_text("7")
    s.keys("Tab")
    s.type_text("10")
    s.keys("ctrl+Tab", "ctrl+a")
    s.type_text("4")
    s.keys("Tab")
    s.type_text("5")
    accept_with_enter()
    s.focus(s.main)
    bitrun_before = control_dark(BITRUN)
    s.keys("ctrl+l")
    s.wait_for("Ctrl+L to enable the run button", lambda: control_dark(BITRUN) > bitrun_disabled + 100)
    undo_before = control_dark(UNDO_BUTTON)
    s.keys("F5", "F5", "F5")
    s.wait_for("F5 to run a command (the undo button enabled)",
               lambda: control_dark(UNDO_BUTTON) > undo_disabled + 40)
    s.no_message_box("the keyboard-only start")
    log(f"run button {bitrun_before} -> {control_dark(BITRUN)}, undo {undo_before} -> {control_dark(UNDO_BUTTON)}")
    s.shot("keyboard-start")

    log("F6: autoplay for a moment, F6 again: pause")
    before = s.client().crop(STAT_BOX).data
    s.keys("F6")
    s.wait_for("autoplay to run commands (the statistics change)",
               lambda: s.client().crop(STAT_BOX).data != before)
    time.sleep(1.0)
    s.shot("autoplay")
    s.keys("F6")
    paused = s.settled("autoplay to pause", lambda: s.client().crop(STAT_BOX).data, quiet=1.0)
    time.sleep(0.8)
    if s.client().crop(STAT_BOX).data != paused:
        raise Failure("the statistics still change after F6 paused autoplay")
    if s.message_boxes():
        # A short listing can end while it plays: its one message.
        s.focus(s.message_boxes()[0])
        s.keys("Return")
    s.no_message_box("autoplay")

    # ---- the task file and the trace
    task_files(s, menu_point, open_params_dialog, accept_with_enter, load)
    language_switch(s, menu_point)

    # ---- the picture
    known = {s.main["id"]}

    def picture_dialog(typed, shot=None):
        s.focus(s.main)
        s.click_client(SAVE_BUTTON[0] + SAVE_BUTTON[2] // 2, SAVE_BUTTON[1] + SAVE_BUTTON[3] // 2)
        dlg = s.wait_for("the save dialog", lambda: next(
            (w for w in s.windows() if w["id"] not in known and w["name"] not in BOX_TITLES
             and w["w"] > 200 and w["h"] > 150), None))
        log(f"save dialog {dlg['name']!r} {dlg['w']}x{dlg['h']}")
        s.focus(dlg)
        time.sleep(0.5)
        if shot:
            s.shot(shot)
        s.keys("ctrl+a")
        s.type_text(typed)
        s.keys("Return")
        return dlg

    log("Сохранить изображение onto a named pipe: refused at once, the pipe left as it is")
    pipes = tempfile.mkdtemp(prefix="pipes_", dir=s.tmp)
    pipe = os.path.join(pipes, "pipe.bmp")
    os.mkfifo(pipe)
    picture_dialog(os.path.join(pipes, "pipe.txt"))
    box = s.wait_for("the error box for the named pipe", lambda: next(iter(s.message_boxes()), None))
    s.focus(box)
    time.sleep(0.3)
    s.shot("picture-onto-pipe")
    s.keys("Return")
    s.wait_for("the error box to close", lambda: not s.message_boxes())
    if not stat.S_ISFIFO(os.lstat(pipe).st_mode) or sorted(os.listdir(pipes)) != ["pipe.bmp"]:
        raise Failure(f"the named pipe was replaced: {sorted(os.listdir(pipes))}")
    s.ensure_running()

    log("Сохранить изображение")
    folder = tempfile.mkdtemp(prefix="pictures_", dir=s.tmp)
    typed = os.path.join(folder, "picture.txt")
    expected = os.path.join(folder, "picture.bmp")
    save_dlg = picture_dialog(typed, "save-dialog")

    def saved():
        s.no_message_box("saving the picture")
        if os.path.exists(typed):
            raise Failure(f"the picture was written under the typed name {typed}, not as .bmp")
        if s.window_named(save_dlg["name"]) is not None:
            return False
        return os.path.isfile(expected)
    s.wait_for(f"the save dialog to close and {expected} to appear", saved)
    sizes = []

    def complete():
        sizes.append(os.path.getsize(expected))
        return len(sizes) >= 2 and sizes[-1] == sizes[-2] and sizes[-1] > 54
    s.wait_for("the picture file to be complete", complete)
    if os.path.exists(typed):
        raise Failure(f"a file {typed} was written besides the .bmp")
    if sorted(os.listdir(folder)) != ["picture.bmp"]:
        raise Failure(f"the picture folder holds {sorted(os.listdir(folder))}, expected only picture.bmp")
    s.shot("saved")

    log("checking the picture")
    picture = read_bmp(expected)
    shutil.copy(expected, os.path.join(s.shots, "picture.bmp"))
    want = (s.main["w"], s.main["h"] - s.menu_height)
    if (picture.w, picture.h) != want:
        raise Failure(f"the picture is {picture.w}x{picture.h}, expected the client area {want[0]}x{want[1]}")
    rows = text_rows(picture, LISTING)
    if len(rows) < 6 or picture.crop(LISTING).dark() < 500:
        raise Failure(f"the picture's listing looks blank ({len(rows)} text rows)")
    # The picture must match the window on screen right below the menu bar,
    # and worse a pixel higher or lower.
    window = s.grab_window(s.main)
    shares = {dy: agreement(picture, window.crop((0, dy, window.w, window.h - dy)))
              for dy in range(s.menu_height - 3, s.menu_height + 4)}
    best = max(shares, key=shares.get)
    log(f"picture {picture.w}x{picture.h}, {len(rows)} text rows in the listing, "
        f"{shares[s.menu_height]:.1%} equal to the window below the menu bar")
    if best != s.menu_height or shares[best] < 0.98:
        raise Failure("the picture is not the client area on screen: agreement by offset "
                      + ", ".join(f"{dy}: {v:.1%}" for dy, v in sorted(shares.items())))

    # ---- still running; Выход ends it
    s.ensure_running()
    s.no_message_box("the whole run")
    quit_by_menu(s, menu_point)

    # ---- the program started anew with a task file as its argument
    task_file_arguments(s, menu_point, menu_caption_dark, start_hint)
    # ---- and with an exam
    exam_as_student(s, menu_point)

    # ---- the same task once more, read through the accessibility tree
    accessibility(s, menu_point)

    # ---- the exercise window on its own
    exercise_window(s)
    # ---- and the translation window
    translation_window(s)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, shots = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    missing = [f"{tool} (Debian package {pkg})" for tool, pkg in TOOLS if shutil.which(tool) is None]
    if missing:
        print("e2e: missing tools: " + ", ".join(missing) + "; ./test.sh installs them", file=sys.stderr)
        return 1
    if not os.access(program, os.X_OK):
        print(f"e2e: {program} is not an executable program", file=sys.stderr)
        return 1
    if os.environ.get("VMSIM_E2E_BUS") != "1":
        # The whole run on a session bus of its own, for the accessibility
        # part: it ends with the run.
        if shutil.which("dbus-run-session") is None:
            print("e2e: missing tool dbus-run-session (Debian package dbus); ./test.sh installs it",
                  file=sys.stderr)
            return 1
        os.environ["VMSIM_E2E_BUS"] = "1"
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
                                       program, shots])
    die_with_parent()  # ended with dbus-run-session, should that be killed
    os.makedirs(shots, exist_ok=True)
    # Pictures of an earlier run would mix with this run's.
    for old in os.listdir(shots):
        if (old[:2].isdigit() and old.endswith(".png")) or old in OUTPUT_FILES:
            os.remove(os.path.join(shots, old))

    session = Session(program, shots)

    def on_signal(signum, _frame):
        raise Failure(f"stopped by signal {signum}")

    def on_deadline(_signum, _frame):
        raise Failure(f"the whole test took longer than {DEADLINE} s")

    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, on_signal)
    signal.signal(signal.SIGALRM, on_deadline)
    signal.alarm(DEADLINE)
    try:
        scenario(session)
        log(f"PASSED; screenshots in {shots}")
        return 0
    except Failure as e:
        log(f"FAILED: {e}")
        if session.xvfb is not None and session.xvfb.poll() is None:
            try:
                session.shot("failure")
                for w in session.windows() if session.app and session.app.poll() is None else []:
                    log(f"  window {w['name']!r} {w['w']}x{w['h']}+{w['x']}+{w['y']}")
            except Failure:
                pass
        if getattr(session, "app_log_path", None) and os.path.exists(session.app_log_path):
            with open(session.app_log_path, errors="replace") as f:
                tail = f.read()[-3000:]
            if tail.strip():
                log("vmsim output:\n" + tail)
        return 1
    finally:
        signal.alarm(0)
        session.stop_all()


if __name__ == "__main__":
    sys.exit(main())
