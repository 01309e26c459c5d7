#!/usr/bin/env python3
"""Writes the printer info pane's NIB description PDEProject.nib (window "PDEMain")."""
import sys


# The address panel takes the full width above the status area: beside the trays it had no room for its caption
# and the address.
PANEL_HEIGHT = 56
RIGHT_COLUMN = 300

# The tray column, in status area coordinates. The pane draws row i's bar from the tray area's top (6 points
# higher with more than seven trays, in rows of 27 or 22 points) and moves both labels of row i to the name
# label's top here, less 15 + 5 x i points in the compact rows. Labels 27 points apart, the first 5 points
# below the tray area's top, therefore stay in their own rows in both layouts: a roomy row's labels stand
# beside its number strip, one line high; a compact row's start a point above its bar and could hold two lines
# of the 10-point names down to where the next row begins (the pane gives a name one line, so that a gap parts
# it from the next). The header and Refresh sit above the highest that a compact first row and its labels
# reach; ten compact rows end inside the status area.
HEADER_ROW = 2
TRAY_TOP = 34
TRAY_AREA_HEIGHT = 210
ROW_PITCH = 27
LABEL_DROP = 5
# Left to right: level labels, the tray area (bars and number strips, 107 points from its left edge) and
# the name labels, each a few points apart; the bin-paper layout widens the level labels by the 53 points
# it moves the tray area and the name labels right.
TRAY_LEFT = 44
NAME_LABEL = (156, 300, 22)  # left, right, height: room for two lines of the compact rows' 10-point names
LEVEL_LABEL = (4, 40, 13)  # one line of the small system font
STATUS_HEIGHT = TRAY_TOP + TRAY_AREA_HEIGHT + 2


def below_panel(bounds):
    top, left, bottom, right = bounds
    return [top + PANEL_HEIGHT, left, bottom + PANEL_HEIGHT, right]


def control(kind, bounds, sig=None, cid=None, title=None, visible=True, extra="", subs=None):
    parts = [f"<key>Kind</key><string>{kind}</string>"]
    if sig is not None:
        parts.append(f"<key>Signature</key><string>{sig}</string>" if isinstance(sig, str)
                     else f"<key>Signature</key><integer>{sig}</integer>")
    if cid is not None:
        parts.append(f"<key>ID</key><integer>{cid}</integer>")
    if title is not None:
        parts.append(f"<key>Title</key><string>{title}</string>")
    parts.append("<key>Bounds</key><array>" + "".join(f"<integer>{v}</integer>" for v in bounds) + "</array>")
    if not visible:
        parts.append("<key>Visible</key><false/>")
    parts.append(extra)
    if subs is not None:
        parts.append("<key>Controls</key><array>\n" + "\n".join("\t\t\t\t\t" + s for s in subs) + "\n\t\t\t\t</array>")
    return "<dict>" + "".join(parts) + "</dict>"


def status_control(kind, bounds, *args, **kwargs):
    # The trays move down below the panel; toner and status on the right always sat below its old place.
    return control(kind, below_panel(bounds) if bounds[1] < RIGHT_COLUMN else bounds, *args, **kwargs)


def main():
    status = []
    status.append(status_control("StaticText", [HEADER_ROW, 10, HEADER_ROW + 16, 170], "StaT", 1000, "Paper Trays",
                          extra="<key>Font</key><dict><key>Just</key><integer>1</integer></dict>"))
    status.append(status_control("PushButton", [HEADER_ROW - 1, 216, HEADER_ROW + 19, 296], "cUpd", 1000, "Refresh",
                          extra="<key>Command</key><string>cUpd</string>"))
    status.append(status_control("UserPane", [TRAY_TOP, TRAY_LEFT, TRAY_TOP + TRAY_AREA_HEIGHT, TRAY_LEFT + 112], "TraY", 1000,
                          extra="<key>Embedding</key><false/>"))
    for i in range(10):
        top = TRAY_TOP + LABEL_DROP + ROW_PITCH * i
        left, right, height = LEVEL_LABEL
        status.append(status_control("StaticText", [top, left, top + height, right], 0, 150 + i, "", visible=False))
        left, right, height = NAME_LABEL
        status.append(status_control("StaticText", [top, left, top + height, right], 0, 130 + i, "", visible=False))
    status.append(status_control("StaticText", [58, 310, 74, 500], "StaT", 1001, "Toner Levels",
                          extra="<key>Font</key><dict><key>Just</key><integer>1</integer></dict>"))
    status.append(status_control("StaticText", [58, 480, 74, 525], "AcJo", 160, "0", visible=False))
    status.append(status_control("UserPane", [90, 310, 173, 500], "TonR", 1000, extra="<key>Embedding</key><false/>"))
    # The pane fits this text to the toner area and centres its lines there.
    status.append(status_control("StaticText", [120, 310, 152, 500], "StaT", 1004,
                          "Toner levels are not reported by this printer.", visible=False,
                          extra="<key>Font</key><dict><key>Just</key><integer>1</integer></dict>"))
    # Percentages above the toner bars, names below them: one line of the small system font each.
    for k in range(7):
        left = 312 + 25 * k
        status.append(status_control("StaticText", [75, left - 5, 88, left + 20], 0, 200 + k, "", visible=False))
        status.append(status_control("StaticText", [169, left - 5, 182, left + 20], 0, 500 + k, "", visible=False))
    status.append(status_control("StaticText", [184, 310, 200, 360], "StaT", 1003, "Status:"))
    for n in range(4):
        status.append(status_control("UserPane", [184, 362, 200, 378], "Stat", n, visible=False,
                              extra="<key>Embedding</key><false/>"))
    # Toner and status end at the 200 points the pane reports; only the tray column needs more.
    status.append(status_control("StaticText", [184, 382, 200, 525], "StaT", 1002, ""))

    top_level = [
        control("UserPane", [0, 0, PANEL_HEIGHT, 525], "User", 101, extra="<key>Embedding</key><false/>"),
        control("UserPane", below_panel([0, 0, STATUS_HEIGHT, 525]), "UseR", 1000, subs=status),
        control("ChasingArrows", [120, 312, 136, 328], "arro", 1, visible=False),
    ]
    out = sys.stdout
    out.write('<?xml version="1.0" encoding="UTF-8"?>\n')
    out.write('<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n')
    out.write("<!-- The printer info pane: the address panel at ('User', 101) across the top; below it trays on the\n"
              "     left, toner and status on the right, every status control in the status area ('UseR', 1000).\n"
              "     Written by Tools/make_nib.py. -->\n")
    out.write('<plist version="1.0">\n<dict>\n\t<key>Windows</key>\n\t<dict>\n\t\t<key>PDEMain</key>\n\t\t<dict>\n')
    out.write("\t\t\t<key>Class</key>\n\t\t\t<string>plain</string>\n")
    out.write("\t\t\t<key>Bounds</key>\n\t\t\t<array><integer>0</integer><integer>0</integer>"
              f"<integer>{STATUS_HEIGHT + PANEL_HEIGHT}</integer><integer>525</integer></array>\n")
    out.write("\t\t\t<key>Title</key>\n\t\t\t<string>Printer Info</string>\n")
    out.write("\t\t\t<key>Controls</key>\n\t\t\t<array>\n")
    for c in top_level:
        out.write("\t\t\t\t" + c + "\n")
    out.write("\t\t\t</array>\n\t\t</dict>\n\t</dict>\n</dict>\n</plist>\n")


if __name__ == "__main__":
    main()
