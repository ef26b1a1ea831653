#!/usr/bin/python3
"""Reads the program's accessibility tree through AT-SPI, as a screen reader
does, for the end-to-end test.

  accessibility_tree.py tree PID
      Prints the tree of the application with process id PID as JSON: one
      object a node, with its path of child indexes, role, name,
      description and states; a table also with its row and column counts,
      column headers, selected rows and the texts of its first rows, its
      selected rows and its last row (its cells are not listed as nodes); a text its
      whole text. Exits 3 while no such application is on the bus.
  accessibility_tree.py events PID SECONDS
      Prints "ready", then for SECONDS the selection, focus and
      active-descendant events of the application, one JSON object a line:
      the event's type, its source's role and name, and for a table's cell
      (the source or the one the event names) the table's name and the
      cell's row (-1 when none).

Needs Debian's python3-pyatspi (and so its python3: run it with
/usr/bin/python3), a session bus with the accessibility bus on it, and the
program started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
"""

import json
import sys

import pyatspi

CELL_ROWS = 6          # the first rows of a table read whole
MAX_CHILDREN = 200     # children read of one node
MAX_DEPTH = 24


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application that went away meanwhile
            continue
    return None


def states(node):
    s = node.getState()
    return [name for name, state in (("showing", pyatspi.STATE_SHOWING), ("focused", pyatspi.STATE_FOCUSED),
                                     ("selected", pyatspi.STATE_SELECTED), ("enabled", pyatspi.STATE_ENABLED),
                                     ("focusable", pyatspi.STATE_FOCUSABLE))
            if s.contains(state)]


def table_of(node):
    t = node.queryTable()
    rows, columns = t.nRows, t.nColumns
    # A header cell is found through a cell of the first row.
    headers = []
    for c in range(columns if rows else 0):
        header = t.getColumnHeader(c)
        headers.append(header.name if header is not None else None)
    selected = list(t.getSelectedRows())
    cells = {}
    for r in sorted(set(range(min(rows, CELL_ROWS))) | {r for r in selected + [rows - 1] if 0 <= r < rows}):
        cells[str(r)] = [t.getAccessibleAt(r, c).name for c in range(columns)]
    return {"rows": rows, "columns": columns, "headers": headers,
            "descriptions": [t.getColumnDescription(c) for c in range(columns)],
            "selected_rows": selected, "cells": cells}


def walk(node, path, out):
    role = node.getRoleName()
    entry = {"path": path, "role": role, "name": node.name, "description": node.description,
             "states": states(node)}
    out.append(entry)
    if role == "table":
        entry["table"] = table_of(node)
        return
    if role == "text":
        try:
            text = node.queryText()
            entry["text"] = text.getText(0, text.characterCount)
        except NotImplementedError:
            pass
    if len(path) >= MAX_DEPTH:
        return
    for i in range(min(node.childCount, MAX_CHILDREN)):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, path + [i], out)


def tree(pid):
    app = application(pid)
    if app is None:
        return 3
    out = []
    walk(app, [], out)
    json.dump(out, sys.stdout, ensure_ascii=False)
    return 0


def events(pid, seconds):
    from gi.repository import GLib

    def heard(event):
        try:
            source = event.source
            if source is None or source.getApplication().get_process_id() != pid:
                return
            named = event.any_data if isinstance(event.any_data, pyatspi.Accessible) else None
            cell = named if named is not None else source
            # A cell's row from its place among the table's children: the
            # column headers first, then the rows.
            row = -1
            table = cell.parent if cell.getRoleName() == "table cell" else None
            if table is not None and table.getRoleName() == "table":
                columns = table.queryTable().nColumns
                if columns:
                    row = cell.getIndexInParent() // columns - 1
            print(json.dumps({"type": event.type, "role": source.getRoleName(), "name": source.name,
                              "table": table.name if table is not None else None, "row": row},
                             ensure_ascii=False), flush=True)
        except Exception as e:  # an event of an object gone meanwhile
            print(json.dumps({"type": str(event.type), "error": str(e)}), flush=True)

    kinds = ("object:selection-changed", "object:active-descendant-changed", "focus:",
             "object:state-changed:focused", "object:state-changed:selected")
    pyatspi.Registry.registerEventListener(heard, *kinds)
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    GLib.idle_add(lambda: print("ready", flush=True) and False)
    pyatspi.Registry.start()
    return 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "tree":
        return tree(int(sys.argv[2]))
    if len(sys.argv) == 4 and sys.argv[1] == "events":
        return events(int(sys.argv[2]), float(sys.argv[3]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
